/*
 * Builds the goal popup, fills it from a stage and carries its closing on into play. Awake makes
 * the hidden goal rows, and MissioninfoSetting then shows either the score line or the one row
 * that fits. Play, the back key and a finished ad all go through Click_MissionPop, which only
 * starts the slide-out; the animation event Mission_Pop does the rest. MissioninfoSetting also
 * brings back the ad offer that the last closing switched off.
 */
#include "ui/ingame/MissionPop.h"

#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISprite.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "stages/MissionManager.h"
#include "stages/Stage.h"
#include "ui/ingame/Banner_Pop.h"
#include "ui/ingame/MissionMenu.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include <algorithm>

void MissionPop::Awake() {
    engine::Transform& window = PopupWidgets::Window(gameObject());
    title = PopupWidgets::AddFrame(window, {460, 420}, 0, PopupTexts::GetLocalizeText(42));
    missiontxt = PopupWidgets::AddLabel(window, "missiontxt", "", {0, 120}, 20, 3, engine::Color::FromBytes(110, 60, 30));
    missiontxt->outlineWidth = 0;
    missiontxt->maxWidth = 400;
    missionscore = PopupWidgets::AddLabel(window, "missionscore", "", {0, 40}, 40, 3);
    // The four rows share one place, so at most one may be active at a time; each starts hidden
    // and MissioninfoSetting picks one.
    for (int k = 0; k < 4; ++k) {
        engine::GameObject* row = engine::GameObject::Create("missionmenu" + std::to_string(k), &window);
        row->transform().SetLocalPosition({0, 40, 0});
        auto* menu = row->AddComponent<MissionMenu>();
        const int icons = k + 1;
        for (int i = 0; i < icons; ++i) {
            // Centres the row on x = 0 with 92 between icons: two icons sit at -46 and 46, three
            // at -92, 0 and 92.
            const float x = (i - (icons - 1) * 0.5f) * 92;
            PopupWidgets::AddSprite(row->transform(), "Slot", PopupSprites::White, {x, 0}, {84, 84}, 1)
                ->SetColor(engine::Color(1, 1, 1, 0.45f));
            engine::UISprite* icon = PopupWidgets::AddSprite(row->transform(), "micon" + std::to_string(i), "", {x, 8},
                                                              {64, 64}, 2);
            // The count label must stay a child of its icon, because MissionListSetting looks it
            // up from there.
            PopupWidgets::AddLabel(icon->gameObject().transform(), "count", "", {0, -40}, 24, 3);
            menu->miconlist.emplace_back(icon);
        }
        row->SetActive(false);
        missionmenu.push_back(menu);
    }
    engine::GameObject* ad = engine::GameObject::Create("_AdObj", &window);
    ad->transform().SetLocalPosition({0, -70, 0});
    engine::GameObject* adButton = PopupWidgets::AddButton(ad->transform(), "Click_MoveAdd_AD", PopupSprites::ButtonBlue,
                                                           "", {0, 0}, {240, 60}, 5, [this] { Click_MoveAdd_AD(); });
    // The caption takes _ADMoveCount once, here; a later change of the field alters the moves
    // given but not this text.
    PopupWidgets::AddLabel(adButton->transform(), "Caption", "+" + std::to_string(_ADMoveCount) + " Moves  [AD]", {0, 2},
                           24, 6);
    preparAdButton = engine::Ref<engine::Button>(adButton->GetComponent<engine::Button>());
    _AdObj = engine::Ref<engine::GameObject>(ad);
    PopupWidgets::AddButton(window, "Click_MissionPop", PopupSprites::ButtonGreen, "Play", {0, -150}, {220, 70}, 5,
                            [this] { Click_MissionPop(); });
    engine::GameObject* character = engine::GameObject::Create("Character", &window);
    auto* ani = character->AddComponent<engine::Animator>();
    ani->AddState({"Idle", 1, true});
    for (const char* b : {"ch_01", "ch_01_fail", "ch_01_tutorial"}) ani->AddBool(b);
    charAnimator = engine::Ref<engine::Animator>(ani);
}

void MissionPop::Init() {
    if (engine::Animator* ani = charAnimator.Get()) {
        ani->SetBool("ch_01_fail", false);
        ani->SetBool("ch_01_tutorial", true);
        ani->SetBool("ch_01", false);
    }
    if (title) title->SetText(PopupTexts::GetLocalizeText(42));
    if (missiontxt) missiontxt->SetText(PopupTexts::GetLocalizeText(43));
}

