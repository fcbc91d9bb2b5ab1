/*
 * Tests that int counters stop at the integer maximum when rewards are paid into them. One table
 * drives engine::AddToCounter directly; the other runs each reward path in a scene of its own,
 * from a counter at the maximum or just below it. A run reports the counter twice, from the live
 * record and from the preferences store, so a path that caps one but saves something else is
 * caught.
 */
#include "engine/GameObject.h"
#include "engine/Saturating.h"
#include "engine/Settings.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "support/BoardTestScene.h"
#include "support/MainTestScene.h"
#include "support/ScopedSettings.h"
#include "ui/ingame/GameResultPop.h"
#include "ui/ingame/ItemBuyPop.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/DailyRewardPop.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/worldmap/UI_GoldBoxBanner.h"
#include "ui/meta/worldmap/WorldMapUI.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <string>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(RewardCounterTest, RewardsSaturateAndPaymentsStopAtZero) {
    struct Case {
        int counter, amount, after;
    };
    // A payment stops at zero (10 - 750 gives 0) but leaves a counter that is already negative as
    // it is: -5 - 1 stays -5, and kMin - 1 does not wrap. A reward still counts from the negative
    // value, so -5 + 10 gives 5.
    const Case cases[] = {
        {10, 5, 15},         {kMax, 1, kMax},     {kMax - 2, 300, kMax}, {kMax, kMax, kMax},
        {750, -750, 0},      {10, -750, 0},       {kMax, -1, kMax - 1},  {0, kMin, 0},
        {-5, -1, -5},        {-5, 10, 5},         {kMin, -1, kMin},      {0, 0, 0},
    };
    for (const Case c : cases)
        EXPECT_EQ(engine::AddToCounter(c.counter, c.amount), c.after) << c.counter << " + " << c.amount;
}

// What a reward path left in the record and in the store.
struct Outcome {
    int value = 0, stored = 0;
};

// A settled stage with the popups initialised, for the paths that pay through a popup. Every case
// builds a new one, so no counter carries over in the live record.
struct StageScene {
    testsupport::BoardTestScene scene;
    // Members are initialised in order of declaration, so the singletons are looked up after the
    // board scene exists.
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    GameData& data = GameManager::Instance()->m_GameData;
    StageScene() {
        scene.Start(testsupport::MakeStage(testsupport::FixedRows()), 1);
        scene.RunUntilSettled();
        pm->Init();
        GameManager::Instance()->SetGameState(GAMESTATE::ThreeMatch);
        engine::GameObject::Create("StageList")->AddComponent<StageItemManager>()->MaxStage = 100;
        // Set in the record and not saved here: the stored maximum a booster case expects has to
        // come from the path itself.
        data.MyItemCnt = {kMax, kMax, kMax};
    }
    // The play's score against star scores of 2500 and 4000.
    void Score(int score) {
        // A score of 4500 passes both limits, 3000 just the first.
        scene.mgr().m_CSD->scoreStar2 = 2500;
        scene.mgr().m_CSD->scoreStar3 = 4000;
        scene.mgr().GameScore = score;
    }
    // The index has to be set before Popup_Push, which takes no argument; the 20 frames let the
    // popup open and do its opening work.
    void Push(int index) {
        pm->popup_index = index;
        pm->Popup_Push();
        scene.engine().StepFrames(20);
    }
    // A missing key reads as -1, which cannot pass for the expected maximum.
    Outcome Gold() const { return {data.MyGold, SecurityPlayerPrefs::GetInt("MyGold", -1)}; }
    Outcome Booster(int kind) const {
        return {data.MyItemCnt[kind], SecurityPlayerPrefs::GetInt("MyItem" + std::to_string(kind), -1)};
    }
};

// The world map of a returning player whose gold is at the maximum. Constructing the inner scene
// opens the store, so the record can be written in this constructor's body, and it must be there
// before Build() for the game to start from it.
struct MapScene {
    testsupport::MainTestScene scene{testsupport::UtcTime(2026, 12, 27, 7)};
    MapScene() {
        testsupport::MainTestScene::StoreReturningRecord(3);
        SecurityPlayerPrefs::SetInt("MyGold", kMax);
        scene.Build();
        scene.engine().StepFrames(12);
    }
    GameData& data() const { return scene.gm().m_GameData; }
    Outcome Gold() const { return {data().MyGold, SecurityPlayerPrefs::GetInt("MyGold", -1)}; }
};

