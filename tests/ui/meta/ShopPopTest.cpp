/*
 * Runs the shop popup over the map and over a stage: its free coin, gold packs, star box and
 * closing. ShopScene opens it through the map's plus button and presses buttons by object name, so
 * the wiring is tested along with the handlers. Gold lives in the record, the preferences and the
 * labels of shop and map; the record is paid at once while the shop's label counts up, so frames
 * are stepped before labels are read. Ad and store answers come from scoped settings made before
 * the scene.
 */
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "services/AdManager.h"
#include "services/StoreManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "shell/TimeManager.h"
#include "support/BoardTestScene.h"
#include "support/MapTestScene.h"
#include "ui/ingame/GameResultPop.h"
#include "ui/ingame/NoticePop.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/FreeCoinMovie.h"
#include "ui/meta/ShopPop.h"
#include "ui/meta/StarRewardBox.h"
#include "ui/meta/SteminaPop.h"
#include "ui/meta/UI_StarRewardPopup.h"
#include "ui/meta/UI_WorldMap.h"
#include "ui/meta/worldmap/WorldMapUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::MapTestScene;
using Result = StoreManager::PurchaseResult;
// A tick is 100 nanoseconds.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int kShop = 2;
constexpr const char* kSmallPack = "gold_pack_1200";

// Ready glows and plays its idle animation without a time; Waiting is still and shows the time
// left; Stopped is still and shows none.
enum class Look { Ready, Waiting, Stopped };

// The animator flags, the glow and the time must all agree for Ready or Waiting. A mixed state,
// such as the idle animation on with the glow off, comes out as Stopped, so a test expecting one
// of the other two fails on a half-changed button.
Look LookOf(engine::GameObject* button, engine::Label* time, engine::GameObject* glow) {
    const auto* ani = button->GetComponent<engine::Animator>();
    if (ani->GetBool("IDLE_ANI") && !ani->GetBool("IDLE_STOP") && glow->activeSelf() && !time->gameObject().activeSelf())
        return Look::Ready;
    // An active but empty time label doesn't count as waiting.
    if (!ani->GetBool("IDLE_ANI") && ani->GetBool("IDLE_STOP") && !glow->activeSelf())
        return time->gameObject().activeSelf() && !time->text().empty() ? Look::Waiting : Look::Stopped;
    return Look::Stopped;
}

// The world map with the shop opened from the gold's plus button.
struct ShopScene {
    MapTestScene map;
    explicit ShopScene(bool adsReady = true) : map(adsReady) {}

    ShopPop& shop() const { return *map.popups().GetPopup<ShopPop>(kShop); }
    GameData& data() const { return map.gm().m_GameData; }
    // Waits for the popup to come to rest as well as to be in front, so that presses don't fall
    // into its opening slide. False means that it didn't get there within the limit.
    bool Open() {
        WorldMapUI::Instance()->goldplusclick();
        return map.engine().StepUntil([this] { return map.popups().FrontmostAtRest() && map.Frontmost() == kShop; }, 120);
    }
    Look ShopLook() const { return LookOf(shop().freecoin.Get(), shop().freecointime.Get(), shop().freecoineffect.Get()); }
    // Static because the map's button is reached through the UI_WorldMap singleton; a scene must
    // still be alive.
    static Look MapLook() {
        FreeCoinMovie& m = *UI_WorldMap::Instance()->freeCoin.Get();
        return LookOf(m.freecoin.Get(), m.freecointime.Get(), m.freecoineffect.Get());
    }
    // Presses a button of the shop by its object's name.
    bool Press(const std::string& name) const {
        // Clicks the first button with that name. True says that a button was found and clicked,
        // not that the click had an effect: a tap during a running purchase returns true as well.
        std::vector<engine::Button*> buttons;
        shop().gameObject().GetComponentsInChildren<engine::Button>(buttons);
        for (engine::Button* b : buttons)
            if (b->gameObject().name() == name) {
                b->Click();
                return true;
            }
        return false;
    }
    // Returns once the shop no longer waits for the store, whatever the answer was. It is false if
    // the pack has no button or no answer comes in time, so the gold has to be checked separately.
    bool Purchase(const std::string& productId) {
        if (!Press(ShopPop::kBuyPrefix + productId)) return false;
        return map.engine().StepUntil([this] { return !shop().Purchasing(); }, 10);
    }
};

