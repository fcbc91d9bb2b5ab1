#pragma once
#include "engine/anim/AnimationEvent.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One named state of an animator: a clip of `length` seconds, played once (holding its last
// frame) or looped. `onUpdate` is called every animator pass with the clip's progress 0..1,
// so code can animate scale or alpha along the state without clip assets.
struct AnimatorState {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEvent> events;
    std::function<void(float progress)> onUpdate;
};

} // namespace engine
