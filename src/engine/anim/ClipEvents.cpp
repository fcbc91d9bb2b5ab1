/*
 * Finds the events a clock step passed and fires them in list order, round by round for a looped
 * clip. A false from the callback ends the whole step.
 */
#include "engine/anim/ClipEvents.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool FirePassedEvents(const std::vector<AnimationEvent>& events, double length, bool loop, double from, double to,
                      bool includeFrom, const std::function<bool(const AnimationEvent&)>& fire) {
    auto window = [&](double lo, double hi, bool inclusiveLo) {
        for (const auto& e : events) {
            const double t = e.time;
            if ((inclusiveLo ? t < lo : t <= lo) || t > hi) continue;
            if (!fire(e)) return false;
        }
        return true;
    };
    // A clip without length fires all its events once, on entry.
    if (length <= 0) return includeFrom ? window(-1e30, 1e30, true) : true;
    if (!loop) {
        const double a = std::min(from, length), b = std::min(to, length);
        // Once a held clip is past its end both bounds clamp to length, so its last events don't
        // repeat.
        if (!includeFrom && a >= b) return true;
        return window(a, b, includeFrom);
    }
    auto c0 = static_cast<long long>(std::floor(from / length));
    const auto c1 = static_cast<long long>(std::floor(to / length));
    bool fromInclusive = includeFrom;
    if (c1 - c0 > 64) { // a huge step: only the last rounds matter
        c0 = c1 - 64;
        from = static_cast<double>(c0) * length;
        fromInclusive = true;
    }
    // With length 2, a step from 1.5 to 4.5 gives (1.5, 2], [0, 2] and [0, 0.5].
    for (long long k = c0; k <= c1; ++k) {
        const double base = static_cast<double>(k) * length;
        const double lo = k == c0 ? from - base : 0.0;
        const double hi = k == c1 ? to - base : length;
        if (!window(lo, hi, k == c0 ? fromInclusive : true)) return false;
    }
    return true;
}

} // namespace engine
