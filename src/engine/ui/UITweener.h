#pragma once
#include "engine/Component.h"

namespace engine {

// A tweener of the interface toolkit: a component that plays one value of its own object from
// `from` to `to` over `duration` while it is enabled (after `delay`), on scaled time.
//
// What callers may rely on:
// - Enabling plays it from where it stands; a Once tweener disables itself at its end, Loop
//   starts over, PingPong turns back at each end. Disabling pauses it where it is.
// - The delay is waited before the first play and again after each ResetToBeginning, which
//   also puts the factor (and the value) back to the start of the forward play; it neither
//   enables nor disables.
// - PlayForward enables it and plays forward from its current factor.
// - Sample(0) is the `from` value, Sample(1) the `to` value; the easing is linear.
class UITweener : public Component {
public:
    enum class Style { Once, Loop, PingPong };

    Style style = Style::Once;
    float duration = 1;
    float delay = 0;

    void ResetToBeginning();
    void PlayForward();
    // Where the play stands, 0 at the start and 1 at the end.
    float tweenFactor() const { return factor_; }

protected:
    virtual void OnSample(float factor) = 0;
    void Update() override;

private:
    void Sample(float factor);
    float factor_ = 0;
    float direction_ = 1;
    float delayLeft_ = 0;
    bool delayArmed_ = true; // the next update starts the delay
};

} // namespace engine