// Each path that pays a stored counter, run on a record already at the integer maximum: the
// counter stays at the maximum in the record and in the store instead of wrapping negative.
TEST(RewardCounterTest, ARecordAtTheMaximumStaysThereThroughEveryReward) {
    struct Case {
        const char* name;
        std::function<Outcome()> run;
    };
    const Case cases[] = {
        {"star gold of the stage result",
         [] {
             StageScene s;
             s.Score(4500);
             // Set before Push, because the result popup pays its star gold while opening.
             s.data.MyGold = kMax;
             s.Push(18);
             return s.Gold();
         }},
        {"stars of the stage result",
         [] {
             StageScene s;
             s.Score(4500);
             s.data.MyStar = kMax;
             s.data.MyRewardStar = kMax;
             s.Push(18);
             // The outcome has room for one counter, so the second one is checked here, in the
             // record alone.
             EXPECT_EQ(s.data.MyRewardStar, kMax);
             return Outcome{s.data.MyStar, SecurityPlayerPrefs::GetInt("MyStar", -1)};
         }},
        {"the result's coin offer",
         [] {
             StageScene s;
             s.Score(3000);
             s.Push(18);
             // Set after the opening, so that the star gold paid there does not count. Starting
             // one below the maximum, the click has to pay at least 1 to pass.
             s.data.MyGold = kMax - 1;
             s.pm->GetPopup<GameResultPop>(18)->OnAdditionalCoinButtonClick();
             return s.Gold();
         }},
        {"a booster pack bought for gold",
         [] {
             StageScene s;
             auto* pop = s.pm->GetPopup<ItemBuyPop>(15);
             pop->itemkind = 1;
             s.Push(15);
             // With exactly the price in hand the purchase goes through and leaves 0, while the
             // pack is added to a booster count already at the maximum.
             s.data.MyGold = pop->itemprice;
             pop->itembuy();
             EXPECT_EQ(s.data.MyGold, 0) << "the payment takes exactly the price";
             return s.Booster(1);
         }},
        {"a booster for a rewarded ad",
         [] {
             // Declared before the scene, so the ad settings are in place when it starts and are
             // put back after it is gone.
             testsupport::ScopedAds ads(true, true);
             StageScene s;
             auto* pop = s.pm->GetPopup<ItemBuyPop>(15);
             pop->itemkind = 0;
             s.Push(15);
             // Reports the ad as watched by calling the handler directly.
             pop->EndAdCallback(true);
             return s.Booster(0);
         }},
        {"the daily reward's gold",
         [] {
             StageScene s;
             auto* daily = s.pm->GetPopup<DailyRewardPop>(0);
             // Type 0 pays gold; type 1, in the next case, pays the booster kind given in
             // itemtype.
             daily->DailyRewardtype = 0;
             daily->DailyRewardcnt = 100;
             s.data.MyGold = kMax;
             // The popup is never opened: MyInfoSetting is called with popup_index pointing at the
             // daily reward.
             s.pm->popup_index = 0;
             s.pm->MyInfoSetting();
             return s.Gold();
         }},
        {"the daily reward's boosters",
         [] {
             StageScene s;
             auto* daily = s.pm->GetPopup<DailyRewardPop>(0);
             daily->DailyRewardtype = 1;
             daily->itemtype = 2;
             daily->DailyRewardcnt = 3;
             s.pm->popup_index = 0;
             s.pm->MyInfoSetting();
             return s.Booster(2);
         }},
        {"the map's gold count-up",
         [] {
             MapScene s;
             WorldMapUI::Instance()->GoldSetting(99);
             return s.Gold();
         }},
        {"the gold box of the newest stage",
         [] {
             MapScene s;
             auto& rows = TableDataManager::Instance()->m_GoldBoxStage;
             // Other rows for stage 4 are dropped, so that the one added next is the only match
             // for it.
             std::erase_if(rows, [](const GoldBoxStage& r) { return r.stage == 4; });
             rows.push_back({99, 4, 300});
             UI_GoldBoxBanner::Attach(engine::GameObject::Create("Result")->transform())
                 ->CheckGoldBoxReward(true, nullptr, nullptr);
             // Two seconds at 1/60 s a frame, for the box to open and pay.
             s.scene.engine().StepFrames(120);
             return s.Gold();
         }},
    };
    for (const Case& c : cases) {
        // Names the path in a failure message, as all cases share the two checks below.
        SCOPED_TRACE(c.name);
        const Outcome o = c.run();
        EXPECT_EQ(o.value, kMax);
        EXPECT_EQ(o.stored, kMax);
    }
}

} // namespace
