#pragma once
#include "engine/Math.h"
#include "engine/ui/UITweener.h"

namespace engine {

// Plays its object's local position from `from` to `to`.
class TweenPosition : public UITweener {
public:
    Vec3 from{};
    Vec3 to{};

protected:
    void OnSample(float factor) override;
};

} // namespace engine