// The shop's free-coin button in each of its states: how it looks when the shop opens, and
// what a tap on it then does.
TEST(ShopPop, FreeCoinRows) {
    struct Case {
        const char* what;
        // The two are independent: an ad can be ready and still be closed before it has earned the
        // reward.
        bool adsReady, watched;
        int coolDownLeft; // seconds; 0: none runs
        int row;          // the schedule's current row
        Look look;        // when the shop opens
        int gold;         // paid by the tap
        std::vector<int> boosters;
        bool coolDownAfter;
    };
    // Gold rows and booster rows exclude each other here: row 0 pays 50 gold and no booster, row 2
    // one booster of the first kind and no gold. An unfinished ad pays nothing and starts no
    // cool-down, so the player can try again.
    const Case cases[] = {
        {"ready, a gold row", true, true, 0, 0, Look::Ready, 50, {0, 0, 0}, true},
        {"ready, a booster row pays one booster", true, true, 0, 2, Look::Ready, 0, {1, 0, 0}, true},
        {"cooling down", true, true, 600, 0, Look::Waiting, 0, {0, 0, 0}, true},
        {"closed before its reward", true, false, 0, 0, Look::Ready, 0, {0, 0, 0}, false},
        {"no ad ready", false, true, 0, 0, Look::Stopped, 0, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScopedAds ads(c.adsReady, c.watched);
        ShopScene s(c.adsReady);
        s.data().FreeRewardnowindex = c.row;
        // Starting from an empty stock lets the expected boosters be compared as the whole list.
        s.data().MyItemCnt = {0, 0, 0};
        TimeManager& time = *TimeManager::Instance();
        if (c.coolDownLeft > 0) {
            // The running cool-down is set before the shop opens, because its first look is part
            // of the check. For 600 seconds the end lies 6,000,000,000 ticks ahead.
            time.freecoinchk = true;
            time.m_freecointime = TimeManager::NowTicks() + c.coolDownLeft * kTicksPerSecond;
        }
        ASSERT_TRUE(s.Open());
        EXPECT_EQ(s.ShopLook(), c.look);
        if (c.coolDownLeft > 0) EXPECT_EQ(s.shop().freecointime->text(), TimeManager::MakeTimeFromSecond(c.coolDownLeft));
        const int gold = s.data().MyGold;
        // Read just before the tap, as the cool-down's stored end is compared with it exactly.
        const int64_t start = TimeManager::NowTicks();
        ASSERT_TRUE(s.Press("ShopFreeCoin"));
        // Where the tap starts no ad, this condition holds from the outset.
        s.map.engine().StepUntil([] { return !AdManager::Instance()->IsAdPlaying; }, 120);
        s.map.engine().StepFrames(70); // the count-up and a tick of the countdown
        EXPECT_EQ(s.data().MyGold, gold + c.gold);
        // The default is the old gold, so rows that pay nothing pass even if the key was never
        // written.
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", gold), gold + c.gold);
        EXPECT_EQ(s.data().MyItemCnt, c.boosters);
        EXPECT_EQ(s.shop().m_nowgold->text(), std::to_string(gold + c.gold));
        EXPECT_EQ(time.freecoinchk, c.coolDownAfter);
        EXPECT_EQ(s.map.Frontmost(), c.adsReady ? kShop : 33) << "no ad opens the notice, nothing else opens";
        // The stored end is checked just where this tap started the cool-down; the one in the
        // cooling row was set by hand.
        if (c.coolDownLeft == 0 && c.coolDownAfter) {
            const FreeReward& row = TableDataManager::Instance()->m_FreeRewardlist[c.row];
            EXPECT_EQ(SecurityPlayerPrefs::GetLong("FreeCoinTime", 0), start + row.cooltime * kTicksPerSecond);
            EXPECT_EQ(s.ShopLook(), Look::Waiting);
            EXPECT_EQ(ShopScene::MapLook(), Look::Waiting) << "the map's button waits too";
            // Both countdowns must show the same text, as they run from one cool-down.
            EXPECT_EQ(s.shop().freecointime->text(), UI_WorldMap::Instance()->freeCoin->freecointime->text());
        }
    }
}

// The cool-down's end shows both buttons ready again while the shop is open.
TEST(ShopPop, TheCoolDownEndsInTheOpenShop) {
    ShopScene s;
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Press("ShopFreeCoin"));
    s.map.engine().StepUntil([] { return !AdManager::Instance()->IsAdPlaying; }, 120);
    s.map.engine().StepFrames(5);
    ASSERT_EQ(s.ShopLook(), Look::Waiting);
    // The clock jumps by the whole cool-down of row 0, the row just paid. The frames after it give
    // the countdown a tick in which to notice the end.
    s.map.Advance(TableDataManager::Instance()->m_FreeRewardlist[0].cooltime);
    s.map.engine().StepFrames(70);
    EXPECT_EQ(s.ShopLook(), Look::Ready);
    EXPECT_EQ(ShopScene::MapLook(), Look::Ready);
    // The schedule has moved on from row 0 to row 1.
    EXPECT_EQ(s.data().FreeRewardnowindex, 1);
}

