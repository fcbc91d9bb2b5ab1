/*
 * Plays a timed full-screen panel in place of an ad and hands out what the ad was to pay for.
 * OnCreate builds the panel once, hidden; Ad_Show and FullAd_Show both start Co_ShowAd, which
 * shows it, waits, hides it and then settles the reward before calling back. IsAdPlaying spans
 * that time and makes both entries refuse a second ad.
 */
#include "services/AdManager.h"

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Label.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "services/FirebaseManager.h"
#include "shell/GameManager.h"
#include "stages/MissionManager.h"
#include "ui/ingame/Child_Pop.h"
#include "ui/ingame/GameContinuePop.h"
#include "ui/ingame/NoticePop.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/Popup_Manager.h"

void AdManager::OnCreate() {
    gameObject().DontDestroyOnLoad();
    BuildPanel();
}

void AdManager::BuildPanel() {
    PopupSprites::Register();
    auto* root = gameObject().AddComponent<engine::UIRoot>();
    (void)root;
    engine::GameObject* panel = engine::GameObject::Create("AdPanel", &transform());
    auto* group = panel->AddComponent<engine::UIPanel>();
    group->SetDepth(1000); // over every popup
    auto* back = panel->AddComponent<engine::UISprite>(PopupSprites::White);
    back->SetSize(2000, 2000);
    back->SetColor(engine::Color::FromBytes(20, 20, 28));
    panel->AddComponent<engine::BoxCollider2D>()->size = {2000, 2000}; // takes every touch
    engine::GameObject* text = engine::GameObject::Create("AdText", &panel->transform());
    auto* label = text->AddComponent<engine::Label>("Ad");
    label->fontSize = 96;
    label->sortingOrder = 1;
    panel->SetActive(false);
    panel_ = engine::Ref<engine::GameObject>(panel);
}

// NotAD wins over the setting, which is read afresh on each call and counts as false when absent.
bool AdManager::IsAdReady() const { return !NotAD && engine::Settings::GetBool("ads/ready", false); }

bool AdManager::Ad_Show(std::function<void(bool)> complete, std::function<void(bool)> noticeAction,
                        FB_EVENT_NAME eventName, FB_EVENT_PARAM_NAME paramName, const std::string& location) {
    if (!IsAdReady() || IsAdPlaying) {
        Popup_Manager* pm = Popup_Manager::INSTANCE();
        if (NoticePop* notice = pm->GetPopup<NoticePop>(33)) {
            // Both stay empty when the caller gave no noticeAction, so the popup must accept empty
            // functions.
            std::function<void()> ok, cancel;
            if (noticeAction) {
                ok = [noticeAction] { noticeAction(true); };
                cancel = [noticeAction] { noticeAction(false); };
            }
            notice->notice_setting(PopupTexts::GetLocalizeText(199), ok, cancel);
        }
        // Popup_Push takes no argument, so the index has to be set before it.
        pm->popup_index = 33;
        pm->Popup_Push();
        return false;
    }
    // Logged only for an ad that is really started; stage -1 means no stage, so the location text
    // is sent unaltered.
    if (eventName != FB_EVENT_NAME::NONE)
        FirebaseManager::Instance()->logEvent(eventName, paramName, location, -1);
    StartRoutine(Co_ShowAd(std::move(complete)));
    return true;
}

void AdManager::FullAd_Show() {
    if (!IsAdReady() || IsAdPlaying) return;
    StartRoutine(Co_ShowAd(nullptr));
}

// Takes the callback by value because the caller's copy may be gone by the time the wait ends.
engine::Routine AdManager::Co_ShowAd(std::function<void(bool)> complete) {
    IsAdPlaying = true;
    if (engine::GameObject* p = panel_.Get()) p->SetActive(true);
    engine::Log("Ad shown");
    co_await engine::WaitSeconds(kAdSeconds);
    if (engine::GameObject* p = panel_.Get()) p->SetActive(false);
    // Cleared before the reward and the callback, so complete may itself ask for the next ad.
    IsAdPlaying = false;
    // The stand-in player watches to the reward unless the setting says the ad is closed first.
    const bool watched = engine::Settings::GetBool("ads/watched", true);
    if (watched) GameReward();
    if (complete) complete(watched);
}

void AdManager::GameReward() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->m_adsRewardchk = false;
    if (!gm->gamecontinuefree) return;
    // Spent before the popup is checked: one flag pays for at most one continue, even if none can
    // be granted.
    gm->gamecontinuefree = false;
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    GameContinuePop* cont = pm->GetPopup<GameContinuePop>(4);
    if (!cont || !pm->isPopupAlive(4)) {
        engine::LogWarning("GameReward: a continue was due but its popup is not open; nothing is granted");
        return;
    }
    if (auto* c = cont->GetComponent<Child_Pop>()) c->MoveToTop();
    else pm->Popup_Pop();
    // Still reads continueType from the popup, so closing it above must not destroy it at once.
    if (MissionManager* mm = MissionManager::Instance()) mm->ContinueBonus(cont->continueType);
}

// Only records the wish; nothing is drawn.
void AdManager::ShowBanner(bool on) { isBannerShown = on; }
