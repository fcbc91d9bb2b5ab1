#pragma once
#include "engine/Engine.h"
#include "engine/tween/TweenControl.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/TweenTargetIndex.h"

#include <deque>
#include <memory>
#include <vector>

namespace engine {

// The frame system behind the tween library: owns the pooled tweens and advances them once
// a frame in OnPostUpdate. Game code goes through Tweens and the handles, not through this.
class TweenManager : public FrameSystem {
public:
    FramePhase phase() const override { return FramePhase::Tweens; }
    TweenManager();
    ~TweenManager() override;

    // The manager of the current engine (made on first use); null without an engine.
    static TweenManager* Current();
    // Current(), logging that nothing is tweened when no engine runs: for the calls that make
    // a tween.
    static TweenManager* Running();
    // The live tween a handle names, or null (killed, recycled, another engine's).
    static TweenData* Find(const detail::TweenKey& key);
    // The same, also giving the manager that holds the tween (null with no tween).
    static TweenData* Find(const detail::TweenKey& key, TweenManager*& manager);

    void OnPostUpdate() override;
    void OnSceneCleared() override;

    void SetCapacity(int tweeners, int sequences);
    TweenData& NewTweener(int dims, InplaceFunction<TweenValue()> getter, InplaceFunction<void(const TweenValue&)> setter,
                          TweenValue end, float duration);
    TweenData& NewSequence();
    detail::TweenKey KeyOf(const TweenData& d) const { return {d.slot, d.generation, serial_}; }
    TweenData* Get(uint32_t slot, uint32_t generation);
    // Makes a sleeping tween's state current and has the frame loop step it again.
    void Wake(TweenData& d) {
        if (d.asleep) WakeSleeper(d);
    }

    // complete: to the end first. silent: no callbacks at all (the target is gone).
    void Kill(TweenData& d, bool complete, bool silent);
    void Complete(TweenData& d);
    void Restart(TweenData& d, bool includeDelay);
    void Rewind(TweenData& d);
    void Goto(TweenData& d, double position, bool andPlay);

    // Sequence building; false (with a warning) when the tween cannot go there. prepend: at 0,
    // everything else moving back by the tween's length.
    bool Insert(TweenData& seq, double position, TweenData& child, bool prepend = false);
    void InsertCallback(TweenData& seq, double position, TweenCallback fn);
    void Prepend(TweenData& seq, double length);
    bool CanBuild(const TweenData& seq) const;

