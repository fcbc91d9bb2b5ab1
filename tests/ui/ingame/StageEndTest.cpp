/*
 * Plays the ways a stage can end through the result (18), continue (4), game over (14) and pause
 * (17) popups. EndScene supplies a settled board, an empty popup stack and the map's stage list;
 * each test then writes scores, gold and counters before it pushes, because the popups read them
 * on opening. Results are checked in the player data in memory and in the stored prefs, which have
 * to agree. Ad outcomes are fixed before the scene is built, and an ad lasts one second.
 */
#include "board/MatchManager.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "services/AdManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "stages/Stage.h"
#include "support/BoardTestScene.h"
#include "support/ScopedSettings.h"
#include "ui/ingame/GameContinuePop.h"
#include "ui/ingame/GameResultPop.h"
#include "ui/ingame/PausePop.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/StarRewardBox.h"
#include "ui/meta/worldmap/UI_GoldBoxBanner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using Ads = testsupport::ScopedAds;

// A stage on screen (its record in a data folder), with the map's stage list, nothing pushed.
struct EndScene {
    testsupport::BoardTestScene scene;
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    GameManager* gm = GameManager::Instance();
    StageItemManager* stages = nullptr;

    // stageNumber counts from 1, while the stage list's nowplaystage counts from 0; tests that
    // need both keep them one apart.
    explicit EndScene(int stageNumber = 1) {
        scene.Start(testsupport::MakeStage(testsupport::FixedRows()), stageNumber);
        scene.RunUntilSettled();
        pm->Init();
        gm->SetGameState(GAMESTATE::ThreeMatch);
        stages = engine::GameObject::Create("StageList")->AddComponent<StageItemManager>();
        // Leaves plenty of stages after the one played, so a first clear can open the next. The
        // settlement cases overwrite it to reach the end of the map.
        stages->MaxStage = 100;
    }
    MatchManager& match() const { return scene.mgr(); }
    void Push(int index) {
        pm->popup_index = index;
        pm->Popup_Push();
        // Outlasts the push delay, so the popup has opened and done its opening work when Push
        // returns.
        Seconds(0.3f);
    }
    void Seconds(float s) { scene.engine().StepFrames(static_cast<int>(s * 60 + 0.5f)); }
    // Gives -1 for an empty stack, which the continue cases use as their expected value when no
    // popup is left.
    int Front() const { return pm->popup_stack.empty() ? -1 : pm->popup_stack.back(); }
};

// An empty Ref counts as not shown, so a popup part that isn't set can be asked about without a
// crash.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

// ---- the settlement -----------------------------------------------------------------------------

struct SettleCase {
    const char* name;
    // The record before.
    int bestStars, bestScore, gold, stars, rewardStars;
    int cleared;   // TotalnowStage: stages cleared so far
    int played;    // nowplaystage: the stage played, its number minus 1
    int maxStage;  // stages on the map
    bool rated;    // the rate prompt was answered once
    // This play (star scores 2500 and 4000).
    int score;
    // The record after.
    int goldAfter, starsAfter, rewardStarsAfter, bestStarsAfter, bestScoreAfter;
    // Goes up by one on the first clear of the newest stage if the map has another: 2 cleared and
    // index 2 played store 3. With 9 cleared on a map of 10 it stays 9.
    int storedStage; // "CurrentStage" in the store afterwards
    // starChange marks a replay that raised the stars of a stage cleared before; a first clear
    // leaves it false.
    bool starChange, ratePrompt;
};

class Settlement : public ::testing::TestWithParam<SettleCase> {};

