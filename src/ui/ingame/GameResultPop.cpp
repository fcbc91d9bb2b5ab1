/*
 * Settles a cleared stage, then plays the result as a show over numbers that are already booked.
 * Awake must have built the widgets before Init runs; Init rates the score, writes the record,
 * pays the star gold and saves before the first star appears. The stars then come one at a time,
 * with nowcnt as the number shown and addgold as the gold to count in next. resultskipchk turns
 * true on a tap or at the show's own end, and most steps test it. Gold from the truck and the coin
 * offers comes after that save, so Credit saves it as it is paid.
 */
#include "ui/ingame/GameResultPop.h"

#include "board/MatchManager.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "shell/TimeManager.h"
#include "stages/Stage.h"
#include "ui/ingame/EndIcons.h"
#include "ui/ingame/GoldPlueAni.h"
#include "ui/ingame/Parent_Pop.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/ResultStarAni.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/StarRewardBox.h"
#include "ui/meta/worldmap/UI_GoldBoxBanner.h"

#include <algorithm>
#include <chrono>

namespace {
using engine::Color;
using engine::GameObject;

GameManager* GM() { return GameManager::Instance(); }
StageItemManager* Stages() { return StageItemManager::Instance(); }
int Totalnow() { return StageItemManager::Totalnow(); }
SoundManager* Speaker() { return SoundManager::Instance(); }

// A reference without an object is passed over, so callers need not test whether the widget
// exists.
void Show(const engine::Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
// A missing object counts as not shown, so an offer without a cover would count as open.
bool Shown(const engine::Ref<GameObject>& go) { return go && go->activeSelf(); }

std::string Plus(int gold) { return "+" + std::to_string(gold); }

// Reward stars a step of the star reward box needs; 0 when the table has no such step.
int StarRewardThreshold(int index) { return TableDataManager::Instance()->StarRewardAt(index).value; }

// The star gold of slot 1..3 (the price table's rows 7, 8, 9).
int StarGold(int slot) { return PopupTexts::BuyPriceAt(6 + slot); }

// Holds the moment the cool-down ends, not the moment it began, as a date text. No stored text
// means that the special reward is open.
constexpr const char* kSpecialKey = "SPECIALREWARDTIME";
constexpr auto kSpecialCoolDown = std::chrono::hours(3);
} // namespace

// ---- the popup's objects ----------------------------------------------------------------------

void GameResultPop::Awake() {
    EndIcons::Register();
    engine::Transform& window = PopupWidgets::Window(gameObject());
    // Every callback made here holds this Ref and asks it for the popup again when it fires, so a
    // late event finds null instead of a popup that is gone.
    engine::Ref<GameResultPop> self(this);
    // A tap anywhere on the window that no button takes skips the result.
    GameObject* bg = PopupWidgets::AddButton(window, "BgClickEvent", PopupSprites::White, "", {0, 0}, {500, 760}, 0,
                                             [self] {
                                                 if (GameResultPop* p = self.Get()) p->BgClickEvent();
                                             });
    // Alpha 0 makes the sprite invisible while its object stays active, so the button has an area
    // to tap but nothing to see.
    bg->GetComponent<engine::UISprite>()->SetColor(Color(1, 1, 1, 0));
    bg->GetComponent<engine::UISprite>()->sliced = false;
    titletxt = PopupWidgets::AddFrame(window, {500, 720}, 1, "");

    // The gold bar over the frame.
    PopupWidgets::AddSprite(window, "MoneyBar", PopupSprites::TopBar, {130, 418}, {200, 48}, 2, true);
    PopupWidgets::AddSprite(window, "MoneyIcon", EndIcons::Coin, {42, 418}, {44, 44}, 3);
    _MoneyBarLabel = PopupWidgets::AddLabel(window, "_MoneyBarLabel", "0", {142, 418}, 26, 4);

    // The stars, each with its clip: it lands from large and calls its events on the way.
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x -130, 0 and 130; the middle one is 30 higher and 20 larger than its
        // neighbours. The burst, the flying star and the gold below reuse the same x.
        const float x = (i - 1) * 130.0f;
        const float y = i == 1 ? 250.0f : 220.0f;
        const float size = i == 1 ? 130.0f : 110.0f;
        PopupWidgets::AddSprite(window, "StarSlot" + std::to_string(i), PopupSprites::StarOff, {x, y}, {size, size}, 2);
        engine::UISprite* star =
            PopupWidgets::AddSprite(window, "m_resultstar" + std::to_string(i), PopupSprites::StarOn, {x, y},
                                    {size, size}, 3);
        GameObject& so = star->gameObject();
        auto* ani = so.AddComponent<engine::Animator>();
        engine::Ref<GameObject> sref(&so);
        engine::AnimatorState show;
        show.name = "Show";
        show.length = kStarClipSeconds;
        // The events pace the show within one star's clip: first the effect at 0.15 s, then the
        // gold at 0.2 s, and the call for the next star only when the clip is over.
        show.events = {{0.15f, "starEffect", 0}, {0.2f, "GoldPlusAni", 0}, {kStarClipSeconds, "NextSartAni", 0}};
        // The scale falls from 2.2 to 0.8 in the first 0.35 s and then settles at 1 by 0.65 s. At
        // 0.175 s it is 1.5, at 0.5 s it is 0.9. The two halves meet at 0.8, so there is no jump.
        show.onUpdate = [sref](float t) {
            const float s = t < 0.35f ? 2.2f - 1.4f * (t / 0.35f) : 0.8f + 0.2f * std::min(1.0f, (t - 0.35f) / 0.3f);
            if (GameObject* g = sref.Get()) g->transform().SetLocalScale({s, s, 1});
        };
        ani->AddState(show);
        // The leading colons pick the component type; inside this class the plain name
        // ResultStarAni means the member routine. The back link gives the component its way to
        // this popup.
        so.AddComponent<::ResultStarAni>()->m_gameresultpop = self;
        so.SetActive(false);
        m_resultstar.emplace_back(&so);

        engine::UISprite* burst = PopupWidgets::AddSprite(window, "effectstar" + std::to_string(i),
                                                          PopupSprites::Sparkle, {x, y}, {size * 1.6f, size * 1.6f}, 4);
        burst->gameObject().SetActive(false);
        effectstar.emplace_back(&burst->gameObject());

        engine::UISprite* fly = PopupWidgets::AddSprite(window, "m_ResultRewardStar" + std::to_string(i),
                                                        PopupSprites::StarOn, {x, y}, {40, 40}, 9);
        fly->gameObject().SetActive(false);
        m_ResultRewardStar.emplace_back(&fly->gameObject());

        // The gold under the slot.
        GameObject* slot = GameObject::Create("rewardgoldlist" + std::to_string(i), &window);
        slot->transform().SetLocalPosition({x, 140, 0});
        PopupWidgets::AddSprite(slot->transform(), "Icon", EndIcons::Coin, {-26, 0}, {30, 30}, 3);
        rewardgoldtxtlist.push_back(PopupWidgets::AddLabel(slot->transform(), "Amount", "0", {12, 0}, 24, 4));
        rewardgoldlist.emplace_back(slot);
    }

