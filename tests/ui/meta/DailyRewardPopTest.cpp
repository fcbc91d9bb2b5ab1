/*
 * Checks the daily reward popup in its two modes, chosen by m_adsRewardchk before it opens. In
 * hot-time mode a row sets the reward, an ad may double it, and the payment arrives when the popup
 * closes. In free-coin mode one booster is paid on opening and closing adds nothing. Open and
 * Close take the popup through the popup manager, so balances are compared after the whole round
 * trip, in memory and in part in the saved preferences.
 */
#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "services/AdManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "support/MapTestScene.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/DailyRewardPop.h"
#include "ui/meta/StageItemManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::MapTestScene;

// The mode flag and the popup index are set before the push because the popup acts on its mode
// while opening: in free-coin mode the booster is already paid when this returns.
DailyRewardPop& Open(MapTestScene& map, bool freeCoin) {
    map.gm().m_adsRewardchk = freeCoin;
    map.popups().popup_index = 0;
    map.popups().Popup_Push();
    map.engine().StepUntil([&map] { return map.popups().isPopupAlive(0); }, 60);
    return *map.popups().GetPopup<DailyRewardPop>(0);
}

// Waits for the scene to settle because the payment belongs to the close, so balances read earlier
// could still be the old ones. A failed assertion leaves only this helper, not the calling test.
void Close(MapTestScene& map, DailyRewardPop& pop) {
    pop.BackButtonClick();
    ASSERT_TRUE(map.Settle());
}

// Each row of the daily table (the first 11 are drawn): gold pays reward1 up to the newest
// stage index 20 and reward2 above it; a booster row pays one of its kind.
TEST(DailyRewardPop, TheRowsAndTheirPositions) {
    MapTestScene map;
    DailyRewardPop& pop = Open(map, false);
    struct Case {
        int row, newest, type, count, item;
        const char* sprite;
    };
    // An item of -1 marks a gold row. Row 0 pays 50 at stage index 20 and 100 at 21, which pins
    // the boundary; row 10 pays 200 at 0 and 300 at 291.
    const Case cases[] = {
        {0, 20, 0, 50, -1, "gold_02"},  {0, 21, 0, 100, -1, "gold_02"}, {1, 20, 1, 1, 0, "item_01"},
        {3, 21, 1, 1, 1, "item_02"},    {5, 0, 1, 1, 2, "item_03"},     {6, 20, 0, 150, -1, "gold_02"},
        {6, 21, 0, 200, -1, "gold_02"}, {10, 0, 0, 200, -1, "gold_02"}, {10, 291, 0, 300, -1, "gold_02"},
    };
    for (const Case c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " at " + std::to_string(c.newest));
        // Has to come before DailyRewardSetting, which chooses the amount by the newest stage.
        StageItemManager::Instance()->TotalnowStage = c.newest;
        pop.DailyRewardSetting(c.row);
        EXPECT_EQ(pop.DailyRewardtype, c.type);
        EXPECT_EQ(pop.DailyRewardcnt, c.count);
        if (c.item >= 0) {
            EXPECT_EQ(pop.itemtype, c.item);
            // Booster names are consecutive texts from 48, so item 2 in row 5 shows text 50.
            EXPECT_EQ(pop.DailyRewardLabel->text(), PopupTexts::GetLocalizeText(48 + c.item));
        } else {
            EXPECT_EQ(pop.DailyRewardLabel->text(), std::to_string(c.count));
        }
        EXPECT_EQ(pop.spriteName, c.sprite);
    }
}

