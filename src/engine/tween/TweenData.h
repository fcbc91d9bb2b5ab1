#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/TweenValue.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include "engine/InplaceFunction.h"
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// The plain values of a pooled tween or sequence: a reused slot gets them back in one
// assignment (see TweenData).
struct TweenState {
    static constexpr uint32_t kNoParent = UINT32_MAX;

    // --- slot bookkeeping
    uint32_t slot = 0;
    uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    // The generation while in use and not killed, kNotLive otherwise (no generation is that
    // wide): whether a handle's tween lives is one compare.
    static constexpr uint64_t kNotLive = UINT64_MAX;
    uint64_t live = kNotLive;
    bool isSequence = false;
    uint32_t parent = kNoParent;
    int64_t createdFrame = 0;

    // --- identity
    const void* targetKey = nullptr;
    bool hasLife = false;
    // The destroy count (TweenManager's s_lifeEpoch) at which the target was last found
    // living: while nothing has been destroyed since, it still lives. 0: to be looked at;
    // kNoLife without a life (so that one compare answers for every tween).
    static constexpr uint64_t kNoLife = UINT64_MAX;
    uint64_t aliveAt = kNoLife;

    // --- options
    Ease ease = Ease::OutQuad;
    float overshoot = 1.70158f;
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
    double timeScale = 1; // set from a float: the double it is multiplied as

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
    TweenValue endArg, startValue, change;
    bool shortestAngles = false;

    // --- a sequence's timeline
    double lastInsert = 0;
    double playhead = -1; // -1: before the start, nothing of this loop applied yet
    // The items a forward walk of this loop still has to visit: those linked from `head`
    // (in order), then every item from `tail` on. An item leaves the list once it can do
    // nothing more in this loop: its callback passed, its child gone or done at its end.
    // `linked` false: the list is to be made again from the whole timeline; anything that
    // may change a left item (a new loop, a walk back, a child's target going) clears it.
    uint32_t head = kNoParent;
    uint32_t tail = 0;
    bool linked = false;
    uint32_t walks = 0; // counts walks and rewinds, so that a walk sees one nested in it
    // Set by a step of a top-level sequence inside its only loop: the next step may go the
    // same way without Advance's checks (started, past its delay, one loop with a length), until
    // anything that may change the sequence comes first (a handle or a walk over the live tweens
    // reaching it, any other step).
    bool stepKnown = false;
    // With stepKnown: the position of the next item a forward walk would visit (infinity: none
    // left), noted by each forward walk that ends with the list made. While the list stays
    // made, a step whose playhead stays short of it walks nothing.
    double idleUntil = 0;
    // Asleep: a top-level sequence in a gap of its timeline, passed over by the frame loop
    // until its wake pass (see TweenManager::Sleep). It was last stepped in pass sleptAt, with
    // sleepDt; at its wake pass it stands at wakePosition and wakePlayhead.
    bool asleep = false;
    uint64_t serial = 0; // its place among the top-level tweens: later made, higher
    int64_t sleptAt = 0;
    double sleepDt = 0, wakePosition = 0, wakePlayhead = 0;

    // Back to the fresh values, 16 bytes a store (the compiler fills a block this size with
    // a string instruction, a word a step).
    void ResetState() {
        static constexpr TweenState kFresh{};
        using Chunk = long long __attribute__((vector_size(16), may_alias, aligned(8)));
        constexpr size_t kChunks = sizeof(TweenState) / sizeof(Chunk);
        auto* to = reinterpret_cast<unsigned char*>(this);
        const auto* from = reinterpret_cast<const unsigned char*>(&kFresh);
#pragma GCC unroll 32
        for (size_t i = 0; i < kChunks; ++i)
            reinterpret_cast<Chunk*>(to)[i] = reinterpret_cast<const Chunk*>(from)[i];
        std::memcpy(to + kChunks * sizeof(Chunk), from + kChunks * sizeof(Chunk), sizeof(TweenState) % sizeof(Chunk));
    }

    double FullDuration() const { return loops < 0 ? -1 : duration * (loops < 1 ? 1 : loops); }
    int LoopCount() const { return loops == 0 ? 1 : loops; }
};

// One pooled tween or sequence, as the tween manager keeps it. Handles name it by slot and
// generation; everything here is reset when the slot is reused (Recycle).
struct TweenData : TweenState {
    struct Item {
        double position = 0;    // start in the sequence's timeline
        double length = 0;      // delay + all loops of the child
        uint32_t child = kNoParent;
        uint32_t childGeneration = 0;
        TweenData* childData = nullptr; // the child's slot (slots never move); null: a callback
        // The child is a tweener of one loop with a length (its loops and length are fixed
        // once it is in), rendered without asking it.
        bool oneLoop = false;
        TweenCallback callback; // when there is no child
        uint32_t next = kNoParent; // the next item still to play (see `head`)
    };

    Ref<GameObject> lifeObject;
    Ref<Component> lifeComponent;
    std::string id;
    std::shared_ptr<const AnimationCurve> curve;
    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;
    InplaceFunction<TweenValue()> getter;
    InplaceFunction<void(const TweenValue&)> setter;
    std::vector<Item> items; // the timeline's buffer stays with the slot, for the next sequence

    // Back to a fresh tween of the next generation: drops the callbacks and whatever they hold.
    void Recycle() {
        items.clear();
        const uint32_t keepSlot = slot;
        const uint32_t next = generation + 1;
        ResetState();
        slot = keepSlot;
        generation = next == 0 ? 1 : next;
        lifeObject.Reset();
        lifeComponent.Reset();
        id.clear();
        curve.reset();
        onStart = nullptr;
        onUpdate = nullptr;
        onStepComplete = nullptr;
        onComplete = nullptr;
        onKill = nullptr;
        getter = nullptr;
        setter = nullptr;
    }
};
static_assert(std::is_trivially_copyable_v<TweenState>, "TweenState is reset by a plain copy");

} // namespace engine
