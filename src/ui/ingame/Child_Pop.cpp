/*
 * Closes a small popup in two steps: MoveToTop raises "TO_TOP", and the animation's event then
 * calls Popup_pop, which lowers the flag and pops the popup. Popup_pop may also be called
 * directly, to close without the animation.
 */
#include "ui/ingame/Child_Pop.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "shell/GameManager.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/StageItemManager.h"

void Child_Pop::Start() {
    if (!ani) ani = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void Child_Pop::MoveToTop() {
    if (!ani) Start();
    if (engine::Animator* a = ani.Get()) a->SetBool("TO_TOP", true);
}

void Child_Pop::Popup_pop() {
    if (engine::Animator* a = ani.Get()) a->SetBool("TO_TOP", false);
    SoundManager::Instance()->PlayEffect("button_click");
    Popup_Manager::INSTANCE()->Popup_Pop();
    GameManager* gm = GameManager::Instance();
    if (gm && gm->unclokgoldchk) {
        // Cleared before the update, so one raised flag leads to one stage update, whichever popup
        // closes first.
        gm->unclokgoldchk = false;
        if (StageItemManager* stages = StageItemManager::Instance()) stages->NextStageDataUpdate();
    }
}

void Child_Pop::OnAnimationEvent(const std::string& name, int) {
    if (name == "Popup_pop" && ani && ani->GetBool("TO_TOP")) Popup_pop();
}
