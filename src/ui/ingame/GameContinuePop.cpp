/*
 * Offers to continue a failed stage for free, for an ad or for gold. Awake builds the widgets
 * once, and Init then picks what to show from continueType, failCnt and the stage number.
 * Click_Continue works out the same choice again and ends in Apply, in the ad callback or in the
 * shop. The flag onclick blocks a second click while one is being handled, and continuePrice
 * carries the price from Init to the payment.
 */
#include "ui/ingame/GameContinuePop.h"

#include "board/MatchManager.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "services/AdManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "stages/MissionManager.h"
#include "ui/ingame/Child_Pop.h"
#include "ui/ingame/EndIcons.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/StageItemManager.h"

namespace {
// Picture i stands for continueType i, so this must match the kinds PictureText knows, 0..6.
constexpr int kContinuePictures = 7;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

// The picture of a kind of continue: moves (0..2), time (3, 4), a time bomb (5, 6).
const char* PictureText(int type) { return type <= 2 ? "+5" : type <= 4 ? "+15s" : "BOMB"; }
} // namespace

void GameContinuePop::Awake() {
    // Comes first because the coin and disc below are used by name.
    EndIcons::Register();
    engine::Transform& window = PopupWidgets::Window(gameObject());
    // The button handlers hold this reference instead of a bare this, and check it before each
    // use.
    engine::Ref<GameContinuePop> self(this);
    titletxt = PopupWidgets::AddFrame(window, {460, 520}, 0, "");
    PopupWidgets::AddSprite(window, "GoldBar", PopupSprites::TopBar, {110, 300}, {200, 46}, 2, true);
    PopupWidgets::AddSprite(window, "GoldIcon", EndIcons::Coin, {30, 300}, {42, 42}, 3);
    nowgold = PopupWidgets::AddLabel(window, "nowgold", "0", {125, 300}, 24, 4);
    for (int i = 0; i < kContinuePictures; ++i) {
        engine::UISprite* pic = PopupWidgets::AddSprite(window, "continuelist" + std::to_string(i), EndIcons::Disc,
                                                        {0, 120}, {130, 130}, 2);
        // Red marks the time bomb kinds, 5 and 6; the rest are blue.
        pic->SetColor(i >= 5 ? engine::Color::FromBytes(230, 80, 60) : engine::Color::FromBytes(90, 170, 240));
        PopupWidgets::AddLabel(pic->gameObject().transform(), "Text", PictureText(i), {0, 2}, 40, 3);
        // The pictures lie on one spot and start hidden; Init turns on the one for continueType.
        pic->gameObject().SetActive(false);
        continuelist.emplace_back(&pic->gameObject());
    }
    infotxt = PopupWidgets::AddLabel(window, "infotxt", "", {0, 10}, 22, 3, engine::Color::FromBytes(110, 60, 30));
    infotxt->outlineWidth = 0;
    infotxt->maxWidth = 400;
    // Makes one offer button. The offers share a position and a handler, so no more than one
    // should be visible. caption is a reference to the member pointer, which is how
    // continueFree_Label and its siblings get filled.
    auto offer = [&](const char* name, const char* sprite, engine::Label*& caption) {
        engine::GameObject* b = PopupWidgets::AddButton(window, name, sprite, "", {0, -110}, {260, 80}, 5, [self] {
            if (GameContinuePop* p = self.Get()) p->Click_Continue();
        });
        caption = PopupWidgets::AddLabel(b->transform(), "Caption", "", {0, 8}, 30, 6);
        b->SetActive(false);
        return engine::Ref<engine::GameObject>(b);
    };
    continueFree = offer("Click_Continue_Free", PopupSprites::ButtonGreen, continueFree_Label);
    continueAds = offer("Click_Continue_Ads", PopupSprites::ButtonBlue, continueAds_Label);
    continueGold = offer("Click_Continue_Gold", PopupSprites::ButtonOrange, continueGold_Label);
    continueGold_Price = PopupWidgets::AddLabel(continueGold->transform(), "continueGold_Price", "", {14, -22}, 22, 6);
    PopupWidgets::AddSprite(continueGold->transform(), "Coin", EndIcons::Coin, {-24, -22}, {26, 26}, 6);
    PopupWidgets::AddLabel(continueAds->transform(), "AD", "AD", {0, -22}, 20, 6);
    engine::GameObject* decline = PopupWidgets::AddButton(window, "Click_EndGame", PopupSprites::ButtonBlue, "",
                                                          {0, -205}, {200, 60}, 5, [self] {
                                                              if (GameContinuePop* p = self.Get()) p->Click_EndGame();
                                                          });
    endgame = PopupWidgets::AddLabel(decline->transform(), "Caption", "", {0, 2}, 24, 6);
}

int GameContinuePop::StageNumber() const { return MatchManager::Instance() ? MatchManager::Instance()->m_StageIndex : 0; }