// Hot-time mode: the ad doubles once; the popup manager pays on close, once.
TEST(DailyRewardPop, TheAdDoublesOnceAndTheCloseSettlesIt) {
    struct Case {
        int row;
        bool watch;
        int gold, hammers;
        const char* label;
    };
    // At stage index 3, row 0 is worth 50 gold, or 100 after the ad, and row 1 turns one hammer
    // into two. A null label stands for the booster's name followed by " x2".
    const Case cases[] = {
        {0, true, 100, 0, "100"},
        {0, false, 50, 0, "50"},
        {1, true, 0, 2, nullptr},
    };
    for (const Case c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + (c.watch ? " watched" : ""));
        // A fresh map for each case keeps one case's ad and payment out of the next one's
        // balances.
        MapTestScene map;
        GameManager& gm = map.gm();
        const int gold = gm.m_GameData.MyGold;
        const int hammers = gm.m_GameData.MyItemCnt[0];
        StageItemManager::Instance()->TotalnowStage = 3;
        DailyRewardPop& pop = Open(map, false);
        EXPECT_EQ(pop.titleText, PopupTexts::GetLocalizeText(DailyRewardPop::kHotTimeTitle));
        EXPECT_TRUE(pop.AdsRewardBtn->activeSelf());
        // Fixes the row after opening, so the expected amounts do not depend on the draw.
        pop.DailyRewardSetting(c.row);
        if (c.watch) {
            pop.OnClickAddReward();
            pop.OnClickAddReward(); // a second tap while the ad plays
            ASSERT_TRUE(map.engine().StepUntil([] { return !AdManager::Instance()->IsAdPlaying; }, 120));
            EXPECT_FALSE(pop.AdsRewardBtn->activeSelf());
            EXPECT_TRUE(pop.RewardCover->activeSelf());
            // Another doubling here would turn row 0's 100 into 200, which the label and the gold
            // checks would both show.
            pop.EndADCallback(true); // a late second completion
        }
        EXPECT_EQ(pop.DailyRewardLabel->text(), c.label ? std::string(c.label) : PopupTexts::GetLocalizeText(48) + " x2");
        Close(map, pop);
        EXPECT_EQ(gm.m_GameData.MyGold, gold + c.gold);
        // The saved gold must match too, which shows that the balance was written and not just
        // changed in memory.
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", 0), gold + c.gold);
        EXPECT_EQ(gm.m_GameData.MyItemCnt[0], hammers + c.hammers);
        map.popups().Popup_Pop(); // the after-close step runs again at a later pop
        EXPECT_EQ(gm.m_GameData.MyGold, gold + c.gold) << "paid once";
    }
}

TEST(DailyRewardPop, FreeCoinModePaysOneBoosterAsItOpens) {
    MapTestScene map;
    GameManager& gm = map.gm();
    // Chosen before Open because the booster is paid during opening; a later change would miss the
    // payment.
    gm.m_GameData.FreeRewardnowindex = 4; // a bomb row
    const int bombs = gm.m_GameData.MyItemCnt[1];
    const int gold = gm.m_GameData.MyGold;
    DailyRewardPop& pop = Open(map, true);
    EXPECT_EQ(gm.m_GameData.MyItemCnt[1], bombs + 1);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyItem1", 0), bombs + 1);
    EXPECT_EQ(pop.titleText, PopupTexts::GetLocalizeText(DailyRewardPop::kFreeCoinTitle));
    EXPECT_FALSE(pop.AdsRewardBtn->activeSelf());
    EXPECT_EQ(pop.spriteName, "item_02");
    Close(map, pop);
    EXPECT_EQ(gm.m_GameData.MyItemCnt[1], bombs + 1);
    EXPECT_EQ(gm.m_GameData.MyGold, gold);
    // Closing also drops the mode flag, so free-coin mode does not carry over to the next opening.
    EXPECT_FALSE(gm.m_adsRewardchk);
}

// Without an ad ready the button waits hidden and shows once one is.
TEST(DailyRewardPop, TheAdButtonWaitsForAnAd) {
    MapTestScene map(false);
    DailyRewardPop& pop = Open(map, false);
    EXPECT_FALSE(pop.AdsRewardBtn->activeSelf());
    // Changes the setting while the popup is already open, so the button can appear only if the
    // popup keeps looking for an ad after its start.
    testsupport::ScopedSettings ready([](nlohmann::json& j) { j["ads"]["ready"] = true; });
    map.engine().StepFrames(2);
    EXPECT_TRUE(pop.AdsRewardBtn->activeSelf());
}

} // namespace