    myscore = PopupWidgets::AddLabel(window, "myscore", "", {-30, 80}, 32, 4);
    myscore->SetColor(Color::FromBytes(110, 60, 30));
    myscore->outlineWidth = 0;
    // The ribbon starts only 10 high because BestScoreDisplay unrolls it; its width and height are
    // set again there and in BgClickEvent.
    engine::UISprite* mark = PopupWidgets::AddSprite(window, "newscore", PopupSprites::Ribbon, {175, 68}, {130, 10}, 6, true);
    PopupWidgets::AddLabel(mark->gameObject().transform(), "Text", "NEW BEST!", {0, 2}, 18, 7);
    newscore = engine::Ref<GameObject>(&mark->gameObject());
    for (int i = 0; i < 3; ++i) {
        engine::UISprite* b = PopupWidgets::AddSprite(window, "m_newscoreeffect" + std::to_string(i),
                                                      PopupSprites::Sparkle, {125.0f + 50 * i, 68}, {60, 60}, 8);
        b->gameObject().SetActive(false);
        m_newscoreeffect.emplace_back(&b->gameObject());
    }

    // The gold earned, which grows while it counts.
    GameObject* scale = GameObject::Create("m_scaleani", &window);
    scale->transform().SetLocalPosition({0, 20, 0});
    PopupWidgets::AddSprite(scale->transform(), "Icon", EndIcons::Coin, {-70, 0}, {52, 52}, 3);
    rewardgold = PopupWidgets::AddLabel(scale->transform(), "rewardgold", "+0", {10, 0}, 35, 4,
                                        Color::FromBytes(255, 220, 60));
    m_scaleani = engine::Ref<GameObject>(scale);

    // The food truck's gold-plus.
    engine::UISprite* truck = PopupWidgets::AddSprite(window, "truckgoldani", EndIcons::Coin, {170, 20}, {60, 60}, 6);
    PopupWidgets::AddLabel(truck->gameObject().transform(), "Text", "+", {0, 2}, 30, 7);
    {
        auto* ani = truck->gameObject().AddComponent<engine::Animator>();
        engine::AnimatorState plus;
        plus.name = "GoldPlus";
        plus.length = 0.6f;
        plus.events = {{0.6f, "truckgoldplusaniend", 0}};
        // The one event sits at the very end of the clip, so the truck gold is settled only after
        // the coin has been on screen for 0.6 s.
        ani->AddState(plus);
        truck->gameObject().AddComponent<GoldPlueAni>()->m_gameresultpop = self;
    }
    truck->gameObject().SetActive(false);
    truckgoldani = engine::Ref<GameObject>(&truck->gameObject());

    // The star reward box: collected reward stars over the next step's need.
    GameObject* box = PopupWidgets::AddButton(window, "OnClickStarReward", PopupSprites::ButtonOrange, "", {-150, -75},
                                              {150, 72}, 5, [self] {
                                                  if (GameResultPop* p = self.Get()) p->OnClickStarReward();
                                              });
    PopupWidgets::AddSprite(box->transform(), "Star", PopupSprites::StarOn, {-40, 2}, {44, 44}, 6);
    _StarRewardLabel = PopupWidgets::AddLabel(box->transform(), "Count", "0/0", {18, 2}, 24, 7);
    _StarRewardBox = engine::Ref<GameObject>(box);
    starBox = engine::Ref<StarRewardBox>(box->AddComponent<StarRewardBox>());
    // The button doubles as the target of the flying stars: CO_RewardStarAni reads its world
    // position when a flight begins.
    RewardStarEndPosObj = engine::Ref<GameObject>(box);

    // The offers: free coins, coins for an ad, the special reward; each under its cover.
    GameObject* offers = GameObject::Create("AdObj", &window);
    // Builds one offer: a button, its caption and a half transparent cover. The cover goes out
    // through the reference parameter because it is also the offer's state: the click handlers
    // test whether it is shown and turn the press away if so.
    auto offer = [&](const char* name, engine::Vec2 at, const std::string& caption, void (GameResultPop::*click)(),
                     engine::Ref<GameObject>& cover) {
        // self and click are captured by value, since the press comes long after Awake and the
        // parameters of this lambda are gone.
        GameObject* b = PopupWidgets::AddButton(offers->transform(), name, PopupSprites::ButtonBlue, "", at, {150, 72}, 5,
                                                [self, click] {
                                                    if (GameResultPop* p = self.Get()) (p->*click)();
                                                });
        PopupWidgets::AddLabel(b->transform(), "Caption", caption, {14, 2}, 26, 6);
        engine::UISprite* c = PopupWidgets::AddSprite(b->transform(), "Cover", PopupSprites::White, {0, 0}, {150, 72}, 8);
        c->SetColor(Color(0.1f, 0.1f, 0.15f, 0.55f));
        cover = engine::Ref<GameObject>(&c->gameObject());
        return b;
    };
    GameObject* free = offer("OnAdditionalCoinButtonClick", {-75, -165}, Plus(AddFreeCoin_10),
                             &GameResultPop::OnAdditionalCoinButtonClick, AdCoverObj);
    GameObject* adCoins = offer("OnAdditionalADCoinButtonClick", {85, -165}, Plus(AddFreeCoin_100),
                                &GameResultPop::OnAdditionalADCoinButtonClick, AdCoverObj_100);
    GameObject* special = offer("OnAdditionalADSpecialItemButtonClick", {150, -75}, "AD",
                                &GameResultPop::OnAdditionalADSpecialItemButtonClick, AdCoverObj_Special);
    // The special offer has a reward box component of its own, apart from starBox, so the ad mode
    // and its callback do not mix with the star reward.
    specialBox = engine::Ref<StarRewardBox>(special->AddComponent<StarRewardBox>());
    PopupWidgets::AddSprite(free->transform(), "Coin", EndIcons::Coin, {-44, 2}, {40, 40}, 7);
    PopupWidgets::AddSprite(adCoins->transform(), "Coin", EndIcons::Coin, {-50, 2}, {40, 40}, 7);
    PopupWidgets::AddLabel(adCoins->transform(), "AD", "AD", {52, -24}, 16, 7, Color::FromBytes(255, 240, 120));
    PopupWidgets::AddSprite(special->transform(), "Gift", EndIcons::Gift, {-40, 4}, {56, 56}, 7);
    _RemainTime = PopupWidgets::AddLabel(special->transform(), "_RemainTime", "", {0, -48}, 20, 9);
    AdObj = engine::Ref<GameObject>(offers);

