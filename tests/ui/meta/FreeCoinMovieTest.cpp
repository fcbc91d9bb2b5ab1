/*
 * Follows the map's free-coin button from tap to ad, payment, cool-down and the next row of the
 * reward schedule. The state under test is spread over the current row index, the saved end time,
 * the timer flag and the button's own look, so the tests compare several of them after each stage.
 * Game time is moved on with Advance, and frames are stepped afterwards so the button can react.
 * Other tests cover taps that are refused, failed or repeated ads, a restart during a cool-down
 * and the popup that lists the schedule.
 */
#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/Label.h"
#include "services/AdManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "shell/TimeManager.h"
#include "support/MapTestScene.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/DailyRewardPop.h"
#include "ui/meta/FreeCoinMovie.h"
#include "ui/meta/FreeRewardPop.h"
#include "ui/meta/FreeRewarditem.h"
#include "ui/meta/UI_WorldMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::MapTestScene;
// A 64-bit constant keeps the products in 64 bits: 600 seconds are already 6,000,000,000 ticks,
// more than a 32-bit int holds.
constexpr int64_t kTicksPerSecond = 10'000'000;

// Looks the button up on every call and dereferences it unchecked, so the map must have been built
// first.
FreeCoinMovie& Movie() { return *UI_WorldMap::Instance()->freeCoin.Get(); }

// Ready needs four things at once: the idle animation on, its stop flag off, the effect shown and
// the countdown hidden. A false result therefore says only that at least one of them fails.
bool Ready(FreeCoinMovie& m) {
    const auto* ani = m.freecoin->GetComponent<engine::Animator>();
    return ani->GetBool("IDLE_ANI") && !ani->GetBool("IDLE_STOP") && m.freecoineffect->activeSelf() &&
           !m.freecointime->gameObject().activeSelf();
}

// Watches the ad of the map's free-coin button and waits until it has paid.
void WatchAd(MapTestScene& map) {
    // The first assertion matters because the wait below would end at once if no ad had started.
    // The extra frames leave time for the result to be handled. The helper also serves the failed
    // ad, so it does not check for a payment itself.
    Movie().freecoinclick();
    ASSERT_TRUE(AdManager::Instance()->IsAdPlaying);
    ASSERT_TRUE(map.engine().StepUntil([] { return !AdManager::Instance()->IsAdPlaying; }, 120));
    map.engine().StepFrames(30);
}

// The schedule walked once round from row 0: each row pays what the table says, starts its
// own cool-down, and its end moves the schedule on; the row after the last is row 0.
TEST(FreeCoinMovie, TheScheduleWalksRoundRowByRow) {
    MapTestScene map;
    GameManager& gm = map.gm();
    const auto& rows = TableDataManager::Instance()->m_FreeRewardlist;
    ASSERT_EQ(rows.size(), 8u);
    // Runs one pass more than there are rows: with 8 rows, step 8 gives 8 % 8 = 0 and plays row 0
    // a second time, which proves the wrap.
    for (size_t step = 0; step <= rows.size(); ++step) {
        const FreeReward row = rows[step % rows.size()];
        SCOPED_TRACE("row " + std::to_string(row.index));
        ASSERT_EQ(gm.m_GameData.FreeRewardnowindex, static_cast<int>(step % rows.size()));
        ASSERT_TRUE(Ready(Movie()));
        const int gold = gm.m_GameData.MyGold;
        const std::vector<int> boosters = gm.m_GameData.MyItemCnt;
        // Taken before the ad, yet the saved end must equal this start plus the cool-down exactly.
        // That holds only while the game clock stands still during the ad; Advance moves it later.
        const int64_t start = TimeManager::NowTicks();
        WatchAd(map);
        EXPECT_FALSE(Ready(Movie()));
        EXPECT_EQ(SecurityPlayerPrefs::GetLong("FreeCoinTime", 0), start + row.cooltime * kTicksPerSecond);
        EXPECT_EQ(Movie().freecointime->text(), TimeManager::MakeTimeFromSecond(row.cooltime));
        if (row.type == 0) {
            EXPECT_EQ(gm.m_GameData.MyGold, gold + row.reward);
            EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", 0), gold + row.reward);
            EXPECT_EQ(gm.m_GameData.MyItemCnt, boosters);
        } else {
            ASSERT_EQ(map.Frontmost(), 0) << "the daily reward popup in free-coin mode";
            std::vector<int> more = boosters;
            // The row's kind counts from 1 while the booster list and the saved keys count from 0,
            // so kind 1 raises MyItemCnt[0] and is stored as "MyItem0".
            more[row.kind - 1] += 1; // one booster whatever the row's reward says
            EXPECT_EQ(gm.m_GameData.MyItemCnt, more);
            EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyItem" + std::to_string(row.kind - 1), -1), more[row.kind - 1]);
            EXPECT_EQ(gm.m_GameData.MyGold, gold);
            // The popup is closed before time moves on, so a second payment on closing would show
            // up in this row's balances.
            map.popups().GetPopup<DailyRewardPop>(0)->BackButtonClick();
            ASSERT_TRUE(map.Settle());
            EXPECT_EQ(gm.m_GameData.MyItemCnt, more) << "closing pays nothing more";
            EXPECT_EQ(gm.m_GameData.MyGold, gold);
        }
        map.Settle();
        map.Advance(row.cooltime);
        // Advance only moves the time; the frames let the game notice the end, clear the timer and
        // step to the next row.
        map.engine().StepFrames(70);
        EXPECT_TRUE(Ready(Movie()));
        EXPECT_FALSE(TimeManager::Instance()->freecoinchk);
        // The default of -1 tells a stored 0 from a missing key, so this proves that the end time
        // was written back as 0.
        EXPECT_EQ(SecurityPlayerPrefs::GetLong("FreeCoinTime", -1), 0);
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("FreeRewardnowindex", -1), static_cast<int>((step + 1) % rows.size()));
    }
}