// Refreshes the popup for a new failure. The caller must have set continueType and failCnt before,
// as texts, picture and offer follow from them.
void GameContinuePop::Init() {
    onclick = true;
    // nowplaystage counts from 0, so 11 is shown as 12; the board's own number is the fallback and
    // is used unchanged.
    const int shown = StageItemManager::Instance() ? StageItemManager::Instance()->nowplaystage + 1 : StageNumber();
    if (titletxt) titletxt->SetText(PopupTexts::GetLocalizeText(403) + " " + std::to_string(shown));
    nowGoldSetting();
    if (infotxt) {
        if (continueType >= 0 && continueType <= 2) infotxt->SetText(PopupTexts::GetLocalizeText(44));
        else if (continueType <= 4) infotxt->SetText(PopupTexts::GetLocalizeText(46));
        else if (continueType <= 6) infotxt->SetText(PopupTexts::GetLocalizeText(47));
    }
    if (endgame) endgame->SetText(PopupTexts::GetLocalizeText(45));
    for (size_t i = 0; i < continuelist.size(); ++i) Show(continuelist[i], static_cast<int>(i) == continueType);
    // Hidden first, so an offer left over from the last showing cannot stay beside the new one.
    Show(continueFree, false);
    Show(continueAds, false);
    Show(continueGold, false);
    engine::Label* caption = nullptr;
    if (StageNumber() <= kFreeStages) {
        Show(continueFree, true);
        caption = continueFree_Label;
    } else {
        // The price step is 1 or 2 for the first two failures and 3 for other counts, so a fifth
        // failure costs the same as a third. continugoldchk charges this stored value, which keeps
        // the charge equal to the label.
        continuePrice = PopupTexts::BuyPriceAt(failCnt == 1 ? 1 : failCnt == 2 ? 2 : 3);
        if (continueGold_Price) continueGold_Price->SetText(std::to_string(continuePrice));
        engine::Log("failCnt ::: " + std::to_string(failCnt));
        // An ad replaces the gold offer on the first failure alone, and then just when one is
        // ready.
        const bool ad = failCnt == 1 && AdManager::Instance()->IsAdReady();
        Show(ad ? continueAds : continueGold, true);
        caption = ad ? continueAds_Label : continueGold_Label;
    }
    if (caption) caption->SetText(PopupTexts::GetLocalizeText(58));
}

void GameContinuePop::nowGoldSetting() {
    if (nowgold && GameManager::Instance()) nowgold->SetText(std::to_string(GameManager::Instance()->m_GameData.MyGold));
}

// Starts the closing animation and grants the bonus at once, without waiting for the popup to be
// gone.
void GameContinuePop::Apply() {
    if (auto* c = GetComponent<Child_Pop>()) c->MoveToTop();
    if (MissionManager* mm = MissionManager::Instance()) mm->ContinueBonus(continueType);
}

void GameContinuePop::Click_Continue() {
    if (!onclick) return;
    // Stays false after a continue is granted, until the next Init; the paths that grant nothing
    // set it back to true.
    onclick = false;
    SoundManager::Instance()->PlayEffect("buy");
    if (StageNumber() <= kFreeStages) {
        Apply();
        return;
    }
    // Only a ready ad is tried: an ad that is not there would open its notice over this
    // popup and charge the gold as well.
    if (failCnt == 1 && AdManager::Instance()->IsAdReady()) {
        GameManager* gm = GameManager::Instance();
        // Raised before Ad_Show so it already holds if the ad reports back during the call;
        // lowered again when the ad does not start or is not watched.
        if (gm) gm->gamecontinuefree = true;
        engine::Ref<GameContinuePop> self(this);
        const bool started = AdManager::Instance()->Ad_Show(
            [self](bool watched) {
                if (GameContinuePop* p = self.Get()) p->EndAdCallback(watched);
            },
            nullptr, FB_EVENT_NAME::AD, FB_EVENT_PARAM_NAME::location, "continue");
        // From here EndAdCallback decides; an ad that did not start falls through to paying with
        // gold.
        if (started) return;
        if (gm) gm->gamecontinuefree = false;
    }
    continugoldchk();
}

void GameContinuePop::EndAdCallback(bool watched) {
    if (watched) return; // the ad manager's reward closes the popup and applies the continue
    // Not watched: nothing is granted, and the offer can be taken again.
    if (GameManager* gm = GameManager::Instance()) gm->gamecontinuefree = false;
    // Without this the button would stay dead after an ad that was broken off.
    onclick = true;
}

// Takes the price and applies the continue, or opens the shop when the gold falls short. Having
// exactly the price is enough.
void GameContinuePop::continugoldchk() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (gm->m_GameData.MyGold < continuePrice) {
        // Lets the player press again after coming back from the shop.
        onclick = true;
        engine::Log("GameContinuePop: not enough gold; the shop opens");
        Popup_Manager* pm = Popup_Manager::INSTANCE();
        pm->popup_index = 2;
        pm->Popup_Push();
        return;
    }
    // The max keeps a negative price from adding gold. With 500 gold and a price of 90, the
    // counter gets -90 and ends at 410.
    gm->m_GameData.MyGold = engine::AddToCounter(gm->m_GameData.MyGold, -std::max(continuePrice, 0));
    SecurityPlayerPrefs::SetInt("MyGold", gm->m_GameData.MyGold);
    Apply();
}

void GameContinuePop::Click_EndGame() {
    SoundManager::Instance()->PlayEffect("buy");
    // Pops at once instead of through MoveToTop: the animation's event would come after popup 14
    // is pushed and pop that one instead.
    if (auto* c = GetComponent<Child_Pop>()) c->Popup_pop();
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    pm->popup_index = 14;
    pm->Popup_Push();
}

void GameContinuePop::EndGameClick() {
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    // Pop before push, or popup 14 would be the one taken away.
    pm->Popup_Pop();
    pm->popup_index = 14;
    pm->Popup_Push();
}

void GameContinuePop::replayclick() {
    // Set before the popup starts to close, so the restart request is already in place when the
    // animation ends.
    if (GameManager* gm = GameManager::Instance()) gm->m_restatchk = true;
    if (auto* c = GetComponent<Child_Pop>()) c->MoveToTop();
}

void GameContinuePop::OnDisable() {
    // The state is checked because the popup is also disabled when the game leaves the board, and
    // the banner belongs to the board here.
    if (GameManager* gm = GameManager::Instance(); gm && gm->GetGameState() == GAMESTATE::ThreeMatch)
        AdManager::Instance()->ShowBanner(true);
}
