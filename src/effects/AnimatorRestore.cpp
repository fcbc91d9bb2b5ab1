/*
 * Rewinds the animator on each enable and passes the length of the state it found to
 * SetRestoreTime; without an animator it sets no time.
 */
#include "effects/AnimatorRestore.h"

#include "engine/GameObject.h"

void AnimatorRestore::Awake() { m_Animator = engine::Ref<engine::Animator>(gameObject().GetComponent<engine::Animator>()); }

void AnimatorRestore::OnEnable() {
    engine::Animator* animator = m_Animator.Get();
    if (!animator) return;
    m_AnimStateInfo = {animator->currentStateName(), animator->currentStateLength()};
    animator->Play(m_AnimStateInfo.name, 0);
    SetRestoreTime(m_AnimStateInfo.length);
}