// The count-up: a step a frame by the amount's step, ending on the exact total.
TEST(ShopPop, GoldCountsUpToTheExactTotal) {
    struct Case {
        int amount, step, frames;
    };
    // 1000 is reached in five steps of 200. For 99, five steps of 20 show +20 up to +100, one too
    // many, before the label settles on +99; 5001 likewise runs to +6000 and then shows +5001.
    for (const Case c : {Case{1000, 200, 5}, Case{99, 20, 5}, Case{5001, 1000, 6}}) {
        SCOPED_TRACE(c.amount);
        ShopScene s;
        ASSERT_TRUE(s.Open());
        const int gold = s.data().MyGold;
        engine::Label& label = *s.shop().m_nowgold.Get();
        ASSERT_EQ(label.text(), std::to_string(gold));
        s.shop().GoldSetting(c.amount);
        // No frame has passed yet, so closing the shop in the middle of the count can't cost the
        // player gold.
        EXPECT_EQ(s.data().MyGold, gold + c.amount) << "paid at once";
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", 0), gold + c.amount);
        EXPECT_FALSE(s.shop().buycoin->activeSelf());
        std::vector<std::string> shown;
        // Collects each new text once, leaving out the starting total and repeats, so the list is
        // the sequence a player sees.
        const auto see = [&] {
            if (label.text() != std::to_string(gold) && (shown.empty() || shown.back() != label.text()))
                shown.push_back(label.text());
        };
        // Catches a first step made within GoldSetting itself, before a frame has passed.
        see();
        // The three extra frames leave room for the correction to the exact total and the return
        // to the normal font, and would show any further change.
        for (int f = 0; f < c.frames + 3; ++f) {
            if (f < c.frames) EXPECT_EQ(label.fontSize, ShopPop::kCountUpFont) << f;
            s.map.engine().Step();
            see();
        }
        std::vector<std::string> expected;
        for (int i = 1; i <= c.frames; ++i) expected.push_back(std::to_string(gold + i * c.step));
        // Added just when the steps don't land on the total, as with 99 and 5001.
        if (c.frames * c.step != c.amount) expected.push_back(std::to_string(gold + c.amount));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(label.fontSize, ShopPop::kGoldFont);
    }
}