    // The buttons.
    auto button = [&](const char* name, const char* sprite, const char* caption, float x, void (GameResultPop::*click)()) {
        // As with the offers, the member pointer is copied into the callback, which has to outlive
        // this lambda's arguments.
        PopupWidgets::AddButton(window, name, sprite, caption, {x, -268}, {140, 76}, 5, [self, click] {
            if (GameResultPop* p = self.Get()) (p->*click)();
        });
    };
    button("PlayExit", PopupSprites::ButtonBlue, "Map", -155, &GameResultPop::PlayExit);
    button("restartclick", PopupSprites::ButtonOrange, "Retry", 0, &GameResultPop::restartclick);
    button("nextlevelclick", PopupSprites::ButtonGreen, "Next", 155, &GameResultPop::nextlevelclick);
    engine::UISprite* bossIcon = PopupWidgets::AddSprite(window, "_BossButton", PopupSprites::Badge, {-205, 418}, {64, 64}, 6);
    PopupWidgets::AddLabel(bossIcon->gameObject().transform(), "Text", "BOSS", {0, 2}, 18, 7);
    _BossButton = engine::Ref<GameObject>(&bossIcon->gameObject());

    // The boss tutorial and the panel that announces it.
    engine::UISprite* block = PopupWidgets::AddSprite(window, "_BossTutoBlockPopup", PopupSprites::White, {0, 0},
                                                      {500, 720}, 20);
    block->SetColor(Color(0, 0, 0, 0.3f));
    _BossTutoBlockPopup = engine::Ref<GameObject>(&block->gameObject());
    // Depths 20 to 23 put the block and the panel above the other widgets built here, whose depths
    // end at 9.
    engine::UISprite* tuto = PopupWidgets::AddSprite(window, "_BossTutoPop", PopupSprites::Frame, {0, 0}, {400, 260}, 21, true);
    PopupWidgets::AddLabel(tuto->gameObject().transform(), "Text", "The boss is open!", {0, 60}, 30, 22);
    PopupWidgets::AddButton(tuto->gameObject().transform(), "OnClickBossTutoButton_Go", PopupSprites::ButtonGreen, "Go",
                            {-80, -60}, {130, 64}, 23, [self] {
                                if (GameResultPop* p = self.Get()) p->OnClickBossTutoButton(true);
                            });
    PopupWidgets::AddButton(tuto->gameObject().transform(), "OnClickBossTutoButton_Later", PopupSprites::ButtonBlue,
                            "Later", {80, -60}, {130, 64}, 23, [self] {
                                if (GameResultPop* p = self.Get()) p->OnClickBossTutoButton(false);
                            });
    _BossTutoPop = engine::Ref<GameObject>(&tuto->gameObject());
    // Both start hidden; Init decides about the block and OnBossOpenTutorial about the panel.
    block->gameObject().SetActive(false);
    tuto->gameObject().SetActive(false);

    // The gold box between the star box and the special reward.
    UI_GoldBoxBanner* banner = UI_GoldBoxBanner::Attach(window);
    banner->transform().SetLocalPosition({0, -75, 0});
    _GoldBoxBanner = engine::Ref<UI_GoldBoxBanner>(banner);
}

// ---- settlement -------------------------------------------------------------------------------

void GameResultPop::Init() {
    // The order matters: reset, rate, record, pay, gold box, next stage, save, show. Later steps
    // read what earlier ones leave, such as beforestarcnt in rewardachive and totalrewardgold in
    // ArmCoinCovers.
    GameManager* gm = GM();
    MatchManager* match = MatchManager::Instance();
    // Without the game manager or the board there is no score and no account to book to, so
    // nothing is reset, paid or shown.
    if (!gm || !match) {
        engine::LogError("GameResultPop: no stage to settle");
        return;
    }
    GameData& data = gm->m_GameData;
    StageItemManager* stages = Stages();
    const bool bossOpen = SecurityPlayerPrefs::GetBool("BOSSOPEN", false);
    // The block covers the window just for the clear that opens the boss, at a total of 49 with
    // BOSSOPEN still false. OnBossOpenTutorial tests the same two things and takes it away.
    Show(_BossTutoBlockPopup, !bossOpen && Totalnow() == 49);
    Show(_BossTutoPop, false);

    // The tallies and flags of the previous result have to go before anything is added:
    // rewardachive adds to totalrewardgold, and a resultskipchk left true would end the star
    // sequence before it began.
    _isGetCoin10 = _isGetCoin100 = _isClickPopupButton = resultskipchk = nextlevelclickchk = false;
    bgclickcnt = totalrewardgold = nowgold = addgold = nowcnt = rewardtruckindex = 0;
    // Only restartclick sets this again, so a result that is left by another button does not count
    // as a restart.
    gm->m_restatchk = false;

    Show(_BossButton, Totalnow() > 48);
    Show(newscore, false);
    Show(truckgoldani, false);
    if (GameObject* box = _StarRewardBox.Get()) box->transform().SetLocalScale({1, 1, 1});

    const int shownStage = stages ? stages->nowplaystage + 1 : match->m_StageIndex;
    if (titletxt) titletxt->SetText(PopupTexts::GetLocalizeText(403) + " " + std::to_string(shownStage));
    SetGoldText(nowgold);

    for (auto& s : m_resultstar) Show(s, false);
    for (auto& e : effectstar) Show(e, false);
    for (auto& e : m_newscoreeffect) Show(e, false);
    for (auto& g : rewardgoldlist) Show(g, true);

    // The stage record and the stars of this play.
    const int stage = match->m_StageIndex;
    // The old best values are kept in bestscore and beforestarcnt before the record is
    // overwritten. The whole show compares against them to tell what is new. The star count is
    // clamped to 0..3 because it is compared with slot numbers.
    SSD record = data.SSD_GetData(stage);
    bestscore = record.BestScore;
    beforestarcnt = std::clamp(record.BestStartCnt, 0, 3);
    nowscore = match->GameScore;
    // A cleared stage is worth one star whatever the score; each threshold reached adds one. With
    // thresholds of 1000 and 2000 a score of 1500 gives two stars, and exactly 2000 gives three.
    // Without stage data it stays at one.
    starcnt = 1;
    if (match->m_CSD && nowscore >= match->m_CSD->scoreStar2) starcnt += 1;
    if (match->m_CSD && nowscore >= match->m_CSD->scoreStar3) starcnt += 1;
    if (myscore) myscore->SetText(PopupTexts::GetLocalizeText(402) + " : " + std::to_string(nowscore));

    // The record only ever rises: a weaker replay keeps the old best score and stars, and the two
    // are judged apart, so a play may improve one without the other.
    record.BestScore = std::max(static_cast<int>(nowscore), bestscore);
    record.BestStartCnt = std::max(starcnt, beforestarcnt);
    data.SetBestStarCount(stage, record.BestStartCnt, false);
    data.SSD_Save(stage, record);
    bestStarCnt = record.BestStartCnt;
    if (data.MyBestScore < nowscore) gm->GPGS_LeaderBoardUpdate(0, static_cast<int>(nowscore));

    // Called before rewardachive adds the new stars, so the box first shows the old count, and the
    // flying stars then raise it one by one.
    StarRewardLabel(data.MyRewardStar);
    rewardachive();
    GoldBoxSetting();
    NextStageSetting();
    // Everything the result changes goes to the disk at once: a kill before this line keeps
    // the old record, after it the new one.
    SecurityPlayerPrefs::Save();

    if (AdObj) AdObj->SetActive(true);
    // Must follow rewardachive, since the covers depend on whether this play earned gold.
    ArmCoinCovers();
    // When the cool-down still runs, the check itself shows the cover and starts the countdown;
    // taking the cover away is left to the caller.
    if (CheckSpecialRewardCoolTime()) Show(AdCoverObj_Special, false);
    // From here on the stars are only a display. Gold and record are saved already, so leaving the
    // popup during the show loses neither.
    StartRoutine(ResultStarAni());

    // Asks for a rating at totals of 24, 50 and 99, and no longer once RateRecodeChk is set. The
    // index must be written before the push, which takes no argument.
    if (!data.RateRecodeChk && (Totalnow() == 24 || Totalnow() == 50 || Totalnow() == 99)) {
        gm->m_ratepopchk = true;
        Popup_Manager* pm = Popup_Manager::INSTANCE();
        pm->popup_index = 8;
        pm->Popup_Push();
    }
    // Writes the money bar once more from the balance, now that the gold box step is through as
    // well.
    CheckPurchase();
    AdManager::Instance()->ShowBanner(false);
}

