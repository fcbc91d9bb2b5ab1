#pragma once
#include <string>
#include <vector>

namespace engine {

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

// A switch from `from` (or from any state, kAnyState) to `to` when every condition holds and,
// with an exit time, once the state's normalised time has reached it. Switches are instant.
struct AnimatorTransition {
    static constexpr const char* kAnyState = "Any State";

    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1; // normalised time of `from`
};

} // namespace engine
