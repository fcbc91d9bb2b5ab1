/*
 * Exercises the world map's HUD: the gold count-up, the cheat clear and the boss button's notice.
 * Gold is paid into the game data and the store at once, while the label catches up frame by frame
 * and touch stays off until it is done. Tests that need a certain record store it before Build and
 * then step 12 frames before using the HUD.
 */
#include "engine/render/Label.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "support/MainTestScene.h"
#include "support/MapTestScene.h"
#include "ui/ingame/NoticePop.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/worldmap/WorldMapUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::MainTestScene;
const auto kQuietHour = testsupport::UtcTime(2026, 12, 27, 7);

TEST(WorldMapUI, CountUpStepsByAmount) {
    struct Case {
        int amount, step;
    };
    // Both sides of each limit are tried. 100, 500, 50000 and 500000 already take the larger step,
    // but 5000 still takes 200 and only 5001 takes 1000.
    const Case cases[] = {{99, 20},     {100, 50},     {499, 50},     {500, 200},       {5000, 200},
                          {5001, 1000}, {49999, 1000}, {50000, 10000}, {499999, 10000}, {500000, 50000}};
    for (const Case c : cases) EXPECT_EQ(WorldMapUI::CountUpStep(c.amount), c.step) << c.amount;
}

TEST(WorldMapUI, GoldCountsUpOneStepAFrameAndEndsOnTheTrueGold) {
    MainTestScene scene(kQuietHour);
    MainTestScene::StoreReturningRecord(3);
    SecurityPlayerPrefs::SetInt("MyGold", 1000);
    scene.Build();
    scene.engine().StepFrames(12);
    GameManager& gm = scene.gm();
    ASSERT_EQ(gm.GetGameState(), GAMESTATE::WorldMap);
    WorldMapUI& hud = *WorldMapUI::Instance();
    hud.GoldSetting(99);
    EXPECT_EQ(gm.m_GameData.MyGold, 1099) << "paid at once";
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", 0), 1099);
    EXPECT_FALSE(gm.m_isTouch);
    // The label is first read when dailyrewardgold has gone inactive, and by then it already shows
    // the first step.
    ASSERT_TRUE(scene.engine().StepUntil([&hud] { return !hud.dailyrewardgold->activeSelf(); }, 120));
    std::vector<std::string> shown{hud.MyGold->text()};
    // The limit of 20 texts ends the loop even if touch never comes back.
    while (!gm.m_isTouch && shown.size() < 20) {
        scene.engine().Step();
        shown.push_back(hud.MyGold->text());
    }
    // 99 counts in steps of 20, so the fifth step overshoots to 1100 and one more frame sets the
    // true 1099.
    EXPECT_EQ(shown, (std::vector<std::string>{"1020", "1040", "1060", "1080", "1100", "1099"}));
    EXPECT_TRUE(gm.m_isTouch);
}

TEST(WorldMapUI, TheCheatClearIsShutOutsideCheatMode) {
    MainTestScene scene(kQuietHour);
    MainTestScene::StoreReturningRecord(3);
    SecurityPlayerPrefs::SetInt("MyGold", 55);
    scene.Build();
    scene.engine().StepFrames(12);
    WorldMapUI::Instance()->cheatClearStage("500");
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", 0), 55) << "the store is untouched";
    // The stored stage must stay at 3 as well, since the call asked for 500.
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("CurrentStage", 0), 3);
}

// Before the boss opens, its button says so in the notice popup.
TEST(WorldMapUI, TheBossButtonBeforeItOpensShowsItsNotice) {
    testsupport::MapTestScene map;
    ASSERT_TRUE(map.Settle());
    WorldMapUI::Instance()->OnClickBossPopup();
    map.engine().StepFrames(30);
    EXPECT_EQ(map.Frontmost(), 33);
    NoticePop* notice = map.popups().GetPopup<NoticePop>(33);
    ASSERT_NE(notice, nullptr);
    // Comparing with the table's own text 717 keeps the check free of the language in use.
    EXPECT_EQ(notice->notice_txt->text(), TableDataManager::Instance()->GetLocalizeText(717));
}

} // namespace