void GameResultPop::rewardachive() {
    GameManager* gm = GM();
    GameData& data = gm->m_GameData;
    // A slot pays only if its star is new for the stage. With one star before, slot 1 is worth 0
    // and its gold is hidden, while slots 2 and 3 show their price even if this play does not
    // reach them.
    for (int slot = 1; slot <= 3; ++slot) {
        rewardstarlist[slot - 1] = slot > beforestarcnt ? StarGold(slot) : 0;
        if (engine::Label* l = rewardgoldtxtlist[slot - 1]) l->SetText(std::to_string(rewardstarlist[slot - 1]));
        Show(rewardgoldlist[slot - 1], slot > beforestarcnt);
    }
    // Only slots up to the stars reached are summed. Going from one star to three pays slots 2 and
    // 3; repeating two stars pays nothing. The amount is fixed here, before the show counts it up
    // on screen.
    for (int slot = 1; slot <= starcnt; ++slot) totalrewardgold = engine::SaturatingAdd(totalrewardgold, rewardstarlist[slot - 1]);
    data.MyGold = engine::AddToCounter(data.MyGold, totalrewardgold);
    // Only sets the value; the save at the end of the settlement in Init writes it together with
    // the record and the stars.
    SecurityPlayerPrefs::SetInt("MyGold", data.MyGold);
    if (_MoneyBarLabel) _MoneyBarLabel->SetText(std::to_string(data.MyGold));
    StageItemManager* stages = Stages();
    if (stages) stages->rewardstar = bestStarCnt;
    // Taken before the new stars are added, as the starting point for the flying stars: with 4
    // before and two new ones the label goes to 5 and then 6.
    _PrvToalStarCount = data.MyRewardStar;
    // Only the stars beyond the old best count, so playing a stage again cannot collect the same
    // star twice. Both counters grow by the same difference.
    if (starcnt > beforestarcnt) {
        const int d = starcnt - beforestarcnt;
        data.MyStar = engine::AddToCounter(data.MyStar, d);
        data.MyRewardStar = engine::AddToCounter(data.MyRewardStar, d);
        SecurityPlayerPrefs::SetInt("MyStar", data.MyStar);
        SecurityPlayerPrefs::SetInt("MyRewardStar", data.MyRewardStar);
        // Marks a change to a stage that was already on record: it had stars before, or it lies
        // below the newest stage. The first clear of the newest stage does not set it.
        if (stages && (beforestarcnt > 0 || stages->nowplaystage < stages->TotalnowStage)) stages->stagestarchange = true;
        gm->GPGS_AchivenmentCompare(AchievementType::Star, data.MyStar);
        gm->GPGS_LeaderBoardUpdate(3, data.MyStar);
    }
}

// The box of the newest stage, opened by its clear before the stage list moves on; its gold is
// part of the settlement's one save, and so is the wait of its opening on the map. A replay
// of an older stage shows no box and pays none.
void GameResultPop::GoldBoxSetting() {
    UI_GoldBoxBanner* banner = _GoldBoxBanner.Get();
    StageItemManager* stages = Stages();
    if (!banner) return;
    // Hidden first, so that each early return below leaves no box on screen.
    banner->gameObject().SetActive(false);
    if (!stages || stages->nowplaystage != stages->TotalnowStage) return;
    engine::Ref<GameResultPop> self(this);
    // Runs as a callback, so the popup and the game manager are looked up again. Without gold, the
    // money bar and the map's box are left alone.
    const auto checked = [self](bool isGold, int gold) {
        GameResultPop* p = self.Get();
        GameManager* gm = GM();
        if (!p || !gm || !isGold) return;
        if (p->_MoneyBarLabel) p->_MoneyBarLabel->SetText(std::to_string(gm->m_GameData.MyGold));
        // The paid box still opens on the map, with the settlement's save.
        if (StageItemManager* list = Stages()) list->KeepGoldBoxForMap(list->TotalnowStage, gold);
    };
    const auto opened = [](int gold) { engine::Log("GameResultPop : gold box opened " + std::to_string(gold)); };
    banner->CheckGoldBoxReward(true, checked, opened);
}

void GameResultPop::NextStageSetting() {
    StageItemManager* stages = Stages();
    GameManager* gm = GM();
    // nextplaychk decides whether this clear moves the player on; without it neither the
    // leaderboard nor the stored position is touched.
    if (!stages || !stages->nextplaychk) return;
    gm->newstageclear = true;
    // TotalnowStage counts from 0, so one is added to report a number of stages.
    gm->GPGS_LeaderBoardUpdate(2, stages->TotalnowStage + 1);
    gm->GPGS_AchivenmentCompare(AchievementType::Stage, stages->TotalnowStage + 1);
    // When there is no further stage item the stored part and stage stay as they are; the reports
    // above have gone out by then.
    if (stages->CheckLastStageItem()) return;
    engine::Log("GameResultPop : " + std::to_string(stages->CurrentPart) + " " + std::to_string(stages->CurrentStage + 1));
    // The key is spelled CurrenPart, and a reader of the value has to use the same spelling. The
    // stage below is stored counted from 1.
    SecurityPlayerPrefs::SetInt("CurrenPart", stages->CurrentPart);
    SecurityPlayerPrefs::SetInt("CurrentStage", stages->CurrentStage + 1);
}