TEST_P(Settlement, OneResultWritesTheWholeRecord) {
    const SettleCase& c = GetParam();
    EndScene s(c.played + 1);
    TableDataManager::Instance()->m_GoldBoxStage = {{0, 4, 100}}; // stage 4 carries 100 gold
    GameData& data = s.gm->m_GameData;
    SSD before;
    before.BestStartCnt = c.bestStars;
    before.BestScore = c.bestScore;
    // Records are filed under the stage number, so the zero-based index gets its one back here and
    // in the reads below.
    data.SSD_Save(c.played + 1, before);
    data.MyGold = c.gold;
    data.MyStar = c.stars;
    data.MyRewardStar = c.rewardStars;
    // The starting amounts go into the store as well as into memory, so that a case that earns
    // nothing still finds the right values in both.
    SecurityPlayerPrefs::SetInt("MyGold", c.gold);
    SecurityPlayerPrefs::SetInt("MyStar", c.stars);
    SecurityPlayerPrefs::SetInt("MyRewardStar", c.rewardStars);
    data.RateRecodeChk = c.rated;
    s.stages->TotalnowStage = s.stages->CurrentStage = c.cleared;
    SecurityPlayerPrefs::SetInt("CurrentStage", c.cleared);
    s.stages->nowplaystage = c.played;
    // Equal values mean the newest stage is being played: with 3 cleared, index 3 is stage 4. A
    // smaller index is a replay.
    s.stages->nextplaychk = c.played == c.cleared;
    s.stages->MaxStage = c.maxStage;
    // A score reaching 2500 earns the second star and one reaching 4000 the third. They must be in
    // place before the push, because the opening popup grades the score.
    s.match().m_CSD->scoreStar2 = 2500;
    s.match().m_CSD->scoreStar3 = 4000;
    s.match().GameScore = c.score;

    // Opening the result popup does the whole settlement; no button is pressed.
    s.Push(18);

    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", -1), c.goldAfter);
    EXPECT_EQ(data.MyGold, c.goldAfter);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyStar", -1), c.starsAfter);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyRewardStar", -1), c.rewardStarsAfter);
    const SSD after = data.SSD_GetData(c.played + 1);
    EXPECT_EQ(after.BestStartCnt, c.bestStarsAfter);
    EXPECT_EQ(after.BestScore, c.bestScoreAfter);
    EXPECT_EQ(data.GetBestStarCount(c.played + 1), c.bestStarsAfter);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("CurrentStage", -1), c.storedStage);
    EXPECT_EQ(s.stages->stagestarchange, c.starChange);
    // The rate prompt may still be in its push delay and not yet active, so being on top of the
    // stack counts too.
    EXPECT_EQ(s.pm->isPopupAlive(8) || s.pm->popup_stack.back() == 8, c.ratePrompt);
    EXPECT_EQ(s.gm->m_ratepopchk, c.ratePrompt);
}

// The first, second and third star pay 10, 20 and 30 gold, and stars earned earlier pay nothing. A
// first clear at 3000 adds 10 + 20, so 100 becomes 130; a replay from two to three stars adds 30,
// so 50 becomes 80; three new stars add 60. In the gold box row the box's 100 joins the first
// star's 10. The rate rows beat the old score of 900 but earn no new star, so their gold stays 0.
const SettleCase kSettleCases[] = {
    // First clear at 2 stars: gold of rows 7 and 8, two stars, the next stage opens.
    {"FirstClearTwoStars", 0, 0, 100, 5, 3, 0, 0, 100, false, 3000, 130, 7, 5, 2, 3000, 1, false, false},
    // Replay of a 2-star stage at 3 stars: row 9 only, one star, the map's star changes.
    {"ReplayThreeStars", 2, 3000, 50, 10, 4, 5, 0, 100, false, 4000, 80, 11, 5, 3, 4000, 5, true, false},
    // A worse replay changes nothing; the bests stay.
    {"WorseReplay", 3, 5000, 50, 10, 4, 5, 0, 100, false, 1000, 50, 10, 4, 3, 5000, 5, false, false},
    // A score equal to the third star's earns it.
    {"EqualToThirdStar", 0, 0, 0, 0, 0, 2, 2, 100, false, 4000, 60, 3, 3, 3, 4000, 3, false, false},
    // The first clear of the newest stage pays its gold box with the star gold; a replay of an
    // older stage while the newest carries a box pays none.
    {"FirstClearOfAGoldBoxStage", 0, 0, 0, 0, 0, 3, 3, 100, false, 1000, 110, 1, 1, 1, 1000, 4, false, false},
    {"ReplayUnderAGoldBoxStage", 0, 0, 0, 0, 0, 3, 1, 100, false, 1000, 10, 1, 1, 1, 1000, 3, true, false},
    // The last stage of the map opens nothing further.
    {"LastStageOfTheMap", 0, 0, 0, 0, 0, 9, 9, 10, false, 1000, 10, 1, 1, 1, 1000, 9, false, false},
    // The rate prompt at 24 cleared stages, once answered never again, and not at 23.
    {"RatePromptAt24", 1, 900, 0, 0, 0, 24, 3, 100, false, 1000, 0, 0, 0, 1, 1000, 24, false, true},
    {"RateAnswered", 1, 900, 0, 0, 0, 24, 3, 100, true, 1000, 0, 0, 0, 1, 1000, 24, false, false},
    {"NoRatePromptAt23", 1, 900, 0, 0, 0, 23, 3, 100, false, 1000, 0, 0, 0, 1, 1000, 23, false, false},
};

