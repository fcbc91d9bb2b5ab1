#pragma once
#include "engine/ui/UITweener.h"

namespace engine {

// Plays the alpha of every tinted part of its object (sprite, UI sprite, label) from `from`
// to `to`. The ends may lie outside 0..1 (from -1 keeps it clear for the first half); the
// alpha it sets is kept within 0..1.
class TweenAlpha : public UITweener {
public:
    float from = 1;
    float to = 1;

protected:
    void OnSample(float factor) override;
};

} // namespace engine
