/*
 * On each enable, plays animName if the object is active in the hierarchy and anim is set.
 */
#include "effects/WorldMapAnimSelecter.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

void WorldMapAnimSelecter::OnEnable() {
    if (!gameObject().activeInHierarchy()) return;
    if (engine::Animator* a = anim.Get()) a->Play(animName, 0);
}