// Call this for each opening: it clears what the previous stage showed before choosing the new
// display. A stage without goals leaves the score line and all rows hidden and returns before the
// ad offer is renewed.
void MissionPop::MissioninfoSetting(const Stage& stage) {
    if (missionscore) missionscore->gameObject().SetActive(false);
    for (MissionMenu* menu : missionmenu) menu->gameObject().SetActive(false);
    if (stage.missionInfo.empty()) {
        engine::LogError("미션이 세팅되어 있지 않습니다.!");
        return;
    }
    // A score stage has its target in the count of the first goal, so a count of 5000 reads "5000
    // Score"; further goals are not shown.
    if (stage.missionType == MissionType::Score) {
        if (missionscore) {
            missionscore->SetText(std::to_string(stage.missionInfo.front().count) + " Score");
            missionscore->gameObject().SetActive(true);
        }
    } else if (!missionmenu.empty()) {
        // The row index is the goal count less one, capped by the rows built. Two goals use row 1;
        // six goals would use row 3 and show the first four. The empty case has returned above, so
        // shown - 1 cannot wrap below zero.
        const size_t shown = std::min<size_t>(stage.missionInfo.size(), missionmenu.size());
        MissionMenu* menu = missionmenu[shown - 1];
        menu->gameObject().SetActive(true);
        menu->MissionListSetting(stage.missionInfo);
    }
    // EndAdCallback and the back key hide the offer and Click_MissionPop disables its button, so
    // both are undone here.
    if (_AdObj) _AdObj->SetActive(true);
    if (preparAdButton) preparAdButton->SetIsEnabled(true);
    if (UI_ThreeMatch* ui = UI_ThreeMatch::Instance()) ui->StartUI_Animation(false);
}

void MissionPop::Click_MoveAdd_AD() {
    // The ad may finish after this popup is gone, so the callback holds a Ref and does nothing
    // once that no longer resolves.
    engine::Ref<MissionPop> self(this);
    AdManager::Instance()->Ad_Show(
        [self](bool ok) {
            if (MissionPop* p = self.Get()) p->EndAdCallback(ok);
        },
        nullptr, FB_EVENT_NAME::NONE, FB_EVENT_PARAM_NAME::NONE, "AddMoveAD");
}

// A failed or cancelled ad changes nothing, and the popup stays open with its offer. On success
// the moves are added before the closing starts, so they are in place when play begins.
void MissionPop::EndAdCallback(bool _isSuccess) {
    if (!_isSuccess) return;
    if (_AdObj) _AdObj->SetActive(false);
    if (MissionManager* mm = MissionManager::Instance()) mm->AD_MoveAddCnt(MissionManager::MoveAddType::None, _ADMoveCount);
    Click_MissionPop();
    FirebaseManager::Instance()->logEvent(FB_EVENT_NAME::AD, FB_EVENT_PARAM_NAME::location, std::string("AddMoveAD"), -1);
}

// The common way out. The ad button is disabled first so that no ad can be started from it during
// the slide-out. This popup itself is not popped here but in Mission_Pop.
void MissionPop::Click_MissionPop() {
    if (preparAdButton) preparAdButton->SetIsEnabled(false);
    if (auto* banner = GetComponent<Banner_Pop>()) banner->MoveToBottom();
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    // Index 33 is the notice popup; the extra pop happens just when that one is alive.
    if (pm->isPopupAlive(33)) pm->Popup_Pop();
}

// The back key counts as Play without the ad.
void MissionPop::BackButtonClick() {
    if (_AdObj) _AdObj->SetActive(false);
    Click_MissionPop();
}

void MissionPop::OnAnimationEvent(const std::string& name, int) {
    if (name == "Mission_Pop") Mission_Pop();
}

// Runs at the end of the slide-out. The popup is popped before the tutorial check, and each step
// has its own null check, so a missing object skips just its own step.
void MissionPop::Mission_Pop() {
    if (auto* banner = GetComponent<Banner_Pop>()) banner->Popup_pop();
    if (MatchManager* match = MatchManager::Instance()) match->TutorialCheck();
    if (UI_ThreeMatch* ui = UI_ThreeMatch::Instance()) ui->StartUI_Animation(true);
}
