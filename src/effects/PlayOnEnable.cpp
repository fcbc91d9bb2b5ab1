/*
 * Ties the object's animation to its enabled state, finding the component on first use and keeping
 * the reference.
 */
#include "effects/PlayOnEnable.h"

#include "engine/GameObject.h"
#include "engine/anim/Animation.h"

engine::Animation* PlayOnEnable::MyAnimation() {
    // A separate flag records the lookup, so a missing animation is not searched for again, even
    // if one is added later.
    if (!looked_) {
        myAnimation = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
        looked_ = true;
    }
    return myAnimation.Get();
}

void PlayOnEnable::OnEnable() {
    if (engine::Animation* a = MyAnimation()) a->Play();
}

void PlayOnEnable::OnDisable() {
    if (engine::Animation* a = MyAnimation()) a->Stop();
}