INSTANTIATE_TEST_SUITE_P(Result, Settlement, ::testing::ValuesIn(kSettleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameResultPopTest, TheNewestStagesGoldBoxOpensOnceAndASkipOpensItAtOnce) {
    EndScene s(4);
    TableDataManager::Instance()->m_GoldBoxStage = {{0, 4, 300}};
    // Three stages cleared and index 3 in play make stage 4 the newest stage, the one that carries
    // the box.
    s.stages->TotalnowStage = s.stages->CurrentStage = s.stages->nowplaystage = 3;
    s.stages->nextplaychk = true;
    s.match().GameScore = 0;
    const int gold = s.gm->m_GameData.MyGold;
    s.Push(18);
    auto* r = s.pm->GetPopup<GameResultPop>(18);
    UI_GoldBoxBanner* banner = r->_GoldBoxBanner.Get();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_TRUE(Shown(banner->ClosedGoldBox));
    EXPECT_FALSE(Shown(banner->OpendGoldBox));
    // totalrewardgold holds the star gold without the box, so the box's 300 is added separately.
    const int paid = gold + 300 + r->totalrewardgold;
    EXPECT_EQ(s.gm->m_GameData.MyGold, paid);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", -1), paid);
    EXPECT_EQ(r->_MoneyBarLabel->text(), std::to_string(paid));
    // The map receives the zero-based index, so stage 4 is noted as 3, in memory and in the store.
    EXPECT_EQ(s.stages->MapGoldBoxStage, 3) << "its opening waits on the map";
    EXPECT_EQ(SecurityPlayerPrefs::GetInt(StageItemManager::MapGoldBoxKey, -1), 3);
    r->BgClickEvent();
    s.Seconds(0.1f);
    EXPECT_FALSE(Shown(banner->ClosedGoldBox)) << "the skip opens the box at once";
    EXPECT_TRUE(Shown(banner->OpendGoldBox));

    // A retry of the same stage cleared again: the box went with its gold.
    s.pm->Popup_Pop();
    s.Push(18);
    EXPECT_FALSE(banner->gameObject().activeSelf());
    // totalrewardgold is read after the second opening, so it covers that clear alone. Another 300
    // for the box would break the sum.
    EXPECT_EQ(s.gm->m_GameData.MyGold, paid + r->totalrewardgold);
}

TEST(GameResultPopTest, OffersPayOnceAndOnlyAfterStarGold) {
    Ads ads(true);
    EndScene s;
    s.match().m_CSD->scoreStar2 = 2500;
    s.match().m_CSD->scoreStar3 = 4000;
    s.match().GameScore = 3000;
    s.Push(18);
    auto* r = s.pm->GetPopup<GameResultPop>(18);
    // Read after the popup has opened, so the star gold is already included and what follows is
    // due to the offers alone.
    const int gold = s.gm->m_GameData.MyGold;
    r->OnAdditionalCoinButtonClick();
    r->OnAdditionalCoinButtonClick(); // covered now
    EXPECT_EQ(s.gm->m_GameData.MyGold, gold + r->AddFreeCoin_10);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", -1), gold + r->AddFreeCoin_10);
    r->OnAdditionalADCoinButtonClick();
    // Runs past the one-second ad, so its reward has been paid.
    s.Seconds(1.2f);
    EXPECT_EQ(s.gm->m_GameData.MyGold, gold + r->AddFreeCoin_10 + r->AddFreeCoin_100);
    // The money bar counts up to its new value over time; it is compared once it has had two
    // seconds to arrive.
    s.Seconds(2);
    EXPECT_EQ(r->_MoneyBarLabel->text(), std::to_string(s.gm->m_GameData.MyGold)) << "the bar ends on the stored gold";

    // A replay that earns no new star keeps both coin offers covered.
    SSD best;
    // With three stars on record, the same score of 3000 can't earn a new one, which is what keeps
    // the offers covered.
    best.BestStartCnt = 3;
    s.gm->m_GameData.SSD_Save(1, best);
    s.pm->Popup_Pop();
    s.Push(18);
    EXPECT_TRUE(Shown(r->AdCoverObj));
    EXPECT_TRUE(Shown(r->AdCoverObj_100));
    const int before = s.gm->m_GameData.MyGold;
    r->OnAdditionalCoinButtonClick();
    EXPECT_EQ(s.gm->m_GameData.MyGold, before);
}

TEST(GameResultPopTest, ASkipShowsTheEndAtOnceAndTheFoodTruckGoldIsCredited) {
    EndScene s;
    s.match().m_CSD->scoreStar2 = 2500;
    s.match().m_CSD->scoreStar3 = 4000;
    // 4500 passes both star scores, so the clear earns all three stars and their 10 + 20 + 30 = 60
    // gold.
    s.match().GameScore = 4500;
    s.Push(18);
    auto* r = s.pm->GetPopup<GameResultPop>(18);
    r->truckgrade = 3;
    const int gold = s.gm->m_GameData.MyGold;
    // The truck's gold-plus shows "+N" on the result: the same N reaches the player's gold.
    r->truckgoldplusani();
    s.Seconds(1);
    EXPECT_GT(r->totalrewardgold, 60);
    // The 60 for the stars was already in the gold noted before the truck ran, so only the part of
    // totalrewardgold above 60 is new.
    EXPECT_EQ(s.gm->m_GameData.MyGold, gold + r->totalrewardgold - 60);
    r->BgClickEvent();
    EXPECT_TRUE(r->resultskipchk);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(r->m_resultstar[i])) << i;
    EXPECT_EQ(r->rewardgold->text(), "+" + std::to_string(r->totalrewardgold));
    // Taken after the skip. Neither the second tap nor another run of the truck's gold may change
    // it, so the bonus is credited once.
    const int after = s.gm->m_GameData.MyGold;
    r->BgClickEvent(); // a second tap does nothing
    r->truckgoldplusani();
    s.Seconds(1);
    EXPECT_EQ(s.gm->m_GameData.MyGold, after);
}