// ---- the star sequence ------------------------------------------------------------------------

engine::Routine GameResultPop::ResultStarAni() {
    co_await engine::WaitSeconds(0.5f);
    // A tap during the wait has already shown all stars and the full sum; going on would set
    // nowcnt back to 1.
    if (resultskipchk) co_return;
    // addgold is set before the star is shown, because the star's clip calls for the gold on its
    // own time.
    addgold = SlotOf(1);
    Show(m_resultstar[0], true);
    nowcnt = 1;
}

// Plays the landing of star nowcnt. Ignored before the first star and after a skip. A star flies
// to the reward box only if it is new: with two stars before and three now, only the third one
// flies.
void GameResultPop::starEffect() {
    if (resultskipchk || nowcnt <= 0) return;
    Burst(effectstar[nowcnt - 1]);
    if (beforestarcnt < starcnt) {
        // The star flies to the reward box when it is new for the stage.
        GameObject* fly = m_ResultRewardStar[nowcnt - 1].Get();
        if (fly && beforestarcnt < nowcnt) {
            fly->SetActive(true);
            StartRoutine(CO_RewardStarAni(engine::Ref<GameObject>(fly)));
        }
    }
    // nowcnt runs from 1 to 3 here, which gives the names star1_popup to star3_popup.
    Speaker()->PlayEffect("star" + std::to_string(nowcnt) + "_popup");
    Vib_Start();
    // Called for each star, but it goes on only at the last one.
    laststarsetting();
}

void GameResultPop::Burst(const engine::Ref<GameObject>& effect) {
    GameObject* e = effect.Get();
    if (!e) return;
    e->SetActive(true);
    engine::Ref<GameObject> ref(e);
    // The timer's name contains the object's name, so every burst has its own timer and the next
    // star's burst does not share it.
    Invoke("Burst_" + e->name(), kBurstSeconds, [ref] {
        if (GameObject* g = ref.Get()) g->SetActive(false);
    });
}

void GameResultPop::RewardGoldSetting() {
    if (!resultskipchk) StartRoutine(rewardgoldani());
}

// nowcnt is both the number of stars shown and the index of the next one. With nowcnt 1 of 3 it
// shows m_resultstar[1], takes the gold of slot 2 and moves nowcnt to 2. At the last star it does
// nothing, which ends the chain.
void GameResultPop::ResultStarNext() {
    if (nowcnt < starcnt) {
        Show(m_resultstar[nowcnt], true);
        addgold = SlotOf(nowcnt + 1);
        nowcnt += 1;
    }
}

// Runs the end of the show once nowcnt has reached starcnt: the buttons, the best score display
// and the score achievement. After a skip it stops short, because BgClickEvent has done these
// things itself.
void GameResultPop::laststarsetting() {
    if (nowcnt != starcnt) return;
    bgclickcnt = 1;
    if (resultskipchk) return;
    RewardFoodTruckPop();
    // The routine is kept so that a tap can stop it halfway.
    if (bestscore < nowscore) bestScore_ = StartRoutine(BestScoreDisplay());
    if (GameManager* gm = GM()) gm->GPGS_AchivenmentCompare(AchievementType::Score, static_cast<int>(nowscore));
}

void GameResultPop::RewardFoodTruckPop() {
    if (!resultskipchk) StartRoutine(ButtonDiaplay());
}

void GameResultPop::playbuttondisplay() { StartRoutine(ButtonDiaplay()); }

engine::Routine GameResultPop::ButtonDiaplay() {
    // The waits add up to 0.9 s, and a tap within them still counts as a skip.
    co_await engine::WaitSeconds(0.5f);
    Show(_BossButton, Totalnow() > 48);
    co_await engine::WaitSeconds(0.4f);
    Popup_Manager::INSTANCE()->adddisplaysetting();
    ArmCoinCovers();
    // The show is over, so the flag is set without any tap. From now on BgClickEvent returns at
    // once and the coin offers no longer start the counting animation.
    resultskipchk = true;
}

void GameResultPop::Vib_Start() {
    transform().SetLocalScale({1.05f, 1.05f, 1});
    engine::Ref<GameResultPop> self(this);
    Invoke("Vib_End", 0.03f, [self] {
        if (GameResultPop* p = self.Get()) p->transform().SetLocalScale({1, 1, 1});
    });
}

// Adds addgold to the number on screen and enlarges it for half a second. It touches only the
// display; the money was credited elsewhere. With addgold 0 the text is written again without
// growing.
engine::Routine GameResultPop::rewardgoldani() {
    StartCount += 1;
    nowgold += addgold;
    if (addgold > 0) {
        if (rewardgold) rewardgold->fontSize = 45;
        if (GameObject* s = m_scaleani.Get()) s->transform().SetLocalScale({1.3f, 1.3f, 1});
    }
    SetGoldText(nowgold);
    co_await engine::WaitSeconds(0.5f);
    // 35 is the size Awake gave the label, so the two have to change together.
    if (rewardgold) rewardgold->fontSize = 35;
    if (GameObject* s = m_scaleani.Get()) s->transform().SetLocalScale({1, 1, 1});
    // By the third run with still nothing on the counter, there is no gold for the coin offers to
    // add to, and both are covered.
    if (StartCount > 2 && nowgold <= 0) {
        Show(AdCoverObj, true);
        Show(AdCoverObj_100, true);
    }
}

// Flies the star on a quadratic curve from its slot to the reward box, and raises the shown count
// when it lands. The real count was booked in rewardachive, so a flight that is cut short loses no
// star.
engine::Routine GameResultPop::CO_RewardStarAni(engine::Ref<GameObject> star) {
    GameObject* s = star.Get();
    GameObject* end = RewardStarEndPosObj.Get();
    if (!s || !end) co_return;
    const engine::Vec3 p0 = s->transform().position();
    const engine::Vec3 p2 = end->transform().position();
    // The control point lies halfway, pushed 0.6 to the right. Half of that reaches the curve: at
    // t 0.5 the star is 0.3 right of the straight line.
    const engine::Vec3 p1{(p0.x + p2.x) * 0.5f + 0.6f, (p0.y + p2.y) * 0.5f, 0};
    s->transform().SetLocalScale({1.5f, 1.5f, 1});
    float t = 0;
    while (t < 1) {
        const float u = 1 - t;
        s->transform().SetPosition({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                                    u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y, p0.z});
        // Shrinks from 1.5 at the start to 0.1 on arrival.
        const float k = 1.5f - 1.4f * t;
        s->transform().SetLocalScale({k, k, 1});
        // On a skip, or at the show's own end, the flight stops and the label jumps to the true
        // count instead of waiting for the landing.
        if (resultskipchk) {
            s->SetActive(false);
            EndStarRewardLabelSetting();
            co_return;
        }
        co_await engine::NextFrame{};
        // The object may have gone during the wait, so it is asked for again after each frame.
        s = star.Get();
        if (!s) co_return;
        // At 1.5 per second the flight takes about 0.67 s whatever the frame rate.
        t += engine::Time::deltaTime * 1.5f;
    }
    s->transform().SetPosition(p2);
    s->SetActive(false);
    // The flag can turn true in the last frame, after the test in the loop. The full count is then
    // shown, since adding one could fall behind it.
    if (resultskipchk) {
        EndStarRewardLabelSetting();
        co_return;
    }
    _PrvToalStarCount += 1;
    StarRewardLabel(_PrvToalStarCount);
}

