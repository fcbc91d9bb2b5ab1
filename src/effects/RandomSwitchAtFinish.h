#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class GameObject;
class UITweener;
} // namespace engine
class EnhancedAnimationSequences;

// Replays a sequence, an animator, an interface tweener or a scene object after random
// pauses between _MinTime and _MaxTime. It starts over each time its object is enabled;
// nothing of it runs while its object is inactive.
class RandomSwitchAtFinish : public engine::Component {
public:
    float _MinTime = 0;
    float _MaxTime = 10;
    engine::Ref<EnhancedAnimationSequences> _seqeence;
    engine::Ref<engine::Animator> _anim;

    void AnimDisableEndCallback();
    void ObjectDeactiveEndCallback(engine::GameObject* obj);
    void TweenDisableEndCallback(engine::UITweener* tween);

protected:
    void OnEnable() override;

private:
    float Pause() const;
    void RunSequence();
    engine::Routine ReplayAfterPause();
    engine::Routine SwitchOnAfterPause(engine::Ref<engine::Component> target, engine::Ref<engine::GameObject> object);
};