// The star box opens the star reward prizes once enough reward stars are in; the special box
// opens them for a watched ad, keeps the stars and starts its cool-down when they are taken.
TEST(GameResultPopTest, TheStarBoxAndTheSpecialBoxOpenTheStarRewardPrizes) {
    Ads ads(true);
    EndScene s;
    s.Push(18);
    auto* r = s.pm->GetPopup<GameResultPop>(18);
    GameData& d = s.gm->m_GameData;
    engine::GameObject* prizes = s.pm->popup_list[44].Get();
    ASSERT_NE(prizes, nullptr);
    // The number of stars needed depends on how many prizes were taken, so it is looked up with
    // the player's current index.
    const int need = TableDataManager::Instance()->StarRewardAt(d.MyRewardStarIndex).value;

    d.MyRewardStar = need - 1;
    r->OnClickStarReward();
    EXPECT_FALSE(prizes->activeSelf()) << "too few reward stars";
    d.MyRewardStar = need;
    r->OnClickStarReward();
    EXPECT_TRUE(prizes->activeSelf());
    // Closed by hand, so that the next check sees the ad open the prizes and not the star box
    // before it.
    prizes->SetActive(false);

    const int index = d.MyRewardStarIndex;
    // Calls the ad's callback directly with a watched result, without playing an ad.
    r->EndAdSpecialCallback(true);
    ASSERT_TRUE(prizes->activeSelf()) << "the ad's prizes";
    StarRewardBox* special = r->specialBox.Get();
    special->OnClickOpenBox();
    // Gives the opening of the box time to play. The cool-down must still be unset, because it
    // starts when the prizes are taken.
    s.Seconds(2);
    EXPECT_EQ(SecurityPlayerPrefs::GetString("SPECIALREWARDTIME", ""), "") << "no cool-down before the prizes are taken";
    special->GetADReward();
    EXPECT_EQ(d.MyRewardStar, need) << "the ad's prizes cost no stars";
    // The index stays as well, so the ad's prizes don't move the player on to the next star goal.
    EXPECT_EQ(d.MyRewardStarIndex, index);
    EXPECT_NE(SecurityPlayerPrefs::GetString("SPECIALREWARDTIME", ""), "");
}

