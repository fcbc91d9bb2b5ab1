#pragma once
#include <string>

namespace engine {

// A call made when a state's clip passes `time` (seconds from the clip's start): the
// animator's handler of that name, then every AnimationEventReceiver on its object.
struct AnimationEvent {
    float time = 0;
    std::string name;
    int value = 0;
};

} // namespace engine
