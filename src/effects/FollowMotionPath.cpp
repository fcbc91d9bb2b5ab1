/*
 * Cuts frame time into 0.02 s steps; each step advances the normalized path position uv, then
 * places and turns the object there.
 */
#include "effects/FollowMotionPath.h"

#include "effects/MotionPath.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <cmath>

void FollowMotionPath::Start() {
    uv = startPosition;
    if (!motionPath) SetEnabled(false);
}

void FollowMotionPath::Update() {
    carry_ += engine::Time::deltaTime;
    // A 0.05 s frame runs two steps and carries 0.01 s over. enabled() is tested again because
    // Step can disable the component midway.
    while (carry_ >= kFixedStep && enabled()) {
        carry_ -= kFixedStep;
        Step(kFixedStep);
    }
}

void FollowMotionPath::Step(float seconds) {
    MotionPath* path = motionPath.Get();
    if (!path) return;
    const float pathLength = path->length();
    if (pathLength > 0) uv += speed / pathLength * seconds;
    bool done = false;
    if (loop) {
        // fmod keeps the sign, so a negative uv is lifted first: -0.1 becomes 0.9.
        if (uv < 0) uv += 1;
        uv = std::fmod(uv, 1.0f);
    } else if (uv > 1) {
        done = true;
    }
    transform().SetPosition(path->PointOnNormalizedPath(uv));
    const engine::Vec3 d = path->NormalOnNormalizedPath(uv) * (speed > 0 ? 1.0f : -1.0f);
    if (d.x != 0 || d.y != 0) transform().SetRotationZ(std::atan2(d.y, d.x) * 180.0f / 3.14159265f);
    if (done) SetEnabled(false);
}