    double timeScale = 1; // set from a float: the double it is multiplied as
    int CountTopLevel(bool tweeners, bool sequences, bool playingOnly) const;
    // Sets the key that Tweens::Kill(target) and the others find the tween by.
    void SetTargetKey(TweenData& d, const void* key) {
        d.targetKey = key;
        byTarget_.Set(d.slot, key);
        // Its sequence may have passed over it as done while its old target lived.
        if (d.parent != TweenData::kNoParent) Relink(*slots_[d.parent]);
    }
    // Sets d's target to `key` with the lifetime of `object` (null or not owned by the scene:
    // none), as SetTarget does for a scene object or a transform.
    void SetLifeObject(TweenData& d, const void* key, GameObject* object);
    // A scene object or component that tweens may have as their target is destroyed (the
    // object also for its transform). Sequences then visit their children on that target
    // again, so that those die where a sequence meets them, as any child with a dead target.
    static void TargetDestroyed(const void* key);
    // fn over the live tweens on `key` (as ForEachLive with a pick of that key, in slot order),
    // found through the index of the slots by target: pieces ask this on every reuse, and the
    // pool is large.
    template <class Fn>
    int ForEachLiveOnTarget(const void* key, Fn&& fn) {
        if (scratch_.size() <= scratchDepth_) scratch_.emplace_back();
        auto& live = scratch_[scratchDepth_];
        live.clear();
        for (uint32_t slot = byTarget_.First(key); slot != TweenTargetIndex::kNone; slot = byTarget_.Next(slot)) {
            const TweenData& d = *slots_[slot];
            if (d.inUse && !d.killed) live.emplace_back(d.slot, d.generation);
        }
        return VisitLive(live, std::forward<Fn>(fn));
    }
    template <class Fn>
    int ForEachLive(Fn&& fn) {
        return ForEachLive([](const TweenData&) { return true; }, std::forward<Fn>(fn));
    }
    // fn over the live tweens that `pick` takes when the walk begins (those made meanwhile
    // wait); a tween killed or recycled meanwhile is skipped.
    template <class Pick, class Fn>
    int ForEachLive(Pick&& pick, Fn&& fn) {
        // Over a copy: the operations may kill or make tweens, and walk again from inside.
        // The copies are kept by depth, so the walk allocates nothing once warmed up.
        if (scratch_.size() <= scratchDepth_) scratch_.emplace_back();
        auto& live = scratch_[scratchDepth_];
        live.clear();
        for (const auto& p : slots_)
            if (p->inUse && !p->killed && pick(*p)) live.emplace_back(p->slot, p->generation);
        return VisitLive(live, std::forward<Fn>(fn));
    }

private:
    template <class Fn>
    int VisitLive(const std::vector<std::pair<uint32_t, uint32_t>>& live, Fn&& fn) {
        struct Depth {
            size_t& depth;
            ~Depth() { --depth; }
        } depth{++scratchDepth_};
        int n = 0;
        for (auto [slot, gen] : live)
            if (TweenData* d = Get(slot, gen))
                if (fn(*d)) ++n;
        return n;
    }
    TweenData& Allocate(bool sequence);
    void Free(TweenData& d);
    bool TargetAlive(TweenData& d) const;
    void Advance(TweenData& d, double dt);
    void Startup(TweenData& d);
    // Applies the state at `position`; fires callbacks when asked. False when d died meanwhile.
    bool Render(TweenData& d, double position, bool callbacks);
    bool RenderTweener(TweenData& d, double position, bool callbacks);
    bool RenderSequence(TweenData& d, double position, bool callbacks);
    // RenderTweener for a tweener of one loop with a length.
    bool RenderOneLoop(TweenData& d, double position, bool callbacks);
    // Its render at the end (the loop ends, the tween completes).
    bool RenderOneLoopEnd(TweenData& d, bool callbacks);
    // Advance's step of a top-level sequence forward inside its only loop, short of its end;
    // false when that is not the step (the full render then does it).
    bool StepOneLoop(TweenData& d, double position, double full);
    // Advance's step of a top-level sequence whose last step StepOneLoop made, with nothing
    // changed since (stepKnown), when it is again such a step; false (having changed nothing)
    // when Advance is to take it.
    bool StepKnown(TweenData& d, double dt);
    // The rest of those steps: the walk to `to` (none when nothing is due) and the update.
    // nextKnown: idleUntil holds already, no walk having changed the list since it was found.
    void StepInLoop(TweenData& d, double position, double to, bool nothingDue, bool nextKnown);
    bool MovePlayhead(TweenData& seq, double to, bool callbacks);
    // MovePlayhead's walk forward (to at or past the playhead).
    bool WalkForward(TweenData& seq, double to, bool callbacks);
    // After a step of a top-level sequence in pass `pass` that only moved its playhead: how
    // many of the next passes, at the same dt, would do the same (short of its next item and
    // its end); the frame loop passes over it for those. Whatever touches it first wakes it.
    void Sleep(TweenData& d, double dt, int64_t pass);
    // The steps d slept through, replayed as they would have run: the same additions in order.
    void WakeSleeper(TweenData& d);
    // Wakes every sleeper (the step length changes, or a frame pass runs inside another).
    void WakeAll();
    // The walk list of seq is to be made again: its next step walks, so it cannot sleep on.
    void Relink(TweenData& seq) {
        seq.linked = false;
        Wake(seq);
    }
    // True when a forward walk to `to` would visit nothing: every item still to play in this
    // loop lies past `to` (or none is left). The walk then only moves the playhead.
    static bool NothingDue(const TweenData& seq, double to) {
        if (!seq.linked) return false;
        const uint32_t next = seq.head != TweenData::kNoParent ? seq.head : seq.tail;
        return next >= seq.items.size() || to < seq.items[next].position;
    }
    // What visiting an item on a forward walk did: user code ran, the item can do nothing more
    // in this loop, the sequence died.
    static constexpr int kRan = 1, kDone = 2, kGone = 4;
    int VisitItem(TweenData& seq, uint32_t generation, const TweenData::Item& it, double from, double to,
                  bool callbacks);
    // The rest of a forward walk, item by item from `first`; the list is made again next time.
    bool WalkOn(TweenData& seq, uint32_t generation, uint32_t first, double from, double to, bool callbacks);
    static void ResetPlayhead(TweenData& seq) {
        seq.playhead = -1;
        seq.linked = false;
        ++seq.walks;
    }
    // A child of a sequence at `local` in its span: killed when its target is gone, else
    // rendered unless it is before its delay without having started or already shown there.
    // False when it did nothing. oneLoop: the item says the child is a tweener of one loop.
    bool RenderChild(TweenData& child, double local, bool callbacks, bool oneLoop);
    void RewindTree(TweenData& d);
    void ApplyTweener(TweenData& d, double loopLocal, int loopIndex);
    // Sets start + change * (offset + eased) on every axis (rounded when snapping); d has a setter.
    void ApplyEased(TweenData& d, float eased, float offset);
    // A tweener's completion after a render: set (OnComplete firing) when it reached its end
    // now, cleared when it left it. False when d died meanwhile.
    bool Finish(TweenData& d, bool done, bool callbacks) {
        if (done && !d.complete) {
            d.complete = true;
            return !callbacks || Fire(d, d.onComplete);
        }
        if (!done) d.complete = false;
        return true;
    }
    // Runs a callback of d; false when d was killed or recycled by it.
    bool Fire(TweenData& d, const TweenCallback& fn) { return fn ? FireSet(d, fn) : Alive(d, d.generation); }
    bool FireSet(TweenData& d, const TweenCallback& fn);
    bool Alive(const TweenData& d, uint32_t generation) const { return d.live == generation; }
    void FlushFreed();