TEST(GameResultPopTest, SpecialRewardCoolDownText) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // 7145 s is 3600 + 59 * 60 + 5, so 01:59:05. Each part is padded to two digits, and hours are
    // shown even when they are zero.
    for (const Case& c : {Case{7145, "01:59:05"}, Case{2 * 3600 + 5 * 60 + 9, "02:05:09"}, Case{59, "00:00:59"}})
        EXPECT_EQ(GameResultPop::RemainTimeText(c.seconds), c.text) << c.seconds;
}

// ---- continues ----------------------------------------------------------------------------------

struct ContinueCase {
    const char* name;
    // failCnt is the number of this fail in the stage and picks the price; type is the index of
    // the picture in continuelist.
    int stage, failCnt, type;
    bool adReady, adWatched;
    int gold;
    // What the popup shows.
    const char* button; // "free", "ads", "gold"
    int price;
    // 47 stands for the text about the bomb and 44 for the one about moves; the test looks for
    // that word in the label.
    int infoText;
    // After the press.
    int goldAfter;
    bool applied;   // the continue's moves were added
    int front;      // the frontmost popup afterwards
};

class Continue : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(Continue, OfferAndPress) {
    const ContinueCase& c = GetParam();
    Ads ads(c.adReady, c.adWatched);
    EndScene s(c.stage);
    s.gm->m_GameData.MyGold = c.gold;
    // Starts from no moves left, so the five or more that a continue adds are plain to see.
    s.match().m_CSD->limit_Move = 0;
    auto* cont = s.pm->GetPopup<GameContinuePop>(4);
    // Type and fail count are written before the push, because the popup picks its button, price
    // and text as it opens.
    cont->continueType = c.type;
    cont->failCnt = c.failCnt;
    s.Push(4);
    ASSERT_TRUE(s.pm->isPopupAlive(4));
    const std::string shown = Shown(cont->continueFree) ? "free" : Shown(cont->continueAds) ? "ads"
                              : Shown(cont->continueGold) ? "gold" : "none";
    EXPECT_EQ(shown, c.button);
    if (c.price > 0) EXPECT_EQ(cont->continueGold_Price->text(), std::to_string(c.price));
    EXPECT_TRUE(Shown(cont->continuelist[c.type]));
    EXPECT_NE(cont->infotxt->text().find(c.infoText == 47 ? "bomb" : "moves"), std::string::npos) << cont->infotxt->text();

    cont->Click_Continue();
    cont->Click_Continue(); // a second press while the first is under way does nothing
    // Covers the one-second ad, the close of the popup and, when gold is short, the opening of the
    // shop.
    s.Seconds(2);
    EXPECT_EQ(s.gm->m_GameData.MyGold, c.goldAfter);
    EXPECT_EQ(s.match().m_CSD->limit_Move >= 5, c.applied);
    EXPECT_EQ(s.Front(), c.front);
    EXPECT_FALSE(s.gm->gamecontinuefree) << "no continue is left owed to the next ad";
    EXPECT_FALSE(s.pm->isPopupAlive(33)) << "no notice of a missing ad";
    // A cancelled ad leaves the popup in front, so its press lock has to be released, or the
    // player could neither retry nor pay.
    if (!c.applied && c.front == 4) EXPECT_TRUE(cont->onclick) << "the offer can be taken again";
}

