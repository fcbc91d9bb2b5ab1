/*
 * Runs the goal popup (6) and the booster purchase popup (15) in a real board scene and reads the
 * results from the stage, the popup stack, the player data and the stored prefs. Starting a stage
 * leaves popup 6 open with the match in PrepareGame, and play begins once its slide-out has ended.
 * The purchase scene settles the board and empties the boosters before it pushes popup 15. Both
 * popups also accept a rewarded ad, whose availability is set before the scene is built; frames
 * run at 60 a second.
 */
#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "services/AdManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/ThreematchScene.h"
#include "stages/Stage.h"
#include "support/BoardTestScene.h"
#include "support/ScopedSettings.h"
#include "ui/ingame/ItemBuyPop.h"
#include "ui/ingame/MissionMenu.h"
#include "ui/ingame/MissionPop.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using AdsReady = testsupport::ScopedAds;

// A stage start that leaves its goal popup open.
struct GoalScene {
    // Declared first, so it is built before pm and pop look up their objects and is destroyed
    // after them.
    testsupport::BoardTestScene scene;
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    MissionPop* pop = pm->GetPopup<MissionPop>(6);
    explicit GoalScene(std::vector<MissionInfo> goals = {{MissionType::OrderN, MissionKind::Red, 10}},
                       MissionType type = MissionType::OrderN) {
        Stage s = testsupport::MakeStage(testsupport::FixedRows());
        s.missionType = type;
        s.isScoreMission = type == MissionType::Score;
        s.missionInfo = std::move(goals);
        ThreematchScene_Start(s);
        // The goal popup appears a frame after its push, so three frames are enough to have it on
        // screen.
        scene.engine().StepFrames(3);
    }
    void ThreematchScene_Start(const Stage& s) { ThreematchScene::StartStage(std::make_shared<Stage>(s), 1); }
    // Gives the index of the first active goal menu, or -1 when none is active, as on a score
    // stage or one without goals.
    int ShownMenu() const {
        for (size_t k = 0; k < pop->missionmenu.size(); ++k)
            if (pop->missionmenu[k]->gameObject().activeSelf()) return static_cast<int>(k);
        return -1;
    }
    MatchState State() const { return scene.mgr().m_MatchState; }
};

TEST(MissionPopTest, ShowsAMenuByTheNumberOfGoalsOrTheScoreLine) {
    struct Case {
        size_t goals;
        int menu;
    };
    // The menu index is the number of goals minus one, capped at 3: one goal takes menu 0, two
    // take menu 1, and four and six both take menu 3.
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{4, 3}, Case{6, 3}}) {
        GoalScene s(std::vector<MissionInfo>(c.goals, {MissionType::OrderN, MissionKind::Green, 7}));
        EXPECT_EQ(s.ShownMenu(), c.menu) << c.goals << " goals";
        EXPECT_FALSE(s.pop->missionscore->gameObject().activeSelf());
        EXPECT_EQ(s.pop->missionmenu[c.menu]->miconlist[0]->sprite(), "item_03");
    }
    GoalScene score({{MissionType::Score, MissionKind::Score, 5000}}, MissionType::Score);
    EXPECT_EQ(score.ShownMenu(), -1);
    EXPECT_TRUE(score.pop->missionscore->gameObject().activeSelf());
    EXPECT_EQ(score.pop->missionscore->text(), "5000 Score");
}

TEST(MissionPopTest, AStageWithoutGoalsLogsAndCanStillBeClosed) {
    // The capture has to exist before the scene, because the message is logged while the scene's
    // constructor starts the stage.
    engine::LogCapture log;
    GoalScene s(std::vector<MissionInfo>{});
    EXPECT_TRUE(log.Contains("미션이 세팅되어 있지 않습니다.!"));
    EXPECT_EQ(s.ShownMenu(), -1);
    s.pop->Click_MissionPop();
    s.scene.engine().StepFrames(30);
    EXPECT_FALSE(s.pm->isPopupAlive(6));
}

TEST(MissionPopTest, CloseButtonAndBackKeyStartTheStageAfterTheSlideOut) {
    for (bool back : {false, true}) {
        GoalScene s;
        EXPECT_EQ(s.State(), MatchState::PrepareGame);
        if (back) s.pop->BackButtonClick();
        else s.pop->Click_MissionPop();
        // The press merely begins the slide-out. The match must still be waiting here, and half a
        // second later the popup is gone and the state has moved on.
        EXPECT_EQ(s.State(), MatchState::PrepareGame);
        s.scene.engine().StepFrames(30);
        EXPECT_FALSE(s.pm->isPopupAlive(6));
        EXPECT_NE(s.State(), MatchState::PrepareGame) << (back ? "back key" : "close button");
    }
}

