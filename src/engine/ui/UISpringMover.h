#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {

// Eases its object's local position towards a target while enabled (a list snapping to a
// row, a page sliding in). What callers may rely on:
// - Each frame the remaining distance shrinks by the factor exp(-strength * dt) of the
//   frame's unscaled time (so it keeps working while the game's time is stopped).
// - Within `finishDistance` of the target it lands exactly on it, disables itself and
//   raises onFinished once.
// - On an object with a UIScrollView it moves the scroll view (which keeps its window where
//   it is), and a drag that starts on the scroll view disables it.
// - SetTarget only sets the target; enable it to move (Begin does both).
class UISpringMover : public Component {
public:
    Vec3 target;
    float strength = 13;
    float finishDistance = 0.5f;
    Event<> onFinished;

    void SetTarget(Vec3 t) { target = t; }
    void Begin(Vec3 t) {
        target = t;
        SetEnabled(true);
    }

protected:
    void Update() override;
};

} // namespace engine
