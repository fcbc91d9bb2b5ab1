/*
 * Plays the star reward box from the press that opens it to the payment of its two prizes, with a
 * new map scene for each case. A test writes the row index, and where it matters the star count,
 * into the game data before Init, because the box takes its row from there. OpenWith then runs the
 * opening and overwrites the drawn prizes, so that exact payments can be expected. WatchAd may
 * follow, and a click on popup button 1 takes the prizes. The helpers go through singletons, so
 * they need a live scene.
 */
#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "services/AdManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "support/MapTestScene.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/StarRewardBox.h"
#include "ui/meta/UI_StarRewardPopup.h"
#include "ui/meta/UI_WorldMap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::MapTestScene;
using Prize = StarRewardBox::RandomItemType;

StarRewardBox& Box() { return *UI_WorldMap::Instance()->starBox.Get(); }
// Slot 44 of the popup list; its active flag is how the tests tell whether the reward popup is
// open.
engine::GameObject& Entry() { return *Popup_Manager::INSTANCE()->popup_list[44].Get(); }
UI_StarRewardPopup& Shown() { return *Box()._StarRewardPopup.Get(); }

// Opens the box (shown, then its open button) and replaces the draw with the given prizes.
void OpenWith(MapTestScene& map, bool isAD, Prize a, Prize b) {
    Box().OnClickReward(isAD);
    // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper, not
    // the calling test.
    ASSERT_TRUE(Entry().activeSelf());
    Box().OnClickOpenBox();
    // The prizes are replaced only after the take button has appeared, so the box's own draw
    // cannot overwrite them.
    ASSERT_TRUE(map.engine().StepUntil([] { return Shown().Button(1)->activeSelf(); }, 120));
    StarRewardBox& box = Box();
    box._RandomItem = a;
    box._RandomItem_2 = b;
    // Counts are held apart from the prize types, so both must change together; Gold counts 100
    // and Hammer 1.
    box._RewardItemCount = StarRewardBox::PrizeCount(a);
    box._RewardItemCount_2 = StarRewardBox::PrizeCount(b);
}

void WatchAd(MapTestScene& map) {
    Box().OnClickADReward();
    // Waits only until no ad is playing, which also covers an ad that was not watched to its end.
    ASSERT_TRUE(map.engine().StepUntil([] { return !AdManager::Instance()->IsAdPlaying; }, 120));
}

// Taking the prizes outside ad mode spends the row's stars and moves on; the last row repeats.
TEST(StarRewardBox, TakingSpendsTheStarsAndMovesOn) {
    struct Case {
        int stars, index, leftStars, nextIndex;
    };
    // Row 4 needs 30 stars; the table's last row needs its own value.
    const Case cases[] = {{45, 4, 15, 5}, {30, 4, 0, 5}, {-1, -1, -1, -1}};
    // The case is copied because the -1 entry is filled in below. For row 4, 45 - 30 leaves 15,
    // and exactly 30 is still enough and leaves 0.
    for (Case c : cases) {
        MapTestScene map;
        GameData& d = map.gm().m_GameData;
        const int rows = static_cast<int>(TableDataManager::Instance()->m_StarRewardlist.size());
        // These numbers depend on the loaded table, so they are worked out once the scene exists:
        // value + 7 stars leave 7, and the index stays at rows - 1.
        if (c.stars < 0) { // the last row
            c.index = rows - 1;
            c.stars = TableDataManager::Instance()->m_StarRewardlist.back().value + 7;
            c.leftStars = 7;
            c.nextIndex = rows - 1;
        }
        SCOPED_TRACE("row " + std::to_string(c.index));
        d.MyRewardStar = c.stars;
        d.MyRewardStarIndex = c.index;
        Box().Init(false);
        const int gold = d.MyGold;
        OpenWith(map, false, Prize::Gold, Prize::Hammer);
        const int hammers = d.MyItemCnt[0];
        Shown().Button(1)->GetComponent<engine::Button>()->Click();
        EXPECT_EQ(d.MyRewardStar, c.leftStars);
        // The stored copy must match the one in memory; the default of -1 makes a missing key
        // fail.
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyRewardStar", -1), c.leftStars);
        EXPECT_EQ(d.MyRewardStarIndex, c.nextIndex);
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("RewardIndexKey", -1), c.nextIndex);
        EXPECT_EQ(d.MyGold, gold + 100);
        EXPECT_EQ(d.MyItemCnt[0], hammers + 1);
        EXPECT_FALSE(Entry().activeSelf());
        Box().GetReward(); // a second take of the same opening
        EXPECT_EQ(d.MyGold, gold + 100);
        EXPECT_EQ(d.MyRewardStar, c.leftStars);
    }
}

