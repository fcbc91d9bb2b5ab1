#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

// Switches scene objects on and off by a list of timed pairs, then hides itself (0.5 s after
// the last pair) and calls back.
//
// What callers may rely on:
// - RunAnimation returns a task that is not started: start it on a component of your own.
//   It hides every target first and shows the sequence's own object.
// - Deactive hides the sequence at once: the closing step then cannot run, so the sequence
//   stays hidden and its callback is never called; the pairs left still switch their targets
//   (the run is the caller's). A sequence destroyed meanwhile ends the run quietly.
class SimpleAnimationSequence : public engine::Component {
public:
    struct TimePair {
        float delay = 0;
        bool value = false;
        engine::Ref<engine::GameObject> Target;
    };

    std::vector<TimePair> Animations;
    float Speed = 1;
    int count = 0;
    int length = 0;

    engine::Routine RunAnimation(std::function<void()> onDeactive);
    void Deactive();
    engine::Routine DeactiveSelf(std::function<void()> onComplete);
};
