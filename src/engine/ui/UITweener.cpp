/*
 * Advances a factor between 0 and 1 by game time and passes it to the subclass through OnSample.
 */
#include "engine/ui/UITweener.h"

#include "engine/Time.h"

#include <algorithm>

namespace engine {

void UITweener::ResetToBeginning() {
    direction_ = 1;
    delayArmed_ = true;
    Sample(0);
}

void UITweener::PlayForward() {
    direction_ = 1;
    if (!enabled()) SetEnabled(true);
}

void UITweener::Sample(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    OnSample(factor_);
}

void UITweener::Update() {
    float dt = Time::deltaTime;
    if (delayArmed_) {
        // The delay is read at the first update after arming, so a change made after
        // ResetToBeginning still counts.
        delayArmed_ = false;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0) {
        const float used = std::min(delayLeft_, dt);
        delayLeft_ -= used;
        // The rest of the frame goes into the motion: a 0.1 delay in a 0.25 frame leaves 0.15.
        dt -= used;
        if (dt <= 0) return;
    }
    if (duration <= 0) {
        Sample(direction_ > 0 ? 1.0f : 0.0f);
        if (style == Style::Once) SetEnabled(false);
        return;
    }
    float f = factor_ + direction_ * dt / duration;
    switch (style) {
    case Style::Once:
        if (f >= 1) {
            Sample(1);
            SetEnabled(false);
            return;
        }
        break;
    case Style::Loop:
        while (f > 1) f -= 1;
        break;
    case Style::PingPong:
        // Reflects the overshoot at either end: 1.2 becomes 0.8 and the direction flips,
        // repeatedly if the frame spans several passes.
        while (f > 1 || f < 0) {
            if (f > 1) f = 2 - f;
            else f = -f;
            direction_ = -direction_;
        }
        break;
    }
    Sample(f);
}

} // namespace engine
