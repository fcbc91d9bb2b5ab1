#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include "engine/InplaceFunction.h"
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Up to four floats: the value a tween drives (a float, a vector or a colour).
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

// One pooled tween or sequence, as the tween manager keeps it. Handles name it by slot and
// generation; everything here is reset when the slot is reused.
struct TweenData {
    static constexpr uint32_t kNoParent = UINT32_MAX;

    struct Item {
        double position = 0;    // start in the sequence's timeline
        double length = 0;      // delay + all loops of the child
        uint32_t child = kNoParent;
        uint32_t childGeneration = 0;
        TweenData* childData = nullptr; // the child's slot (slots never move); null: a callback
        TweenCallback callback; // when there is no child
    };

    // --- slot bookkeeping
    uint32_t slot = 0;
    uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool isSequence = false;
    uint32_t parent = kNoParent;
    int64_t createdFrame = 0;

    // --- identity
    const void* targetKey = nullptr;
    Ref<GameObject> lifeObject;
    Ref<Component> lifeComponent;
    bool hasLife = false;
    std::string id;

    // --- options
    Ease ease = Ease::OutQuad;
    float overshoot = 1.70158f;
    std::shared_ptr<const AnimationCurve> curve;
    double delay = 0;
    double duration = 0; // of one loop (a speed-based tweener's is set when it starts)
    double speed = 0;    // units per second of a speed-based tweener
    int loops = 1;       // -1: without end
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool speedBased = false;
    bool unscaled = false;
    bool snapping = false;
    bool from = false;
    bool autoKill = true;
    float timeScale = 1;

    // --- callbacks
    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // --- play state
    bool paused = false;
    bool started = false;     // start values read, OnStart fired
    bool complete = false;
    bool rendered = false;    // a value was applied at `position`
    double delayElapsed = 0;
    double position = 0;      // seconds played, delay excluded, loops included
    int completedLoops = 0;

    // --- a tweener's value
    int dims = 0;
    InplaceFunction<TweenValue()> getter;
    InplaceFunction<void(const TweenValue&)> setter;
    TweenValue endArg, startValue, change;
    bool shortestAngles = false;

    // --- a sequence's timeline
    std::vector<Item> items;
    double lastInsert = 0;
    double playhead = -1; // -1: before the start, nothing of this loop applied yet

    double FullDuration() const { return loops < 0 ? -1 : duration * (loops < 1 ? 1 : loops); }
    int LoopCount() const { return loops == 0 ? 1 : loops; }
};

} // namespace engine