engine::Routine GameResultPop::BestScoreDisplay() {
    co_await engine::WaitSeconds(0.3f);
    for (int i = 0; i < 3; ++i) {
        // The three bursts come 0.3, 0.5 and 0.7 s after the start.
        if (i > 0) co_await engine::WaitSeconds(0.2f);
        Burst(m_newscoreeffect[i]);
        Speaker()->PlayEffect("hiscore");
    }
    Show(newscore, true);
    // Unrolls the ribbon from 15 to 105 in ten steps of one frame each.
    for (int h = 15; h <= 105; h += 10) {
        if (GameObject* n = newscore.Get()) n->GetComponent<engine::UISprite>()->SetSize(150, static_cast<float>(h));
        co_await engine::NextFrame{};
    }
    OnBossOpenTutorial();
}

// Swaps the block for the panel, once per player: BOSSOPEN is set before the panel is shown, so
// the later calls from a tap or from the best score display return at once.
void GameResultPop::OnBossOpenTutorial() {
    if (SecurityPlayerPrefs::GetBool("BOSSOPEN", false) || Totalnow() != 49) return;
    SecurityPlayerPrefs::SetBool("BOSSOPEN", true);
    Show(_BossTutoPop, true);
    Show(_BossTutoBlockPopup, false);
}

void GameResultPop::StarRewardLabel(int count) {
    if (!_StarRewardLabel) return;
    // Shows the stars over the need of the current step. The caller passes the count because
    // during the flights it is lower than the balance.
    const int index = GM() ? GM()->m_GameData.MyRewardStarIndex : 0;
    _StarRewardLabel->SetText(std::to_string(count) + "/" + std::to_string(StarRewardThreshold(index)));
}

// Puts the label on the booked count, whatever number the flights had reached.
void GameResultPop::EndStarRewardLabelSetting() {
    if (GameManager* gm = GM()) StarRewardLabel(gm->m_GameData.MyRewardStar);
    if (GameObject* box = _StarRewardBox.Get()) box->transform().SetLocalScale({1, 1, 1});
}

// ---- skip -------------------------------------------------------------------------------------

void GameResultPop::BgClickEvent() {
    // Jumps to the end state of the show. The flag has to be set first, since the waiting routines
    // and the calls below test it; a second tap ends here.
    if (resultskipchk) return;
    resultskipchk = true;
    if (UI_GoldBoxBanner* banner = _GoldBoxBanner.Get()) banner->OnClickSkip();
    for (int i = 0; i < starcnt; ++i) Show(m_resultstar[i], true);
    // The shake stands in for the landings that were skipped; if the last star had already landed
    // there is none.
    if (nowcnt < starcnt) Vib_Start();
    nowcnt = starcnt;
    for (auto& e : effectstar) Show(e, false);
    // With the flag set this only hides the truck's coin: goldplussetting returns before it adds
    // or credits anything, and no button routine is started.
    truckgoldplusaniend();
    Show(truckgoldani, false);
    Show(_BossButton, Totalnow() > 48);
    Popup_Manager::INSTANCE()->adddisplaysetting();
    // The running display is stopped first, otherwise it would go on with its bursts and resize
    // the ribbon that is put at its final size here.
    if (bestscore < nowscore) {
        StopRoutine(bestScore_);
        Show(m_newscoreeffect[0], false);
        Show(m_newscoreeffect[1], false);
        Show(newscore, true);
        if (GameObject* n = newscore.Get()) n->GetComponent<engine::UISprite>()->SetSize(150, 100);
    }
    // Shows the settled sum directly instead of adding up the stars that are still to come.
    SetGoldText(totalrewardgold);
    if (rewardgold) rewardgold->transform().SetLocalScale({1, 1, 1});
    ArmCoinCovers();
    if (CheckSpecialRewardCoolTime()) Show(AdCoverObj_Special, false);
    OnBossOpenTutorial();
    EndStarRewardLabelSetting();
    // laststarsetting sends this only when the show reaches the last star, so the skip has to send
    // it too.
    if (GameManager* gm = GM()) gm->GPGS_AchivenmentCompare(AchievementType::Score, static_cast<int>(nowscore));
}

// Skips in two stages, kept in bgclickcnt. The first call reveals all stars and runs the last
// star's step; the second ends the truck and the best score display and brings the buttons.
// Further calls repeat only the two lines at the end.
void GameResultPop::BgClickEventback() {
    if (bgclickcnt == 0) {
        bgclickcnt = 1;
        for (int i = 0; i < starcnt; ++i) Show(m_resultstar[i], true);
        nowgold = totalrewardgold;
        nowcnt = starcnt;
        laststarsetting();
        for (auto& e : effectstar) Show(e, false);
    } else if (bgclickcnt == 1) {
        bgclickcnt = 2;
        truckgoldplusaniend();
        Show(m_newscoreeffect[0], false);
        Show(m_newscoreeffect[1], false);
        Show(newscore, true);
        RewardFoodTruckPop();
    }
    OnBossOpenTutorial();
    EndStarRewardLabelSetting();
}

// ---- food truck -------------------------------------------------------------------------------

void GameResultPop::truckgoldplusani() {
    if (!resultskipchk) Show(truckgoldani, true);
}

void GameResultPop::truckgoldplusaniend() {
    // The test for an active coin lets the gold be settled just once per showing, whether the clip
    // ends or a tap comes first.
    if (GameObject* t = truckgoldani.Get(); t && t->activeSelf()) {
        t->SetActive(false);
        goldplussetting();
        RewardFoodTruckPop();
    }
}

// Pays the truck's extra gold. This happens after the settlement's save, so Credit books and saves
// it here, and totalrewardgold grows by the same amount to keep the sum on screen equal to the
// gold paid.
void GameResultPop::goldplussetting() {
    if (resultskipchk) return;
    TableDataManager* tables = TableDataManager::Instance();
    if (tables->m_Foodtruck.empty()) tables->Load_FoodTruck(); // no start-up step loads it
    addgold = tables->FoodTruckAt(truckgrade).goldplus;
    // What the result shows is what the player gets.
    totalrewardgold += addgold;
    Credit(addgold);
    StartRoutine(rewardgoldani());
}

