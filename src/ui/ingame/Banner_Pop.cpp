/*
 * Drives a banner's animator through two flags and closes the popup from an animation event.
 * MoveToExit sets "MoveToWorldMap", the event returns through OnAnimationEvent, and Popup_pop
 * clears both flags, plays the click and pops the popup.
 */
#include "ui/ingame/Banner_Pop.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "ui/ingame/Popup_Manager.h"

void Banner_Pop::Start() {
    if (!ani) ani = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void Banner_Pop::MoveToBottom() {
    // A move may be asked for before Start has run, so the animator is looked up here too.
    if (!ani) Start();
    if (engine::Animator* a = ani.Get()) a->SetBool("TO_BOTTOM", true);
}

void Banner_Pop::MoveToExit() {
    if (!ani) Start();
    if (engine::Animator* a = ani.Get()) a->SetBool("MoveToWorldMap", true);
}

void Banner_Pop::Popup_pop() {
    if (engine::Animator* a = ani.Get()) {
        a->SetBool("TO_BOTTOM", false);
        a->SetBool("MoveToWorldMap", false);
    }
    SoundManager::Instance()->PlayEffect("button_click");
    Popup_Manager::INSTANCE()->Popup_Pop();
}

void Banner_Pop::OnAnimationEvent(const std::string& name, int) {
    // The same event is ignored unless the banner is on its way out.
    if (name == "Popup_pop" && ani && ani->GetBool("MoveToWorldMap")) Popup_pop();
}