// The countdown in the one fixed format, whatever the locale.
TEST(FreeCoinMovie, CountdownTexts) {
    MapTestScene map;
    TimeManager& time = *TimeManager::Instance();
    struct Case {
        int secondsLeft;
        const char* text;
    };
    // The hours part appears from 3600 seconds on: 3599 gives "59:59" and 3600 gives "01:00:00".
    // Shorter times keep two-digit minutes, as in "00:59".
    const Case cases[] = {{3599, "59:59"}, {3600, "01:00:00"}, {59, "00:59"}, {36000, "10:00:00"}};
    for (const Case c : cases) {
        const auto text = time.RefreshTimer(TimeManager::NowTicks() + c.secondsLeft * kTicksPerSecond, 3);
        ASSERT_TRUE(text.has_value()) << c.secondsLeft;
        EXPECT_EQ(*text, c.text) << c.secondsLeft;
    }
    // An end equal to the present moment already counts as reached, so zero seconds left gives no
    // text instead of "00:00".
    EXPECT_FALSE(time.RefreshTimer(TimeManager::NowTicks(), 3).has_value()) << "an end that has come shows none";
}

// Taps that must not show an ad.
TEST(FreeCoinMovie, NoAdWhileCoolingDownTouchLockedOrBoardBusy) {
    struct Case {
        const char* what;
        std::function<void(MapTestScene&)> arrange;
    };
    // Each case sets up a single obstacle in a fresh map, so a refused tap can be put down to that
    // obstacle alone.
    const Case cases[] = {
        {"cool-down", [](MapTestScene&) { TimeManager::Instance()->freecoinchk = true; }},
        {"touch off", [](MapTestScene& m) { m.gm().m_isTouch = false; }},
        {"board busy",
         [](MapTestScene&) {
             MatchManager* match = MatchManager::Instance();
             ASSERT_NE(match, nullptr);
             // The board is made busy by a matching step within a game in play; both values are
             // set together.
             match->m_StepType = StepType::Matching;
             match->m_MatchState = MatchState::Playing;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapTestScene map;
        c.arrange(map);
        Movie().freecoinclick();
        // Read without stepping, since an accepted tap sets IsAdPlaying within the click itself,
        // as WatchAd relies on.
        EXPECT_FALSE(AdManager::Instance()->IsAdPlaying);
    }
}

TEST(FreeCoinMovie, WithoutABoardManagerTheBoardIsNotBusy) {
    MapTestScene map;
    if (MatchManager* match = MatchManager::Instance()) engine::GameObject::Destroy(&match->gameObject());
    // The step lets the destruction take effect; the assertion after it makes sure the null case
    // is really the one being tested.
    map.engine().Step();
    ASSERT_EQ(MatchManager::Instance(), nullptr);
    EXPECT_FALSE(FreeCoinMovie::BoardBusy());
    Movie().freecoinclick();
    EXPECT_TRUE(AdManager::Instance()->IsAdPlaying);
}

// A second tap while the first ad plays, and a second completion, pay nothing more.
TEST(FreeCoinMovie, OneAdPaysOnce) {
    MapTestScene map;
    const int gold = map.gm().m_GameData.MyGold;
    Movie().freecoinclick();
    // Ten frames in, the first ad is still running when the second tap comes.
    map.engine().StepFrames(10);
    Movie().freecoinclick();
    ASSERT_TRUE(map.engine().StepUntil([] { return !AdManager::Instance()->IsAdPlaying; }, 120));
    map.Settle();
    // Delivers another success by hand after the payment. The total must still be row 0's reward
    // added once.
    Movie().AdsRewardResult(true);
    EXPECT_EQ(map.gm().m_GameData.MyGold, gold + TableDataManager::Instance()->m_FreeRewardlist[0].reward);
}

TEST(FreeCoinMovie, AFailedAdChangesNothing) {
    // Set before the map is built, so the ad starts and ends normally but reports that it was not
    // watched.
    testsupport::ScopedSettings skipped([](nlohmann::json& j) { j["ads"]["watched"] = false; });
    MapTestScene map;
    const int gold = map.gm().m_GameData.MyGold;
    WatchAd(map);
    EXPECT_TRUE(Ready(Movie()));
    EXPECT_EQ(map.gm().m_GameData.MyGold, gold);
    EXPECT_EQ(SecurityPlayerPrefs::GetLong("FreeCoinTime", 0), 0);
}

// A restart during a cool-down keeps waiting; one whose end passed while the game was not
// running offers the same row again.
TEST(FreeCoinMovie, ACoolDownSurvivesARestart) {
    struct Case {
        int secondsLeft;
        bool ready;
    };
    // An end 600 seconds ahead keeps the button waiting, while one 10 seconds in the past makes it
    // ready. Both keep row 2, unlike a cool-down that ends during play, which moves the schedule
    // on.
    for (const Case c : {Case{600, false}, Case{-10, true}}) {
        SCOPED_TRACE(c.secondsLeft);
        testsupport::ScopedSettings ads([](nlohmann::json& j) { j["ads"]["ready"] = true; });
        // Uses the main scene directly because the saved values have to be in place before Build
        // reads them.
        testsupport::MainTestScene scene(MapTestScene::kQuietHour);
        testsupport::MainTestScene::StoreReturningRecord(3);
        SecurityPlayerPrefs::SetInt("FreeRewardnowindex", 2);
        SecurityPlayerPrefs::SetLong("FreeCoinTime", TimeManager::NowTicks() + c.secondsLeft * kTicksPerSecond);
        scene.Build();
        scene.engine().StepFrames(80);
        EXPECT_EQ(Ready(Movie()), c.ready);
        EXPECT_EQ(scene.gm().m_GameData.FreeRewardnowindex, 2);
    }
}

// The schedule list marks exactly the current row.
TEST(FreeRewardPop, MarksTheCurrentRow) {
    MapTestScene map;
    // Set before the list opens, so the popup is built with row 3 as the current one.
    map.gm().m_GameData.FreeRewardnowindex = 3;
    Movie().freecoinlistclick();
    ASSERT_TRUE(map.engine().StepUntil([&map] { return map.popups().isPopupAlive(34); }, 60));
    auto* pop = map.popups().GetPopup<FreeRewardPop>(34);
    ASSERT_EQ(pop->m_Grid.size(), TableDataManager::Instance()->m_FreeRewardlist.size());
    for (size_t i = 0; i < pop->m_Grid.size(); ++i) {
        FreeRewarditem& item = *pop->m_Grid[i].Get();
        // Rows count from 0 but are labelled from 1, so the highlighted row 3 reads "4". The
        // checks run over the whole grid, so a second highlighted row would fail as well.
        const bool current = i == 3;
        EXPECT_EQ(item.nowreward->activeSelf(), current) << i;
        EXPECT_EQ(item.listindex->fontSize, current ? FreeRewarditem::kCurrentFont : FreeRewarditem::kFont) << i;
        EXPECT_EQ(item.listindex->text(), std::to_string(i + 1));
    }
    EXPECT_EQ(pop->m_Grid[2]->spriteName, "item_01");
    EXPECT_EQ(pop->m_Grid[3]->spriteName, "gold_02");
    // Only the height is compared: the marker has to line up with the current row, whatever its
    // horizontal place.
    EXPECT_FLOAT_EQ(pop->m_Current->transform().position().y, pop->m_Grid[3]->transform().position().y);
}

} // namespace