engine::Routine GameResultPop::RewardFoodTruck() {
    co_await engine::WaitSeconds(0.7f);
    for (auto& e : effectstar) Show(e, false);
    // Ends the show before popup 24 opens, so that no star step runs on behind it.
    resultskipchk = true;
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    pm->popup_index = 24;
    pm->Popup_Push();
}

void GameResultPop::RewardTruckSetting() {
    GameManager* gm = GM();
    MatchManager* match = MatchManager::Instance();
    // No truck below the level from which they are given, nor for a stage that already had all
    // three stars.
    if (!gm || !match || match->m_StageIndex < gm->m_rewardtrucklevel || beforestarcnt > 2) return;
    TableDataManager* tables = TableDataManager::Instance();
    if (tables->m_Foodtruck.empty()) tables->Load_FoodTruck();
    const auto& trucks = tables->m_Foodtruck;
    // Keeps the last row whose openlevel lies between m_rewardtrucklevel and the stage, both
    // included. With levels 5, 20 and 40, a reward level of 10 and stage 30, the result is index
    // 1. If no row fits, the 0 from Init stays.
    for (size_t i = 0; i < trucks.size(); ++i)
        if (trucks[i].openlevel >= gm->m_rewardtrucklevel && trucks[i].openlevel <= match->m_StageIndex)
            rewardtruckindex = static_cast<int>(i);
    gm->rewardTruckgrade = rewardtruckindex;
    // The car port's AddFoodTruck adds nothing yet; the truck is won with the car port.
}

// ---- buttons ----------------------------------------------------------------------------------

void GameResultPop::nextlevelclick() {
    // Also locks the star reward button, which must not open a box while the popup is leaving.
    _isClickPopupButton = true;
    GameManager* gm = GM();
    if (gm && gm->m_GameData.GamePlayFirst) gm->m_playnextdir = true;
    // A double press must not move the popup away twice.
    if (!nextlevelclickchk) {
        nextlevelclickchk = true;
        if (auto* p = GetComponent<Parent_Pop>()) p->MoveToBottom();
    }
    // Init turned the banner off for the result, so the way back into play turns it on again.
    AdManager::Instance()->ShowBanner(true);
}

void GameResultPop::restartclick() {
    _isClickPopupButton = true;
    // Set before ComeBackGame, so that what follows from that call can already tell a restart from
    // a return.
    if (GameManager* gm = GM()) gm->m_restatchk = true;
    if (auto* p = GetComponent<Parent_Pop>()) p->ComeBackGame();
    AdManager::Instance()->ShowBanner(true);
}

void GameResultPop::PlayExit() {
    Show(_BossTutoPop, false);
    _isClickPopupButton = true;
    // Both marks are set before the popup moves away, so they are in place for whatever runs after
    // it.
    if (StageItemManager* stages = Stages()) {
        stages->StageClearExit = true;
        stages->playExitchk = true;
    }
    SecurityPlayerPrefs::SetBool("GamePalyFirst", false);
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    if (pm->addisplaychk()) pm->adddisplaysetting();
    if (auto* p = GetComponent<Parent_Pop>()) p->MoveToBottom();
}

void GameResultPop::OnClickBossTutoButton(bool _isMove) {
    if (_isMove) {
        // The world map opens its boss menu when it starts, with the boss screen.
        engine::Log("GameResultPop: the boss menu opens with the world map");
        PlayExit();
    } else {
        Show(_BossTutoPop, false);
    }
}

// Opens the box only when the collected stars reach the current step's need. A press after one of
// the leaving buttons is ignored.
void GameResultPop::OnClickStarReward() {
    if (_isClickPopupButton) return;
    GameManager* gm = GM();
    if (!gm) return;
    const GameData& data = gm->m_GameData;
    if (data.MyRewardStar < StarRewardThreshold(data.MyRewardStarIndex)) return;
    StarRewardBox* box = starBox.Get();
    if (!box) return;
    // The order is prepare, reset the callback, open; false selects the star reward and not the ad
    // mode that EndAdSpecialCallback uses.
    box->Init(false);
    box->ReSetCallback(false);
    box->OnClickReward(false);
}

void GameResultPop::CheckPurchase() {
    if (_MoneyBarLabel && GM()) _MoneyBarLabel->SetText(std::to_string(GM()->m_GameData.MyGold));
}

void GameResultPop::SetGoldText(int gold) {
    if (rewardgold) rewardgold->SetText(Plus(gold));
}

// ---- offers -----------------------------------------------------------------------------------

void GameResultPop::ArmCoinCovers() {
    // An offer is covered once it has been taken, and also when this result earned nothing: a
    // replay without a new star has totalrewardgold 0 and so gets no coin offers.
    Show(AdCoverObj, _isGetCoin10 || totalrewardgold <= 0);
    Show(AdCoverObj_100, _isGetCoin100 || totalrewardgold <= 0);
}

// Books gold paid after the settlement and saves at once, because no later step of the popup
// would. An amount of 0 changes nothing and costs no write.
void GameResultPop::Credit(int gold) {
    GameManager* gm = GM();
    if (!gm || gold == 0) return;
    gm->m_GameData.MyGold = engine::AddToCounter(gm->m_GameData.MyGold, gold);
    SecurityPlayerPrefs::SetInt("MyGold", gm->m_GameData.MyGold);
    SecurityPlayerPrefs::Save();
}

void GameResultPop::OnAdditionalCoinButtonClick() {
    if (Shown(AdCoverObj)) return;
    // The cover goes up before anything is paid, so a second press finds it shown and returns.
    Show(AdCoverObj, true);
    totalrewardgold += AddFreeCoin_10;
    _isGetCoin10 = true;
    // rewardgoldani adds addgold to the counter; a value left from the last star would be counted
    // twice.
    addgold = 0;
    if (!resultskipchk) RewardGoldSetting();
    // Must come before AddMyGold, which works out the old balance by taking addmoney off the new
    // one.
    Credit(AddFreeCoin_10);
    CheckPurchase();
    addmoney = AddFreeCoin_10;
    AddMyGold();
}

void GameResultPop::OnAdditionalADCoinButtonClick() {
    if (Shown(AdCoverObj_100)) return;
    engine::Ref<GameResultPop> self(this);
    AdManager::Instance()->Ad_Show(
        [self](bool ok) {
            if (GameResultPop* p = self.Get()) p->EndAdCoinCallback(ok);
        },
        nullptr, FB_EVENT_NAME::NONE, FB_EVENT_PARAM_NAME::NONE, "100CoinAD");
}

void GameResultPop::EndAdCoinCallback(bool success) {
    // Pays once at most: an ad that was not watched gives nothing, and a second callback finds
    // _isGetCoin100 set.
    if (!success || _isGetCoin100) return;
    Show(AdCoverObj_100, true);
    totalrewardgold += AddFreeCoin_100;
    _isGetCoin100 = true;
    // The counter takes the full sum directly, and addgold is 0, so the animation shows that sum
    // without adding to it.
    nowgold = totalrewardgold;
    addgold = 0;
    if (!resultskipchk) RewardGoldSetting();
    else SetGoldText(totalrewardgold);
    Credit(AddFreeCoin_100);
    CheckPurchase();
    addmoney = AddFreeCoin_100;
    AddMyGold();
    FirebaseManager::Instance()->logEvent(FB_EVENT_NAME::AD, FB_EVENT_PARAM_NAME::location, std::string("100CoinAD"), -1);
}

