#pragma once
#include "engine/Engine.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {

class Animator;

// Advances every enabled animator once a frame, after Update, routines and delayed calls,
// in the order they were enabled.
class AnimatorSystem : public FrameSystem {
public:
    FramePhase phase() const override { return FramePhase::Animators; }
    void Add(Animator* animator);
    void Remove(Animator* animator);
    void OnPostUpdate() override;
    void OnSceneCleared() override;
    size_t count() const { return animators_.size(); }

private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animator>> walk_; // the frame's copy of animators_, while it is walked
};

} // namespace engine
