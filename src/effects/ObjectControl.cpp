/*
 * Switches the listed objects on in order from a coroutine, which is stopped before hiding so that
 * it cannot reveal more afterwards.
 */
#include "effects/ObjectControl.h"

#include "engine/GameObject.h"

void ObjectControl::Awake() { HideAll(); }

void ObjectControl::OnEnable() {
    StopAllRoutines();
    StartRoutine(Co_Active());
}

void ObjectControl::OnDisable() {
    StopAllRoutines();
    HideAll();
}

void ObjectControl::HideAll() {
    // The test comes before the decrement, so the unsigned index ends correctly at zero and an
    // empty list is fine.
    for (size_t i = m_ListObj.size(); i-- > 0;)
        if (engine::GameObject* go = m_ListObj[i].Get()) go->SetActive(false);
}

engine::Routine ObjectControl::Co_Active() {
    for (size_t i = 0; i < m_ListObj.size(); ++i) {
        if (engine::GameObject* go = m_ListObj[i].Get()) go->SetActive(true);
        co_await engine::WaitSeconds(m_DelayTime);
    }
}