    // Counts the destroyed scene objects and components (of every engine): a target found
    // living stays so until the count moves, as only a destroy ends one (a scene object or
    // component is freed only after it was destroyed).
    static inline uint64_t s_lifeEpoch = 1;

    uint32_t serial_;
    std::vector<std::unique_ptr<TweenData>> slots_;
    TweenTargetIndex byTarget_; // the slots by their targetKey
    // The copies of ForEachLive, one a nesting depth (a deque: a deeper one added never moves
    // the ones in use).
    std::deque<std::vector<std::pair<uint32_t, uint32_t>>> scratch_;
    size_t scratchDepth_ = 0;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> freedThisFrame_;
    std::vector<uint32_t> order_; // top-level tweens in creation order
    bool orderStale_ = false;     // order_ may list a killed or nested tween
    int tweenerCapacity_ = 200;
    int sequenceCapacity_ = 50;
    int liveTweeners_ = 0;
    int liveSequences_ = 0;
    bool warnedTweeners_ = false;
    bool warnedSequences_ = false;
    int updating_ = 0;
    // Sleeping: wake_[slot] is the frame pass at which that slot's tween is stepped again (0:
    // every pass). pass_ counts the passes; stepping_ is the serial of the tween the current
    // pass is stepping (the sleepers below it have been passed over this pass), the highest
    // outside a pass. The step's inputs of the last pass: a pass with others wakes everyone.
    std::vector<int64_t> wake_;
    int64_t pass_ = 0;
    uint64_t stepping_ = UINT64_MAX;
    uint64_t nextSerial_ = 0;
    int sleepers_ = 0;
    float lastDelta_ = 0, lastUnscaled_ = 0;
    double lastScale_ = 0;
};

} // namespace engine