void GameResultPop::AddMyGold() {
    GameManager* gm = GM();
    if (!gm || !_MoneyBarLabel) return;
    _MoneyBarLabel->fontSize = 40;
    // The balance already holds the new gold. With 510 after a gain of 10 the bar starts again at
    // 500 and counts up.
    nowMoney = gm->m_GameData.MyGold - addmoney;
    Speaker()->PlayEffect("coin");
    movegab = addmoney == AddFreeCoin_10 ? 2 : 15;
    StartRoutine(moneyadd());
}

// Counts the money bar up by movegab each frame until addmoney is used up. Only the label moves;
// the balance stays as it was.
engine::Routine GameResultPop::moneyadd() {
    while (addmoney > 0) {
        nowMoney += movegab;
        addmoney -= movegab;
        if (_MoneyBarLabel) _MoneyBarLabel->SetText(std::to_string(nowMoney));
        co_await engine::NextFrame{};
    }
    if (GameManager* gm = GM()) {
        // The steps need not meet the amount exactly: 100 in steps of 15 takes seven frames and
        // ends 5 too high. The true balance is therefore written at the end.
        if (_MoneyBarLabel) _MoneyBarLabel->SetText(std::to_string(gm->m_GameData.MyGold));
        gm->m_isTouch = true;
    }
    if (_MoneyBarLabel) _MoneyBarLabel->fontSize = 26;
}

void GameResultPop::OnAdditionalADSpecialItemButtonClick() {
    if (Shown(AdCoverObj_Special)) return;
    // The cool-down is measured in network time, so without a usable time the offer does not
    // start.
    if (GameManager::GetNetworkTime().time_since_epoch().count() <= 0) return;
    // Covered before the ad starts, to keep out a second press while it loads or plays. The cover
    // is taken back if no ad is shown or it was not watched.
    Show(AdCoverObj_Special, true);
    if (_RemainTime) _RemainTime->gameObject().SetActive(false);
    engine::Ref<GameResultPop> self(this);
    const bool showing = AdManager::Instance()->Ad_Show(
        [self](bool ok) {
            if (GameResultPop* p = self.Get()) p->EndAdSpecialCallback(ok);
        },
        nullptr, FB_EVENT_NAME::AD, FB_EVENT_PARAM_NAME::location, "");
    if (!showing) Show(AdCoverObj_Special, false);
}

void GameResultPop::EndAdSpecialCallback(bool success) {
    if (!success) {
        Show(AdCoverObj_Special, false);
        return;
    }
    FirebaseManager::Instance()->logEvent(FB_EVENT_NAME::AD, FB_EVENT_PARAM_NAME::location,
                                          std::string("SpeacialBoxAD"), -1);
    // The prizes open in ad mode; the cool-down starts when they are taken.
    StarRewardBox* box = specialBox.Get();
    // Without a box no prize can report that it was taken, so the cool-down starts right away.
    if (!box) {
        SpecialRewardCoolDownStart();
        return;
    }
    const engine::Ref<GameResultPop> self(this);
    box->Init(true);
    box->ReSetCallback(true);
    // Set after ReSetCallback and before OnClickReward, so that a reset does not clear it and the
    // opening box finds it.
    box->_EndADRewardCallback = [self] {
        if (GameResultPop* p = self.Get()) p->SpecialRewardCoolDownStart();
    };
    box->OnClickReward(true);
}

void GameResultPop::SpecialRewardCoolDownStart() {
    // Stores network time plus three hours: a prize taken at 10:00 opens again at 13:00. The flag
    // true must match the one given to ParseDate, or the text would be read by another rule.
    SecurityPlayerPrefs::SetString(kSpecialKey, TimeManager::FormatDate(GameManager::GetNetworkTime() + kSpecialCoolDown, true));
    CheckPurchase();
    // Reads the end time back, which puts up the cover and starts the countdown.
    CheckSpecialRewardCoolTime();
}

std::string GameResultPop::RemainTimeText(int64_t seconds) {
    // 10799 seconds give 02:59:59. The leading 0 is fixed text, so the hours look right only up to
    // 9, which a cool-down of three hours keeps to.
    const int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return "0" + std::to_string(h) + ":" + two(m) + ":" + two(s);
}

// Returns true when the special reward is open. Otherwise it also shows the cover and the
// remaining time and starts the countdown afresh, so it is more than a query.
bool GameResultPop::CheckSpecialRewardCoolTime() {
    const std::string stored = SecurityPlayerPrefs::GetString(kSpecialKey, "");
    if (stored.empty()) return true;
    const auto end = TimeManager::ParseDate(stored, true);
    // A text that cannot be read would lock the reward for good, so it is dropped and the reward
    // opens.
    if (!end) {
        engine::LogError("GameResultPop: SPECIALREWARDTIME does not read as a time; the reward is open again");
        SecurityPlayerPrefs::SetString(kSpecialKey, "");
        return true;
    }
    // The cast cuts fractions off, so less than one second left already counts as over.
    const auto remaining = std::chrono::duration_cast<std::chrono::seconds>(*end - GameManager::GetNetworkTime());
    if (remaining.count() <= 0) {
        SecurityPlayerPrefs::SetString(kSpecialKey, "");
        return true;
    }
    if (_RemainTime) {
        _RemainTime->SetText(RemainTimeText(remaining.count()));
        _RemainTime->gameObject().SetActive(true);
    }
    Show(AdCoverObj_Special, true);
    // Init, a tap and a new cool-down can all get here; stopping the old countdown keeps two of
    // them from writing the same label.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(CO_TimeProcess(static_cast<double>(remaining.count())));
    return false;
}

engine::Routine GameResultPop::CO_TimeProcess(double total) {
    double carry = 0;
    while (true) {
        co_await engine::NextFrame{};
        // Collects frame times and takes off whole seconds only. A carry of 1.3 lowers total by 1
        // and keeps 0.3 for the next second, so long frames do not make the clock drift.
        carry += engine::Time::deltaTime;
        if (carry < 1) continue;
        total -= static_cast<int>(carry);
        carry -= static_cast<int>(carry);
        // The frames only drive the label. At the end the stored time is compared with network
        // time again, and only that decides whether the cover goes.
        if (total < 0) {
            if (CheckSpecialRewardCoolTime()) Show(AdCoverObj_Special, false);
            co_return;
        }
        if (_RemainTime) _RemainTime->SetText(RemainTimeText(static_cast<int64_t>(total)));
    }
}