// A gold pack through the store stand-in: granted only in the sandbox; every other answer
// leaves the gold as it was, in the record and in the store.
TEST(ShopPop, APurchasePaysOnlyWhenTheStoreGrantsIt) {
    struct Case {
        const char* what;
        bool sandbox;
        const char* answer;
        int paid;
        bool notice;
    };
    // The second row gets the same answer as the first, so the sandbox switch alone decides there.
    // A cancel by the player is silent, while a refusal, a failure or an unknown answer brings up
    // the notice.
    const Case cases[] = {
        {"granted in the sandbox", true, "granted", 1200, false},
        {"refused outside the sandbox", false, "granted", 0, true},
        {"cancelled by the player", true, "cancelled", 0, false},
        {"failed in the store", true, "failed", 0, true},
        {"an answer the stand-in does not know", true, "maybe", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScopedSettings store([&c](nlohmann::json& j) {
            j["store"]["sandbox"] = c.sandbox;
            j["store"]["sandboxAnswer"] = c.answer;
        });
        ShopScene s;
        ASSERT_TRUE(s.Open());
        const int gold = s.data().MyGold;
        ASSERT_TRUE(s.Purchase(kSmallPack));
        s.map.engine().StepFrames(30);
        EXPECT_EQ(s.data().MyGold, gold + c.paid);
        // With the old gold as default, an unpaid case passes whether or not the key has been
        // written.
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", gold), gold + c.paid);
        EXPECT_EQ(s.shop().m_nowgold->text(), std::to_string(gold + c.paid));
        // The map's own gold label has to follow too, though the shop is in front of it.
        EXPECT_EQ(WorldMapUI::Instance()->MyGold->text(), std::to_string(gold + c.paid));
        EXPECT_EQ(s.map.Frontmost(), c.notice ? 33 : kShop);
        if (c.notice)
            EXPECT_EQ(s.map.popups().GetPopup<NoticePop>(33)->notice_txt->text(), PopupTexts::GetLocalizeText(132));
    }
}

// Taps while a purchase is on its way ask nothing; a purchase granted after the shop closed
// still pays, once.
TEST(ShopPop, OnePurchaseAtATimeAndAGrantAfterTheCloseStillPays) {
    testsupport::ScopedSettings store([](nlohmann::json& j) { j["store"]["sandbox"] = true; });
    ShopScene s;
    ASSERT_TRUE(s.Open());
    const int gold = s.data().MyGold;
    ASSERT_TRUE(s.Press(std::string(ShopPop::kBuyPrefix) + kSmallPack));
    // Press returns true for these as well, since the buttons are found. The total below, a single
    // 1200, shows that the second and third taps were dropped.
    ASSERT_TRUE(s.Press(std::string(ShopPop::kBuyPrefix) + kSmallPack));
    ASSERT_TRUE(s.Press(std::string(ShopPop::kBuyPrefix) + "gold_pack_6500"));
    // No frame is stepped between the taps and this close, so the answer finds the shop already
    // closing.
    s.map.popups().Popup_Pop(); // closed before the store answers
    s.map.engine().StepFrames(30);
    EXPECT_EQ(s.data().MyGold, gold + 1200);
    // The default of -1 makes sure that the payment was really stored and not just added to the
    // record.
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", -1), gold + 1200);
    EXPECT_EQ(WorldMapUI::Instance()->MyGold->text(), std::to_string(gold + 1200));
    EXPECT_FALSE(s.map.popups().shoppopchk);

    // A tap while the shop slides away asks the store nothing.
    ASSERT_TRUE(s.Open());
    // The slide has only begun, so the pack's button can still be found and clicked.
    s.shop().ExitClick();
    ASSERT_TRUE(s.Press(std::string(ShopPop::kBuyPrefix) + kSmallPack));
    EXPECT_FALSE(s.shop().Purchasing());
    // Checked on the store as well, so that a request the shop didn't note would still be seen.
    EXPECT_FALSE(StoreManager::Instance()->IsPurchasing());
}

// Without a product table the shop sells nothing and still opens with its free coin.
TEST(ShopPop, WithoutPacksTheShopStillOpens) {
    ShopScene s;
    // Cleared after the map is built and before the shop opens, which is when the shop fills its
    // grid.
    TableDataManager::Instance()->m_ShopProducts.clear();
    ASSERT_TRUE(s.Open());
    EXPECT_EQ(s.shop().m_grid->transform().childCount(), 0);
    // Capturing starts after the opening, so the single line expected below comes from BuyClick
    // alone.
    engine::LogCapture log;
    // Called directly, because without packs there is no button to press.
    s.shop().BuyClick(kSmallPack);
    EXPECT_FALSE(s.shop().Purchasing());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(s.ShopLook(), Look::Ready);
}

// The shop's packs are the table's, each with its own button.
TEST(ShopPop, EveryPackHasItsButton) {
    ShopScene s;
    ASSERT_TRUE(s.Open());
    const auto& products = TableDataManager::Instance()->m_ShopProducts;
    ASSERT_FALSE(products.empty());
    EXPECT_EQ(s.shop().m_grid->transform().childCount(), static_cast<int>(products.size()));
    for (const ShopProduct& p : products) {
        // The cell's name is the prefix and the product id, the same name by which Purchase finds
        // its button.
        engine::Transform* cell = s.shop().m_grid->transform().Find(ShopPop::kBuyPrefix + p.id);
        ASSERT_NE(cell, nullptr) << p.id;
        EXPECT_EQ(cell->Find("Gold")->gameObject().GetComponent<engine::Label>()->text(), std::to_string(p.gold));
        // The price is the table's text shown unchanged, whereas the gold is a number turned into
        // text.
        EXPECT_EQ(cell->Find("Price")->gameObject().GetComponent<engine::Label>()->text(), p.price);
    }
    EXPECT_EQ(s.shop().titleText, PopupTexts::GetLocalizeText(129));
    EXPECT_TRUE(s.map.popups().shoppopchk);
}

// The map's gold reward while the shop is open counts up in the shop and gives touch back.
TEST(ShopPop, TheMapsGoldRewardCountsUpInTheOpenShop) {
    ShopScene s;
    ASSERT_TRUE(s.Open());
    const int gold = s.data().MyGold;
    // This is the map's payment, not the shop's; both labels must still end on the same total.
    WorldMapUI::Instance()->GoldSetting(300);
    s.map.engine().StepFrames(60);
    EXPECT_EQ(s.shop().m_nowgold->text(), std::to_string(gold + 300));
    EXPECT_EQ(WorldMapUI::Instance()->MyGold->text(), std::to_string(gold + 300));
    // A touch lock left behind would make the map deaf to taps after the reward.
    EXPECT_TRUE(s.map.gm().m_isTouch);
}

// The shop's star box opens the star reward popup over the shop and pays into the shop's
// label; once the shop has closed, the map's box takes its prizes again.
TEST(ShopPop, TheStarBoxInTheShopAndOnTheMapAfterIt) {
    ShopScene s;
    GameData& d = s.data();
    d.MyRewardStar = 45;
    // The take leaves 45 - 30 = 15 stars and moves the index on by one.
    d.MyRewardStarIndex = 4; // needs 30
    ASSERT_TRUE(s.Open());
    engine::GameObject& entry = *s.map.popups().popup_list[44].Get();
    EXPECT_GT(s.map.popups().PopupDepth(44), s.map.popups().PopupDepth(kShop)) << "shown above the shop";
    // Serves both boxes. The popup is reached through the map's box even when the shop's box is
    // opened, as they share it. An ASSERT in here leaves just this lambda, not the test.
    const auto take = [&s, &entry](StarRewardBox& box) {
        box.OnClickOpenBox();
        UI_StarRewardPopup& shown = *UI_WorldMap::Instance()->starBox->_StarRewardPopup.Get();
        ASSERT_TRUE(s.map.engine().StepUntil([&shown] { return shown.Button(1)->activeSelf(); }, 120));
        // The drawn prizes are replaced with gold after the draw and before the button pays, so
        // the amount is known: 200 for a take.
        box._RandomItem = box._RandomItem_2 = StarRewardBox::RandomItemType::Gold;
        box._RewardItemCount = box._RewardItemCount_2 = StarRewardBox::kGoldPrize;
        shown.Button(1)->GetComponent<engine::Button>()->Click();
        EXPECT_FALSE(entry.activeSelf());
    };
    const int gold = d.MyGold;
    ASSERT_TRUE(s.Press("ShopStarBox"));
    ASSERT_TRUE(entry.activeSelf());
    take(*s.shop().starBox.Get());
    EXPECT_EQ(d.MyRewardStar, 15);
    EXPECT_EQ(d.MyGold, gold + 200);
    EXPECT_EQ(s.shop().m_nowgold->text(), std::to_string(gold + 200));
    s.shop().ExitClick();
    ASSERT_TRUE(s.map.Settle());

    StarRewardBox& mapBox = *UI_WorldMap::Instance()->starBox.Get();
    // Refilled, because 15 stars are left from the first take.
    d.MyRewardStar = 100;
    mapBox.OnClickReward(false);
    ASSERT_TRUE(entry.activeSelf());
    take(mapBox);
    // Two takes of 200 each, one from either box, counted from the gold before the first.
    EXPECT_EQ(d.MyGold, gold + 400) << "the map's take pays";
    // The index went from 4 to 5 in the shop and to 6 on the map.
    EXPECT_EQ(d.MyRewardStarIndex, 6);
}

// Over a stage the shop closes back into the game and the result popup shows the new gold;
// on the map it slides away.
TEST(ShopPop, ClosingOverAStageReturnsToTheGame) {
    testsupport::BoardTestScene scene;
    scene.Start(testsupport::MakeStage(testsupport::FixedRows()), 1);
    scene.RunUntilSettled();
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    // The scene here is a board and not a map, so the popup manager is set up by hand.
    pm->Init();
    GameManager& gm = *GameManager::Instance();
    gm.SetGameState(GAMESTATE::ThreeMatch);
    // Cleared first, so that finding it set at the end can be put down to the shop's closing.
    gm.resumechk = false;
    scene.mgr().m_CSD->scoreStar2 = 2500;
    scene.mgr().m_CSD->scoreStar3 = 4000;
    // 3000 lies between the two-star mark of 2500 and the three-star mark of 4000.
    scene.mgr().GameScore = 3000;
    // The result popup goes in first, so the shop lies over it and closing uncovers it.
    pm->popup_index = 18;
    pm->Popup_Push();
    scene.engine().StepFrames(20);
    pm->popup_index = kShop;
    pm->Popup_Push();
    ASSERT_TRUE(scene.engine().StepUntil([pm] { return pm->FrontmostAtRest() && pm->popup_stack.back() == kShop; }, 120));
    // Hidden by hand, so it must be the shop's closing that brings the banner back.
    AdManager::Instance()->ShowBanner(false);
    // Added straight to the record, which updates no label; the result popup can show it just by
    // reading the gold anew when the shop closes.
    gm.m_GameData.MyGold += 500;
    pm->GetPopup<ShopPop>(kShop)->BackButtonClick();
    ASSERT_TRUE(scene.engine().StepUntil([pm] { return !pm->isPopupAlive(kShop); }, 120));
    EXPECT_TRUE(gm.resumechk);
    EXPECT_TRUE(AdManager::Instance()->isBannerShown) << "the stage's banner is back";
    auto* result = pm->GetPopup<GameResultPop>(18);
    ASSERT_NE(result->_MoneyBarLabel, nullptr);
    EXPECT_EQ(result->_MoneyBarLabel->text(), std::to_string(gm.m_GameData.MyGold));
}

// The stamina placeholder opens, does nothing, and closes by its back key.
TEST(SteminaPop, APlaceholderThatCloses) {
    MapTestScene map;
    // A snapshot of the whole stored record, so a change to any field in it would be noticed, not
    // just one to gold or boosters.
    const nlohmann::ordered_json before = map.gm().m_GameData.StoreJson();
    map.popups().popup_index = 7;
    map.popups().Popup_Push();
    ASSERT_TRUE(map.engine().StepUntil([&map] { return map.popups().FrontmostAtRest() && map.Frontmost() == 7; }, 120));
    auto* pop = map.popups().GetPopup<SteminaPop>(7);
    pop->OnClickAdShow();
    pop->BackButtonClick();
    EXPECT_TRUE(map.Settle());
    EXPECT_FALSE(map.popups().isPopupAlive(7));
    EXPECT_EQ(map.gm().m_GameData.StoreJson(), before);
}

} // namespace