// Stage 20 still continues for free. From 21 on, the first fail offers an ad, or costs 300 gold if
// none is ready, and later fails cost gold even with an ad ready: 500 for the second, 700 from the
// third on. So 1000 gold becomes 700, 500 or 300. With 100 gold against 500 nothing is taken and
// the shop, 2, opens.
const ContinueCase kContinueCases[] = {
    {"FreeUpToStage20", 20, 1, 0, true, true, 0, "free", 0, 44, 0, true, -1},
    {"Stage21FirstWithAd", 21, 1, 0, true, true, 0, "ads", 0, 44, 0, true, -1},
    {"Stage21FirstNoAdPaysGold", 21, 1, 0, false, true, 1000, "gold", 300, 44, 700, true, -1},
    {"SecondContinuePrice", 21, 2, 1, true, true, 1000, "gold", 500, 44, 500, true, -1},
    {"ThirdAndLaterPrice", 21, 4, 2, true, true, 1000, "gold", 700, 44, 300, true, -1},
    {"ShortageOpensTheShop", 21, 2, 1, false, true, 100, "gold", 500, 44, 100, false, 2},
    {"CancelledAdGrantsNothing", 21, 1, 0, true, false, 0, "ads", 0, 44, 0, false, 4},
    {"TimeBomb", 5, 1, 5, false, true, 0, "free", 0, 47, 0, true, -1},
};

