#pragma once
#include "engine/anim/AnimationEvent.h"

#include <functional>
#include <vector>

namespace engine {

// Walks the events a clip of `length` seconds passes from clip time `from` to `to`: those in
// (from, to], or [from, to] on the frame the clip was entered, in list order. A looped clip
// counts every round it went through (only the last 64 of a huge step); a clip of no length
// fires all its events once, on entry. `fire` returns false to stop the walk (an event that
// changed or stopped the clip); the call then returns false.
bool FirePassedEvents(const std::vector<AnimationEvent>& events, double length, bool loop, double from, double to,
                      bool includeFrom, const std::function<bool(const AnimationEvent&)>& fire);

} // namespace engine
