#pragma once
#include <string>

namespace engine {

// Mixed into a component that wants the animation events of the animator on its object.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name, int value) = 0;
};

} // namespace engine
