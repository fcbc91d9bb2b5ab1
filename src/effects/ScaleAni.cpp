/*
 * Sets one animator bool to true or false, looking the animator up anew on each call.
 */
#include "effects/ScaleAni.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

void ScaleAni::ScaleAnichk() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool(kScaleCheck, true);
}

void ScaleAni::Scaleidlechk() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool(kScaleCheck, false);
}