TEST(MissionPopTest, TheAdOfferAddsItsMovesOnceAndStartsTheStage) {
    AdsReady ads(true);
    GoalScene s;
    auto& stage = *s.scene.mgr().m_CSD;
    const int moves = stage.limit_Move;
    s.pop->Click_MoveAdd_AD();
    EXPECT_TRUE(AdManager::Instance()->IsAdPlaying);
    // 62 frames run two past the ad's 60, so the reward has arrived and the offer is hidden. The
    // popup then gets two more seconds to close before the moves are compared.
    s.scene.engine().StepFrames(62); // the ad's second
    EXPECT_FALSE(s.pop->_AdObj->activeSelf());
    s.scene.engine().StepFrames(120);
    EXPECT_EQ(stage.limit_Move, moves + s.pop->_ADMoveCount);
    EXPECT_FALSE(s.pm->isPopupAlive(6));
    EXPECT_NE(s.State(), MatchState::PrepareGame);
}

TEST(MissionPopTest, WithoutAnAdTheNoticeOpensAndTheOfferStays) {
    AdsReady ads(false);
    GoalScene s;
    const int moves = s.scene.mgr().m_CSD->limit_Move;
    s.pop->Click_MoveAdd_AD();
    // The stack is listed from the bottom up, so the notice, 33, lies over the goals.
    EXPECT_EQ(s.pm->popup_stack, (std::vector<int>{6, 33}));
    s.scene.engine().StepFrames(30);
    // No ad can run in this scene, so the callback is called by hand with an unrewarded result; it
    // must leave both the offer and the move limit alone.
    s.pop->EndAdCallback(false); // an ad closed before its reward
    EXPECT_TRUE(s.pop->_AdObj->activeSelf());
    EXPECT_EQ(s.scene.mgr().m_CSD->limit_Move, moves);
    s.pop->Click_MissionPop(); // closing the goals also closes the notice over them
    s.scene.engine().StepFrames(30);
    EXPECT_TRUE(s.pm->popup_stack.empty()) << ::testing::PrintToString(s.pm->popup_stack);
}

// ---- booster purchase -----------------------------------------------------------------------------

struct BuyScene {
    testsupport::BoardTestScene scene;
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    ItemBuyPop* pop = pm->GetPopup<ItemBuyPop>(15);
    GameData& data = GameManager::Instance()->m_GameData;
    // The kind is an index into MyItemCnt and must be set before the push, since the opening popup
    // looks up the price for it. The counts start at zero so that the tests can compare with plain
    // numbers.
    explicit BuyScene(int kind) {
        scene.Start(testsupport::MakeStage(testsupport::FixedRows()), 1);
        scene.RunUntilSettled();
        data.MyItemCnt = {0, 0, 0};
        pop->itemkind = kind;
        pm->popup_index = 15;
        pm->Popup_Push();
        scene.engine().StepFrames(3);
    }
};

TEST(ItemBuyPopTest, APackOfThreeForGoldOrTheShopWhenGoldIsShort) {
    BuyScene s(1);
    EXPECT_EQ(s.pop->itemprice, 750) << "the bomb's price is row 5 of the price table";
    EXPECT_EQ(s.pop->itempricelabel->text(), "750");
    // One gold short of 750: nothing is bought, and the shop, 2, lands on top. Popping it returns
    // to the purchase, which with exactly 750 gold leaves 0 and adds three.
    s.data.MyGold = 749;
    s.pop->itembuy();
    EXPECT_EQ(s.data.MyItemCnt[1], 0);
    EXPECT_EQ(s.pm->popup_stack, (std::vector<int>{15, 2})) << "the shop opens over it";
    s.pm->Popup_Pop();
    s.data.MyGold = 750;
    s.pop->itembuy();
    EXPECT_EQ(s.data.MyGold, 0);
    EXPECT_EQ(s.data.MyItemCnt[1], 3);
    // The default of -1 differs from the expected value, so a key that was not written would fail
    // the check.
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyItem1", -1), 3);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", -1), 0);
    s.scene.engine().StepFrames(30);
    EXPECT_FALSE(s.pm->isPopupAlive(15));
    EXPECT_EQ(UI_ThreeMatch::Instance()->List_CashItemLabel[1]->text(), "3");
}

TEST(ItemBuyPopTest, ARewardedAdAddsOneAndAClosedOneNothing) {
    AdsReady ads(true);
    BuyScene s(0);
    // An unrewarded result keeps the popup open, so the same scene can go on to the rewarded ad.
    s.pop->EndAdCallback(false);
    EXPECT_EQ(s.data.MyItemCnt[0], 0);
    EXPECT_TRUE(s.pm->isPopupAlive(15));
    s.pop->OnClickAdReward();
    s.scene.engine().StepFrames(62);
    EXPECT_EQ(s.data.MyItemCnt[0], 1);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyItem0", -1), 1);
    s.scene.engine().StepFrames(30);
    EXPECT_FALSE(s.pm->isPopupAlive(15));
}

} // namespace
