#pragma once
#include "engine/tween/TweenTypes.h"

#include <cmath>

namespace engine {

// The easing functions: map a fraction of time 0..1 to a fraction of the change (0 at 0 and
// 1 at 1; the back curves overshoot by `overshoot`, 1.70158 being the usual 10%).
class Easing {
public:
    static float Evaluate(Ease ease, float t, float overshoot = 1.70158f);

    // The curves most tweens use, for t strictly inside 0..1; Evaluate goes through these too,
    // and a tween's render calls them in place.
    static float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }
    static float OutCubic(float t) { return 1 - std::pow(1 - t, 3.0f); }
    static float OutBack(float t, float s) {
        const float u = t - 1;
        return 1 + (s + 1) * u * u * u + s * u * u;
    }
};

} // namespace engine
