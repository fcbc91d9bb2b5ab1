#pragma once
#include "engine/tween/TweenControl.h"

namespace engine {

// A tween of one value (or a sequence, seen as a plain tween). Empty by default.
class TweenHandle : public detail::TweenControl<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(detail::TweenKey key) : TweenControl(key) {}
};

} // namespace engine
