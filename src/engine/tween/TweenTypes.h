#pragma once
#include "engine/InplaceFunction.h"

namespace engine {

// Easing curves by name. Tweens default to OutQuad (see Tweens.h); sequences to Linear.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InBack, OutBack, InOutBack,
};

// How a looping tween starts its next loop: from the start again, back the other way, or
// from where the last loop ended (each loop adds the whole change once more).
enum class LoopType { Restart, Yoyo, Incremental };

// Rotation tweens: Fast takes the shorter way to the end angles (|turn| <= 180 per axis);
// FastBeyond360 goes to the end angles as written (720 turns twice); LocalAxisAdd turns by
// the given angles from the current ones (relative, no wrapping).
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd };

// A callback kept inside the tween (no heap for the usual few captured handles).
using TweenCallback = InplaceFunction<void()>;

} // namespace engine