TEST(StarRewardBox, TooFewStarsShowNothingOutsideAdMode) {
    MapTestScene map;
    GameData& d = map.gm().m_GameData;
    // One star short of the row's 30, the nearest count that must be refused.
    d.MyRewardStar = 29;
    d.MyRewardStarIndex = 4; // 30 needed
    Box().Init(false);
    Box().OnClickReward(false);
    EXPECT_FALSE(Entry().activeSelf());
    Box().OnClickReward(true);
    EXPECT_TRUE(Entry().activeSelf());
}

// Two gold prizes pay 200, 400 after the ad; in ad mode stars and row stay where they were.
TEST(StarRewardBox, TheAdDoublesAndAdModeLeavesStarsAndRow) {
    struct Case {
        bool adMode, watch;
        int gold;
    };
    // Two Gold prizes are 2 x 100 = 200, and the ad doubles both to 400.
    const Case cases[] = {{false, false, 200}, {false, true, 400}, {true, true, 400}, {true, false, 200}};
    for (const Case c : cases) {
        SCOPED_TRACE(std::string(c.adMode ? "ad mode" : "star mode") + (c.watch ? ", watched" : ""));
        MapTestScene map;
        GameData& d = map.gm().m_GameData;
        d.MyRewardStar = 40;
        d.MyRewardStarIndex = 4;
        Box().Init(c.adMode);
        Box().ReSetCallback(c.adMode);
        const int gold = d.MyGold;
        OpenWith(map, c.adMode, Prize::Gold, Prize::Gold);
        if (c.watch) {
            WatchAd(map);
            EXPECT_FALSE(Shown().Button(2)->activeSelf()) << "one ad per opening";
            // The label shows a single prize, 100 doubled to 200, not the total of 400.
            EXPECT_EQ(Shown()._ItemCount->text(), "+200");
        }
        Shown().Button(1)->GetComponent<engine::Button>()->Click();
        EXPECT_EQ(d.MyGold, gold + c.gold);
        // Star mode spends row 4's 30 of the 40 stars and goes on to row 5.
        EXPECT_EQ(d.MyRewardStar, c.adMode ? 40 : 10);
        EXPECT_EQ(d.MyRewardStarIndex, c.adMode ? 4 : 5);
    }
}

TEST(StarRewardBox, AFailedAdLeavesBothButtons) {
    // Declared before the map so that the setting is in place when the scene is built and is
    // undone only after the scene is gone.
    testsupport::ScopedSettings skipped([](nlohmann::json& j) { j["ads"]["watched"] = false; });
    MapTestScene map;
    map.gm().m_GameData.MyRewardStar = 40;
    map.gm().m_GameData.MyRewardStarIndex = 4;
    Box().Init(false);
    OpenWith(map, false, Prize::Bomb, Prize::Rainbow);
    WatchAd(map);
    EXPECT_TRUE(Shown().Button(1)->activeSelf());
    EXPECT_TRUE(Shown().Button(2)->activeSelf());
    // A Bomb counts 1, so a wrongly doubled prize would read 2 here.
    EXPECT_EQ(Box()._RewardItemCount, 1);
}

// A row index from a damaged record reads row 0 at use.
TEST(StarRewardBox, ARowOutsideTheTableReadsTheFirst) {
    MapTestScene map;
    map.gm().m_GameData.MyRewardStarIndex = 99;
    Box().Init(false);
    EXPECT_EQ(Box()._CurIndex, 0);
    EXPECT_EQ(Box()._RequestStartCount, std::to_string(TableDataManager::Instance()->m_StarRewardlist[0].value));
}

} // namespace
