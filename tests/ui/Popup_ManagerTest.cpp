#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "stages/Stage.h"
#include "ui/ingame/GameContinuePop.h"
#include "ui/ingame/MissionPop.h"
#include "ui/ingame/Popup_Manager.h"

#include <gtest/gtest.h>

namespace {

TEST(Popup_ManagerTest, RepeatedPushIsIgnoredUntilAPop) {
    engine::Engine engine;
    Popup_Manager* popups = Popup_Manager::INSTANCE();
    ASSERT_NE(popups->GetPopup<GameContinuePop>(4), nullptr);
    popups->popup_index = 4;
    popups->Popup_Push();
    popups->Popup_Push();
    EXPECT_EQ(popups->pushes, (std::vector<int>{4}));
    EXPECT_TRUE(popups->isPopupAlive(4));
    popups->popup_index = 14;
    popups->Popup_Push();
    popups->Popup_Pop();
    EXPECT_FALSE(popups->isPopupAlive(14));
    EXPECT_TRUE(popups->isPopupAlive(4));
    popups->popup_index = 4; // after a pop the same index opens again
    popups->Popup_Push();
    EXPECT_EQ(popups->pushes, (std::vector<int>{4, 14, 4}));
}

TEST(Popup_ManagerTest, GoalPopupClosesOnTheNextFrameAndStartsTheStage) {
    engine::Engine engine;
    Popup_Manager* popups = Popup_Manager::INSTANCE();
    MissionPop* goal = popups->GetPopup<MissionPop>(6);
    ASSERT_NE(goal, nullptr);
    int started = 0;
    goal->onClosed = [&] { ++started; };
    popups->popup_index = 6;
    popups->Popup_Push();
    Stage stage;
    stage.missionInfo = {{MissionType::OrderN, MissionKind::Red, 3}};
    goal->MissioninfoSetting(stage);
    EXPECT_EQ(started, 0);
    engine.StepFrames(2);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(popups->isPopupAlive(6));

    engine::LogCapture log;
    goal->autoClose = false;
    goal->MissioninfoSetting(Stage{});
    EXPECT_TRUE(log.Contains("미션이 세팅되어 있지 않습니다.!"));
    engine.StepFrames(2);
    EXPECT_EQ(started, 1);
}

} // namespace
