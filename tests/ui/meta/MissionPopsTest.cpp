/*
 * Pushes the two mission popups on a built map, calls their button handlers and reads the results
 * from the player's record, the stored preferences and the game state. The record fields and table
 * rows a popup works from are set before it is pushed, since they decide what it shows and pays.
 * Results are read after the map has settled or the awaited state has come. The booster listing is
 * static and is tested on a hand-filled row without a scene.
 */
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Label.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "shell/TimeManager.h"
#include "board/MatchManager.h"
#include "support/MapTestScene.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/MissionRewardPop.h"
#include "ui/meta/MissionStagesPop.h"
#include "ui/meta/StageItemManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::MapTestScene;

// Popup_Push takes no argument and works from popup_index, so the index has to be set first. T
// must be the type held under that index: 26 for the stages, 27 for the reward.
template <class T>
T& Open(MapTestScene& map, int index) {
    map.popups().popup_index = index;
    map.popups().Popup_Push();
    map.engine().StepUntil([&map, index] { return map.popups().isPopupAlive(index); }, 60);
    return *map.popups().GetPopup<T>(index);
}

// The boosters a mission row pays: those above zero, in kind order, one each.
TEST(MissionRewardPop, TheRowsBoosters) {
    struct Case {
        std::vector<int> item;
        std::vector<CashItem> kinds;
    };
    // The 2 in {1, 0, 2} still lists Lightning a single time, and -1 is passed over just like 0.
    const Case cases[] = {
        {{1, 0, 2}, {CashItem::Hammer, CashItem::Lightning}},
        {{1, 1, 0}, {CashItem::Hammer, CashItem::Bomb}},
        {{0, 3, 1}, {CashItem::Bomb, CashItem::Lightning}},
        {{0, 0, 0}, {}},
        {{-1, 1, 1}, {CashItem::Bomb, CashItem::Lightning}},
    };
    for (const Case& c : cases) {
        MissionGold row;
        for (int k = 0; k < 3; ++k) row.item[k] = c.item[k];
        std::vector<CashItem> kinds;
        std::vector<int> counts;
        MissionRewardPop::ListBoosters(row, kinds, counts);
        EXPECT_EQ(kinds, c.kinds);
    }
}

// A row with boosters (1, 0, 2) pays its gold, one hammer and one lightning, once, and ends
// the mission (stored level 0, timer ended); the back key takes it like the button.
TEST(MissionRewardPop, TakingPaysOnceAndEndsTheMission) {
    // Each pass builds its own map, so the payment of the first can't count in the second.
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "button");
        MapTestScene map;
        GameManager& gm = map.gm();
        auto& rows = TableDataManager::Instance()->m_missiongold;
        const int part = StageItemManager::Instance()->CurrentPart;
        rows.at(part).rewardgold = 300;
        rows.at(part).item[0] = 1;
        rows.at(part).item[1] = 0;
        rows.at(part).item[2] = 2;
        gm.m_GameData.NowMissionLevel = 5;
        const int gold = gm.m_GameData.MyGold;
        // A copy, because the popup changes the record's own list.
        const std::vector<int> stock = gm.m_GameData.MyItemCnt;
        auto& pop = Open<MissionRewardPop>(map, 27);
        EXPECT_EQ(pop.goldtxt->text(), "300");
        if (back) pop.BackButtonClick();
        else pop.RewardClick();
        // Paying here again would give 600 gold instead of the 300 expected below.
        pop.RewardClick(); // a second tap while it slides away
        map.Settle();
        EXPECT_EQ(gm.m_GameData.MyGold, gold + 300);
        EXPECT_EQ(gm.m_GameData.MyItemCnt[0], stock[0] + 1);
        EXPECT_EQ(gm.m_GameData.MyItemCnt[1], stock[1]);
        // The row holds 2 of this kind, yet the stock rises by one.
        EXPECT_EQ(gm.m_GameData.MyItemCnt[2], stock[2] + 1);
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("nowmissionlevel", -1), 0);
        map.engine().StepFrames(70);
        EXPECT_FALSE(TimeManager::Instance()->missiontimechk);
    }
}

// The marks of the cleared stages show; the next one blinks, hidden first.
TEST(SpecialMissionPop, MarksAndBlink) {
    // Level 0 shows no mark at all; level 3 shows marks 0 to 2, and mark 3 is the one that blinks.
    for (const int level : {0, 3}) {
        SCOPED_TRACE(level);
        MapTestScene map;
        map.gm().m_GameData.NowMissionLevel = level;
        auto& pop = Open<SpecialMissionPop>(map, 26);
        for (int i = 0; i < SpecialMissionPop::kStages; ++i) EXPECT_EQ(pop.missionlevel[i]->activeSelf(), i < level) << i;
        // The blinking mark is still hidden after 31 frames and is showing by frame 61.
        map.engine().StepFrames(31);
        EXPECT_FALSE(pop.missionlevel[level]->activeSelf());
        map.engine().StepFrames(30);
        EXPECT_TRUE(pop.missionlevel[level]->activeSelf());
    }
}

// Going back must leave the game state on the map, with neither mission flag left set for a later
// start.
TEST(SpecialMissionPop, LeavingClearsTheFlagsAndStartsNothing) {
    MapTestScene map;
    auto& pop = Open<SpecialMissionPop>(map, 26);
    pop.BackButtonClick();
    map.Settle();
    EXPECT_FALSE(map.gm().m_specialmissionchk);
    EXPECT_FALSE(map.gm().m_specialmissionstart);
    EXPECT_EQ(map.gm().GetGameState(), GAMESTATE::WorldMap);
}

// Play starts the part's next special stage, 10001 + 10 x part + level.
TEST(SpecialMissionPop, PlayStartsTheNextSpecialStage) {
    MapTestScene map;
    map.gm().m_GameData.NowMissionLevel = 2;
    auto& pop = Open<SpecialMissionPop>(map, 26);
    pop.PlayButtonClick();
    ASSERT_TRUE(map.engine().StepUntil([&map] { return map.gm().GetGameState() == GAMESTATE::ThreeMatch; }, 240));
    map.engine().StepFrames(30);
    // Level 2 in part 0 gives 10001 + 0 + 2.
    EXPECT_EQ(MatchManager::Instance()->m_StageIndex, 10003);
    // Part 1 adds 10 and level 4 adds 4.
    EXPECT_EQ(SpecialMissionPop::SpecialStage(1, 4), 10015);
}

} // namespace
