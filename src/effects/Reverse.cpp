/*
 * Repeats a half turn for as long as its run stays current, rechecking the run number after each
 * wait so that a replaced run starts no further turn. RepeatTime is both the wait before a turn
 * and the turn's duration.
 */
#include "effects/Reverse.h"

#include "effects/ActorTweens.h"
#include "engine/GameObject.h"
#include "engine/tween/TransformTweens.h"

#include <cmath>

namespace {
float Wrap360(float degrees) {
    // The remainder keeps its sign, so -90 stays -90 here and becomes 270 below.
    const float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
} // namespace

void Reverse::Actor() {
    if (m_IsPlay || !gameObject().activeSelf()) return;
    StartRoutine(Run(BeginRun()));
}

engine::Routine Reverse::Run(int run) {
    for (;;) {
        co_await engine::WaitSeconds(RepeatTime);
        if (!IsCurrent(run)) co_return;
        const engine::Vec3 e = transform().localEulerAngles();
        const float x = Wrap360(e.x), y = Wrap360(e.y), z = Wrap360(e.z);
        const float to = y == 180.0f ? 0.0f : 180.0f;
        ActorTweens::Own(this, engine::DOLocalRotate(transform(), {x, to, z}, RepeatTime, engine::RotateMode::Fast));
        if (!NextRun(run)) co_return;
        co_await engine::WaitSeconds(DelayTime);
        if (!IsCurrent(run)) co_return;
    }
}
