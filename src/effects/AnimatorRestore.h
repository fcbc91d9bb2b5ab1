#pragma once
#include "board/BaseRestore.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"

#include <string>

// A pooled one-shot object with an animator: each time it is shown it plays the animator's
// current state again from its first frame and goes back to the pool after that state's
// length. Showing it again while it plays drops the earlier return (as EffectRestore does).
class AnimatorRestore : public BaseRestore {
public:
    engine::Ref<engine::Animator> m_Animator; // the animator on the same object
    // The state shown by the last enable and its length.
    struct StateInfo {
        std::string name;
        float length = 0;
    } m_AnimStateInfo;

protected:
    void Awake() override;
    void OnEnable() override;
};