INSTANTIATE_TEST_SUITE_P(StageFail, Continue, ::testing::ValuesIn(kContinueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameContinuePopTest, ACancelledAdLeavesNoContinueForTheNextAd) {
    // The ad is available but ends unwatched, so the first press must leave nothing behind.
    Ads ads(true, false);
    EndScene s(21);
    s.match().m_CSD->limit_Move = 0;
    auto* cont = s.pm->GetPopup<GameContinuePop>(4);
    cont->continueType = 0;
    cont->failCnt = 1;
    s.Push(4);
    cont->Click_Continue();
    s.Seconds(1.5f);
    // The next rewarded ad, for anything else, neither closes the popup nor grants moves.
    nlohmann::json j = engine::Settings::All();
    // Changes the outcome of later ads while the scene keeps running, so the popup under test
    // stays the same one.
    j["ads"]["watched"] = true;
    engine::Settings::Set(j);
    // Shown without callbacks, so nothing should follow from it; moves added here could only come
    // from the cancelled continue.
    AdManager::Instance()->Ad_Show(nullptr, nullptr, FB_EVENT_NAME::NONE, FB_EVENT_PARAM_NAME::NONE, "other");
    s.Seconds(1.5f);
    EXPECT_TRUE(s.pm->isPopupAlive(4));
    EXPECT_EQ(s.match().m_CSD->limit_Move, 0);
    // The button works again: this time the ad is watched and the continue applied.
    cont->Click_Continue();
    s.Seconds(2);
    EXPECT_FALSE(s.pm->isPopupAlive(4));
    EXPECT_GE(s.match().m_CSD->limit_Move, 5);
}

TEST(GameContinuePopTest, DecliningOpensGameOverWhoseBackKeyLeavesToTheMap) {
    EndScene s(3);
    s.Push(4);
    // Back on the continue popup declines it, and the game over popup takes its place in front.
    s.pm->GetPopup<GameContinuePop>(4)->BackButtonClick();
    s.Seconds(0.3f);
    EXPECT_EQ(s.Front(), 14);
    s.pm->popup_list[14]->GetComponent<BackClickPop>()->BackButtonClick();
    s.Seconds(0.6f);
    EXPECT_TRUE(s.pm->popup_stack.empty());
    EXPECT_EQ(s.gm->GetGameState(), GAMESTATE::WorldMap);
    // The map is told that the stage was quit, and nextplaychk is false because it was not
    // cleared.
    EXPECT_TRUE(s.gm->playquitchk);
    EXPECT_FALSE(s.stages->nextplaychk);
}

// ---- pause --------------------------------------------------------------------------------------

TEST(PausePopTest, SoundSwitchesAreStoredAndMusicWaitsForItsFade) {
    EndScene s;
    // Memory and store both start switched on, so each press below has a known direction.
    s.gm->m_GameData.Effect_Snd = s.gm->m_GameData.Bg_Snd = true;
    SecurityPlayerPrefs::SetBool("isEffect", true);
    SecurityPlayerPrefs::SetBool("isBGM", true);
    s.Push(17);
    auto* pause = s.pm->GetPopup<PausePop>(17);
    SoundManager* sound = SoundManager::Instance();
    pause->EffectSoundSetting();
    // The default passed is the opposite of the expected value, here and in the reads below, so a
    // missing key can't pass as a stored switch.
    EXPECT_FALSE(SecurityPlayerPrefs::GetBool("isEffect", true));
    EXPECT_FALSE(sound->isEffect);
    EXPECT_EQ(pause->effect_off->sprite(), "icon_sound_off");
    pause->EffectSoundSetting();
    EXPECT_TRUE(SecurityPlayerPrefs::GetBool("isEffect", false));
    EXPECT_EQ(pause->effect_off->sprite(), "icon_sound");

    pause->BGSoundSetting();
    EXPECT_FALSE(SecurityPlayerPrefs::GetBool("isBGM", true));
    EXPECT_FALSE(sound->isBGM);
    EXPECT_EQ(pause->bgsound_off->sprite(), "icon_bgm_off");
    // Set by hand to stand for a running fade. The music must stay off after the press, and the
    // same press works once the flag is cleared.
    sound->isFading = true;
    pause->BGSoundSetting(); // ignored while the music fades
    EXPECT_FALSE(SecurityPlayerPrefs::GetBool("isBGM", true));
    sound->isFading = false;
    pause->BGSoundSetting();
    EXPECT_TRUE(SecurityPlayerPrefs::GetBool("isBGM", false));
    EXPECT_TRUE(sound->isBGM);
    // The popup shows the stored switches when it opens again.
    pause->EffectSoundSetting();
    s.pm->Popup_Pop();
    // The effects were switched off and the music left on before the close, so the two icons must
    // now differ.
    s.Push(17);
    EXPECT_EQ(pause->effect_off->sprite(), "icon_sound_off");
    EXPECT_EQ(pause->bgsound_off->sprite(), "icon_bgm");
}

TEST(PausePopTest, RestartCountsAFailWithFiveMovesLeftOrFewer) {
    // 5 and 6 lie on either side of the limit. Both runs raise TotalFailCnt, while only the one
    // with 5 moves left raises FailCount.
    for (const int moves : {5, 6}) {
        EndScene s;
        s.match().m_CSD->limit_Move = moves;
        s.Push(17);
        s.pm->GetPopup<PausePop>(17)->moveToGameinfo();
        // The press sets the flag and starts the close. The restart comes when the close has
        // ended, which is why the flag is checked again after the wait.
        EXPECT_TRUE(s.gm->m_replaychk);
        EXPECT_EQ(s.gm->m_GameData.SSD_GetData(1).FailCount, moves <= 5 ? 1 : 0) << moves;
        EXPECT_EQ(s.gm->m_GameData.SSD_GetData(1).TotalFailCnt, 1) << "the not-cleared end is counted";
        s.Seconds(0.6f);
        EXPECT_EQ(s.Front(), 6) << "the restarted stage opens with its goals";
        EXPECT_FALSE(s.gm->m_replaychk) << "the close restarted the stage";
        // The expected 25 is the stage's own limit and not the 5 or 6 written above, so the stage
        // data was loaded again.
        EXPECT_EQ(s.match().m_CSD->limit_Move, 25) << "stage 1 afresh, " << moves;
    }
}

TEST(PausePopTest, QuitLeavesToTheMapWithItsFlags) {
    for (const bool newClear : {false, true}) {
        EndScene s;
        // Decides which of two flags the quit sets: playExitchk after a new clear, playquitchk
        // otherwise, so exactly one of them is set in either run.
        s.gm->newstageclear = newClear;
        s.stages->nextplaychk = true;
        // Stored as false, and read back with true as the default, so the check after the quit
        // fails if the key is changed or removed.
        SecurityPlayerPrefs::SetBool("GamePalyFirst", false);
        s.Push(17);
        s.pm->GetPopup<PausePop>(17)->QuitClick();
        EXPECT_FALSE(SecurityPlayerPrefs::GetBool("GamePalyFirst", true));
        EXPECT_EQ(s.gm->playquitchk, !newClear);
        EXPECT_EQ(s.stages->playExitchk, newClear);
        // The flags are set at the press, but the map is reached after the popup has closed.
        s.Seconds(0.6f);
        EXPECT_EQ(s.gm->GetGameState(), GAMESTATE::WorldMap) << newClear;
    }
}

} // namespace
