/*
 * Turns a time fraction into progress along the chosen curve, settling both ends before the switch
 * and leaving three of the curves to the inline helpers.
 */
#include "engine/tween/Easing.h"

#include "engine/Math.h"

#include <cmath>

namespace engine {

float Easing::Evaluate(Ease ease, float t, float overshoot) {
    // Exact ends, so that a finished tween sits exactly on its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = overshoot;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return OutQuad(t);
    // The halves of this curve meet at 0.5: 2 * 0.25 on the left, 1 - 1 / 2 on the right.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return OutCubic(t);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    // Negative while t is below s / (s + 1), about 0.63 for the default overshoot.
    case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: return OutBack(t, s);
    case Ease::InOutBack: {
        // Both halves give 0.5 at the middle whatever c is, so scaling the overshoot causes no
        // jump.
        const float c = s * 1.525f;
        if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
        const float u = 2 * t - 2;
        return (u * u * ((c + 1) * u + c) + 2) / 2;
    }
    }
    // A value without a case runs linearly.
    return t;
}

} // namespace engine
