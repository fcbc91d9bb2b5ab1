#pragma once
#include "engine/Math.h"
#include "engine/ui/UITweener.h"

namespace engine {

// Plays its object's local scale from `from` to `to`.
class TweenScale : public UITweener {
public:
    Vec3 from{1, 1, 1};
    Vec3 to{1, 1, 1};

protected:
    void OnSample(float factor) override;
};

} // namespace engine
