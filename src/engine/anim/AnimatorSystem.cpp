#include "engine/anim/AnimatorSystem.h"

#include "engine/Time.h"
#include "engine/anim/Animator.h"

#include <algorithm>

namespace engine {

void AnimatorSystem::Add(Animator* animator) {
    for (const auto& a : animators_)
        if (a.Get() == animator) return;
    animators_.emplace_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& a) { return a.Get() == animator || !a; });
}

void AnimatorSystem::OnPostUpdate() {
    if (animators_.empty()) return;
    // Events may enable or disable animators while we walk; walk a copy, in a buffer kept
    // from frame to frame.
    walk_.assign(animators_.begin(), animators_.end());
    for (const auto& ref : walk_) {
        Animator* a = ref.Get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->updateMode == Animator::UpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    walk_.clear();
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

void AnimatorSystem::OnSceneCleared() {
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

} // namespace engine
