#pragma once
#include "engine/tween/TweenTypes.h"

namespace engine {

// The easing functions: map a fraction of time 0..1 to a fraction of the change (0 at 0 and
// 1 at 1; the back curves overshoot by `overshoot`, 1.70158 being the usual 10%).
class Easing {
public:
    static float Evaluate(Ease ease, float t, float overshoot = 1.70158f);
};

} // namespace engine
