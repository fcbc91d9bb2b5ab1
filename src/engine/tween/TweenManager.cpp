#include "engine/tween/TweenManager.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <string>

namespace engine {
namespace {

uint32_t g_nextSerial = 1;

// The engine last asked for its manager, and that manager: every tween call asks, and it is
// nearly always the same engine. The manager's end clears it.
Engine* g_askedEngine = nullptr;
TweenManager* g_answer = nullptr;

// The manager of an engine other than the one last asked: out of line, so that a handle's
// lookup saves no registers for it.
[[gnu::noinline, gnu::cold]] TweenManager* ManagerOf(Engine& e) { return e.FindSystem<TweenManager>(); }

// More loops than this passing in one update are skipped over (their step callbacks too):
// only a loop of next to no length gets there, and nobody watches each of those.
constexpr int64_t kMaxLoopsPerUpdate = 64;

// The most passes a sequence sleeps through at once (a step of no length sleeps for ever).
constexpr int64_t kMaxSleep = 4096;
static_assert(kMaxSleep % 4 == 0, "Sleep counts its steps four at a time");

// Easing::Evaluate of d's ease, the usual ones taken in place (the same formulas).
inline float EaseOf(const TweenData& d, float t) {
    if (t > 0 && t < 1) {
        if (d.ease == Ease::OutQuad) return Easing::OutQuad(t);
        if (d.ease == Ease::OutCubic) return Easing::OutCubic(t);
        if (d.ease == Ease::OutBack) return Easing::OutBack(t, d.overshoot);
    }
    return Easing::Evaluate(d.ease, t, d.overshoot);
}

void RunGuarded(const TweenCallback& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogError(std::string("Tweens: a tween callback threw: ") + e.what());
    } catch (...) {
        LogError("Tweens: a tween callback threw");
    }
}

} // namespace

TweenManager::TweenManager() : serial_(g_nextSerial++) { SetCapacity(tweenerCapacity_, sequenceCapacity_); }

TweenManager::~TweenManager() {
    if (g_answer == this) {
        g_askedEngine = nullptr;
        g_answer = nullptr;
    }
}

TweenManager* TweenManager::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& e = Engine::Current();
    if (&e != g_askedEngine) {
        g_answer = &e.System<TweenManager>();
        g_askedEngine = &e;
    }
    return g_answer;
}

TweenManager* TweenManager::Running() {
    TweenManager* m = Current();
    if (!m) LogError("Tweens: no engine is running; nothing was tweened");
    return m;
}

TweenData* TweenManager::Find(const detail::TweenKey& key, TweenManager*& manager) {
    manager = nullptr;
    if (key.manager == 0 || !Engine::HasCurrent()) return nullptr;
    Engine& e = Engine::Current();
    TweenManager* m = &e == g_askedEngine ? g_answer : ManagerOf(e);
    if (!m || m->serial_ != key.manager) return nullptr;
    TweenData* d = m->Get(key.slot, key.generation);
    if (d) manager = m;
    return d;
}

TweenData* TweenManager::Find(const detail::TweenKey& key) {
    TweenManager* m;
    return Find(key, m);
}

void TweenManager::TargetDestroyed(const void* key) {
    ++s_lifeEpoch;
    if (!Engine::HasCurrent()) return;
    Engine& e = Engine::Current();
    TweenManager* m = &e == g_askedEngine ? g_answer : e.FindSystem<TweenManager>();
    if (!m) return;
    for (uint32_t slot = m->byTarget_.First(key); slot != TweenTargetIndex::kNone; slot = m->byTarget_.Next(slot)) {
        TweenData& d = *m->slots_[slot];
        if (!d.inUse) continue;
        // Its next step finds the target gone.
        m->Wake(d);
        if (d.parent != TweenData::kNoParent) m->Relink(*m->slots_[d.parent]);
    }
}

void TweenManager::SetLifeObject(TweenData& d, const void* key, GameObject* object) {
    // An object the scene does not own cannot be destroyed, so it sets no lifetime.
    // Its own weak handle is all the tween keeps (no strong one taken and dropped).
    std::weak_ptr<GameObject> weak = object ? object->weak_from_this() : std::weak_ptr<GameObject>{};
    const bool owned = !weak.expired();
    SetTargetKey(d, key);
    d.lifeComponent.Reset();
    d.lifeObject = owned ? Ref<GameObject>(std::move(weak), object) : Ref<GameObject>();
    d.hasLife = owned;
    d.aliveAt = owned ? 0 : TweenData::kNoLife;
}

TweenData* TweenManager::Get(uint32_t slot, uint32_t generation) {
    if (slot >= slots_.size()) return nullptr;
    TweenData& d = *slots_[slot];
    if (!Alive(d, generation)) return nullptr;
    // Whoever asks may change it (handles and the walks over the live tweens come this way).
    d.stepKnown = false;
    if (d.asleep) [[unlikely]]
        WakeSleeper(d);
    return &d;
}

void TweenManager::SetCapacity(int tweeners, int sequences) {
    tweenerCapacity_ = std::max(tweeners, 0);
    sequenceCapacity_ = std::max(sequences, 0);
    const size_t want = static_cast<size_t>(tweenerCapacity_) + static_cast<size_t>(sequenceCapacity_);
    slots_.reserve(want);
    order_.reserve(want);
    free_.reserve(want);
    // Made up front so that a busy frame does not allocate them one by one.
    while (slots_.size() < want) {
        auto d = std::make_unique<TweenData>();
        d->slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::move(d));
        free_.push_back(slots_.back()->slot);
    }
    byTarget_.Resize(slots_.size());
    wake_.resize(slots_.size(), 0);
    // Lowest slots first, so that the pool fills from the front.
    std::sort(free_.begin(), free_.end(), std::greater<uint32_t>());
}

TweenData& TweenManager::Allocate(bool sequence) {
    int& live = sequence ? liveSequences_ : liveTweeners_;
    bool& warned = sequence ? warnedSequences_ : warnedTweeners_;
    const int capacity = sequence ? sequenceCapacity_ : tweenerCapacity_;
    ++live;
    if (live > capacity && !warned) {
        warned = true;
        Log(std::string("Tweens: more than ") + std::to_string(capacity) + (sequence ? " sequences" : " tweens") +
            " alive at once; the pool grows past its capacity");
    }
    uint32_t slot;
    if (free_.empty()) {
        auto d = std::make_unique<TweenData>();
        slot = static_cast<uint32_t>(slots_.size());
        d->slot = slot;
        slots_.push_back(std::move(d));
        byTarget_.Resize(slots_.size());
        wake_.resize(slots_.size(), 0);
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    TweenData& d = *slots_[slot];
    d.inUse = true;
    d.live = d.generation;
    d.isSequence = sequence;
    d.ease = sequence ? Ease::Linear : Ease::OutQuad;
    d.createdFrame = Time::frameCount;
    d.serial = nextSerial_++;
    order_.push_back(slot);
    return d;
}

void TweenManager::Free(TweenData& d) {
    (d.isSequence ? liveSequences_ : liveTweeners_) -= 1;
    freedThisFrame_.push_back(d.slot);
}

void TweenManager::FlushFreed() {
    for (uint32_t slot : freedThisFrame_) {
        slots_[slot]->Recycle();
        byTarget_.Set(slot, nullptr);
        free_.push_back(slot);
    }
    freedThisFrame_.clear();
}

TweenData& TweenManager::NewTweener(int dims, InplaceFunction<TweenValue()> getter,
                                    InplaceFunction<void(const TweenValue&)> setter, TweenValue end, float duration) {
    TweenData& d = Allocate(false);
    d.dims = dims;
    d.getter = std::move(getter);
    d.setter = std::move(setter);
    d.endArg = end;
    d.duration = std::max(0.0f, duration);
    return d;
}

TweenData& TweenManager::NewSequence() { return Allocate(true); }

inline bool TweenManager::TargetAlive(TweenData& d) const {
    if (d.aliveAt >= s_lifeEpoch) return true; // no life, or found living since the last destroy
    if (!d.lifeObject && !d.lifeComponent) return false;
    d.aliveAt = s_lifeEpoch;
    return true;
}

bool TweenManager::FireSet(TweenData& d, const TweenCallback& fn) {
    const uint32_t generation = d.generation;
    TweenCallback copy = fn; // the callback may replace itself or kill its tween
    RunGuarded(copy);
    return Alive(d, generation);
}

// --- frame update --------------------------------------------------------------------------

void TweenManager::OnPostUpdate() {
    ++updating_;
    // The sleepers slept on this pass's step lengths; a pass inside another one steps all.
    if (sleepers_ > 0 && (updating_ > 1 || Time::deltaTime != lastDelta_ || Time::unscaledDeltaTime != lastUnscaled_ ||
                          timeScale != lastScale_))
        WakeAll();
    lastDelta_ = Time::deltaTime;
    lastUnscaled_ = Time::unscaledDeltaTime;
    lastScale_ = timeScale;
    const int64_t pass = ++pass_;
    const uint64_t outer = stepping_;
    const int64_t frame = Time::frameCount;
    // Tweens made by callbacks during this loop are appended and wait for the next frame.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        {
            // Past the sleepers in a loop of its own: about half of the tweens listed sleep
            // at any time. (The lists may grow during a step, so they are read afresh.)
            const uint32_t* order = order_.data();
            const int64_t* wake = wake_.data();
            while (pass < wake[order[i]])
                if (++i == count) break;
            if (i == count) break;
        }
        const uint32_t slot = order_[i];
        TweenData& d = *slots_[slot];
        if (d.asleep) WakeSleeper(d);
        if (d.live == TweenData::kNotLive || d.parent != TweenData::kNoParent || d.paused || d.complete) continue;
        if (d.createdFrame >= frame) continue;
        const double dt = static_cast<double>(d.unscaled ? Time::unscaledDeltaTime : Time::deltaTime) *
                          d.timeScale * timeScale;
        stepping_ = d.serial;
        try {
            if (!d.stepKnown || !StepKnown(d, dt)) Advance(d, dt);
            // Untouched since its step, which only moved the playhead (a walk would have
            // unmade the list or been asked by a callback): it may sleep, unless this pass
            // ran inside another or another ran inside it.
            // (Most steps play an item, which stays due: the playhead is past idleUntil.)
            if (d.stepKnown && d.playhead < d.idleUntil && d.linked && !d.onUpdate && !d.killed && updating_ == 1 &&
                pass == pass_)
                Sleep(d, dt, pass);
        } catch (const std::exception& e) {
            LogError(std::string("Tweens: a tween failed and was killed: ") + e.what());
            Kill(d, false, true);
        }
    }
    stepping_ = outer;
    --updating_;
    // Before FlushFreed, so that no slot freed here is still listed once it is used again.
    if (orderStale_) {
        orderStale_ = false;
        std::erase_if(order_, [this](uint32_t slot) {
            const TweenData& d = *slots_[slot];
            return !d.inUse || d.killed || d.parent != TweenData::kNoParent;
        });
    }
    if (updating_ == 0) FlushFreed();
}

void TweenManager::OnSceneCleared() {
    for (const auto& p : slots_) {
        TweenData& d = *p;
        if (d.inUse && !d.killed && !TargetAlive(d)) Kill(d, false, true);
    }
}

void TweenManager::Advance(TweenData& d, double dt) {
    d.stepKnown = false;
    if (!TargetAlive(d)) {
        Kill(d, false, true);
        return;
    }
    if (d.delayElapsed < d.delay) {
        d.delayElapsed += dt;
        if (d.delayElapsed < d.delay) return;
        dt = d.delayElapsed - d.delay;
        d.delayElapsed = d.delay;
    }
    const uint32_t generation = d.generation;
    if (!d.started) {
        Startup(d);
        if (!Fire(d, d.onStart)) return;
    }
    double target = d.position + dt;
    const double full = d.FullDuration();
    if (full >= 0) target = std::min(target, full);
    if (d.isSequence && StepOneLoop(d, target, full)) return;
    if (!Render(d, target, true)) return;
    if (Alive(d, generation) && d.complete && d.autoKill) Kill(d, false, false);
}

void TweenManager::Startup(TweenData& d) {
    d.started = true;
    if (d.isSequence) {
        // By position, keeping the order of insertion among equals: an insertion sort, as
        // the items are few and mostly in order already (and a stable sort would allocate).
        auto& items = d.items;
        for (size_t i = 1; i < items.size(); ++i) {
            if (!(items[i].position < items[i - 1].position)) continue;
            TweenData::Item moving = std::move(items[i]);
            size_t j = i;
            for (; j > 0 && moving.position < items[j - 1].position; --j) items[j] = std::move(items[j - 1]);
            items[j] = std::move(moving);
        }
        return;
    }
    const TweenValue current = d.getter ? d.getter() : TweenValue{};
    TweenValue start = current;
    TweenValue end = d.endArg;
    if (d.relative)
        for (int i = 0; i < d.dims; ++i) end.v[i] = current.v[i] + d.endArg.v[i];
    if (d.from) std::swap(start, end);
    if (d.shortestAngles)
        for (int i = 0; i < d.dims; ++i) end.v[i] = start.v[i] + std::remainder(end.v[i] - start.v[i], 360.0f);
    d.startValue = start;
    double distance = 0;
    for (int i = 0; i < d.dims; ++i) {
        d.change.v[i] = end.v[i] - start.v[i];
        distance += static_cast<double>(d.change.v[i]) * d.change.v[i];
    }
    if (d.speedBased && d.parent == TweenData::kNoParent)
        d.duration = d.speed > 0 ? std::sqrt(distance) / d.speed : 0;
}

// --- rendering -----------------------------------------------------------------------------

bool TweenManager::Render(TweenData& d, double position, bool callbacks) {
    if (!d.started) {
        Startup(d);
        if (callbacks && !Fire(d, d.onStart)) return false;
    }
    return d.isSequence ? RenderSequence(d, position, callbacks) : RenderTweener(d, position, callbacks);
}

void TweenManager::ApplyTweener(TweenData& d, double fraction, int loopIndex) {
    if (!d.setter) return;
    double t = fraction;
    if (d.loopType == LoopType::Yoyo && loopIndex % 2 == 1) t = 1 - t;
    const float eased = d.curve ? d.curve->Evaluate(static_cast<float>(t))
                                : Easing::Evaluate(d.ease, static_cast<float>(t), d.overshoot);
    const float offset = d.loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f;
    ApplyEased(d, eased, offset);
}

[[gnu::always_inline]] inline void TweenManager::ApplyEased(TweenData& d, float eased, float offset) {
    TweenValue v;
    const float k = offset + eased;
    // The usual sizes written out (the loop would be vectorised for four and peeled for less).
    switch (d.snapping ? 0 : d.dims) {
    case 1:
        v.v[0] = d.startValue.v[0] + d.change.v[0] * k;
        break;
    case 3:
        v.v[0] = d.startValue.v[0] + d.change.v[0] * k;
        v.v[1] = d.startValue.v[1] + d.change.v[1] * k;
        v.v[2] = d.startValue.v[2] + d.change.v[2] * k;
        break;
    default:
        for (int i = 0; i < d.dims; ++i) {
            v.v[i] = d.startValue.v[i] + d.change.v[i] * k;
            if (d.snapping) v.v[i] = std::round(v.v[i]);
        }
    }
    d.setter(v);
}

bool TweenManager::RenderTweener(TweenData& d, double position, bool callbacks) {
    const double D = d.duration;
    const int L = d.LoopCount();
    if (L == 1 && D > 0) return RenderOneLoop(d, position, callbacks);
    if (D <= 0) {
        // No length: the end at once, whatever the loops.
        d.position = 0;
        ApplyTweener(d, 1, L < 0 ? 0 : L - 1);
        d.rendered = true;
        if (callbacks && !Fire(d, d.onUpdate)) return false;
        if (!d.complete) {
            d.completedLoops = L < 0 ? 1 : L;
            d.complete = true;
            if (callbacks && (!Fire(d, d.onStepComplete) || !Fire(d, d.onComplete))) return false;
        }
        return true;
    }
    const double full = L < 0 ? std::numeric_limits<double>::infinity() : D * L;
    position = std::clamp(position, 0.0, full);
    const bool done = L >= 0 && position >= full;
    int loopIndex;
    double local;
    if (done) {
        loopIndex = L - 1;
        local = D;
    } else {
        loopIndex = static_cast<int>(std::floor(position / D));
        local = position - loopIndex * D;
    }
    const int oldLoops = d.completedLoops;
    const int newLoops = done ? L : loopIndex;
    d.position = position;
    d.completedLoops = newLoops;
    ApplyTweener(d, std::clamp(local / D, 0.0, 1.0), loopIndex);
    d.rendered = true;
    if (callbacks) {
        if (!Fire(d, d.onUpdate)) return false;
        const int steps = std::min<int64_t>(newLoops - oldLoops, kMaxLoopsPerUpdate);
        for (int k = 0; k < steps; ++k)
            if (!Fire(d, d.onStepComplete)) return false;
    }
    return Finish(d, done, callbacks);
}

bool TweenManager::RenderOneLoop(TweenData& d, double position, bool callbacks) {
    const double D = d.duration;
    position = std::clamp(position, 0.0, D);
    if (position >= D) return RenderOneLoopEnd(d, callbacks);
    // Short of the end: most renders, with no loop ending and nothing to complete.
    d.position = position;
    d.completedLoops = 0;
    if (d.setter) {
        // Below D, so below 1 (or 1 by rounding): no clamp.
        const auto t = static_cast<float>(position / D);
        ApplyEased(d, d.curve ? d.curve->Evaluate(t) : EaseOf(d, t), 0.0f);
    }
    d.rendered = true;
    // Without an update callback nothing is asked: whatever a setter that killed its tween
    // did, every caller finds the tween dead by its generation.
    if (callbacks && d.onUpdate && !FireSet(d, d.onUpdate)) return false;
    d.complete = false;
    return true;
}

bool TweenManager::RenderOneLoopEnd(TweenData& d, bool callbacks) {
    const bool stepped = d.completedLoops < 1;
    d.position = d.duration;
    d.completedLoops = 1;
    // Every ease ends exactly at 1 (Easing::Evaluate).
    if (d.setter) ApplyEased(d, d.curve ? d.curve->Evaluate(1.0f) : 1.0f, 0.0f);
    d.rendered = true;
    if (callbacks) {
        if (!Fire(d, d.onUpdate)) return false;
        if (stepped && !Fire(d, d.onStepComplete)) return false;
    }
    return Finish(d, true, callbacks);
}

namespace {
// The sequence's own time for a point of one of its loops: yoyo loops run back, the ease
// shapes the whole timeline.
double SequenceTime(const TweenData& d, int loopIndex, double local) {
    const double D = d.duration;
    double s = std::clamp(local / D, 0.0, 1.0);
    if (d.loopType == LoopType::Yoyo && loopIndex % 2 == 1) s = 1 - s;
    if (d.curve)
        s = d.curve->Evaluate(static_cast<float>(s));
    else if (d.ease != Ease::Linear)
        s = Easing::Evaluate(d.ease, static_cast<float>(s), d.overshoot);
    return s * D;
}
} // namespace

[[gnu::always_inline]] inline bool TweenManager::WalkForward(TweenData& seq, double to, bool callbacks) {
    const uint32_t generation = seq.generation;
    const double from = seq.playhead;
    const uint32_t walk = ++seq.walks;
    // The items in order of position, up to the first one not reached yet, passing over those
    // that left the list (they would do nothing). When something inside the walk walked this
    // sequence again or made the list stale, the rest goes item by item. (The items stay where
    // they are while the sequence lives, as MovePlayhead says.)
    TweenData::Item* items = seq.items.data();
    if (!seq.linked) {
        seq.head = TweenData::kNoParent;
        seq.tail = 0;
        seq.linked = true;
    }
    const auto stale = [&] { return seq.walks != walk || !seq.linked; };
    uint32_t* link = &seq.head;
    for (uint32_t i = *link; i != TweenData::kNoParent; i = *link) {
        TweenData::Item& it = items[i];
        if (to < it.position) {
            seq.playhead = to;
            seq.idleUntil = items[seq.head].position; // the list's first: this one or one kept
            return true;
        }
        const int r = VisitItem(seq, generation, it, from, to, callbacks);
        if (r & kGone) return false;
        if ((r & kRan) && stale()) return WalkOn(seq, generation, i + 1, from, to, callbacks);
        if (r & kDone)
            *link = it.next;
        else
            link = &it.next;
    }
    const TweenData::Item* end = std::to_address(seq.items.end());
    uint32_t i = seq.tail;
    for (; items + i < end; ++i) {
        TweenData::Item& it = items[i];
        if (to < it.position) break;
        const int r = VisitItem(seq, generation, it, from, to, callbacks);
        if (r & kGone) return false;
        if ((r & kRan) && stale()) return WalkOn(seq, generation, i + 1, from, to, callbacks);
        if (!(r & kDone)) {
            *link = i;
            link = &it.next;
        }
    }
    *link = TweenData::kNoParent;
    seq.tail = i;
    seq.playhead = to;
    const uint32_t next = seq.head != TweenData::kNoParent ? seq.head : i;
    seq.idleUntil = items + next < end ? items[next].position : std::numeric_limits<double>::infinity();
    return true;
}

inline bool TweenManager::StepOneLoop(TweenData& d, double position, double full) {
    // What RenderSequence does for a forward step inside its only loop, without the loops.
    if (d.LoopCount() != 1 || d.duration <= 0 || !(position < full) || position < d.position) return false;
    const double to = SequenceTime(d, 0, position);
    if (to < d.playhead) return false; // an ease that runs back: the walk back renders
    d.stepKnown = d.parent == TweenData::kNoParent;
    StepInLoop(d, position, to, NothingDue(d, to), false);
    return true;
}

inline bool TweenManager::StepKnown(TweenData& d, double dt) {
    // StepOneLoop, with what Advance checked then taken as it was.
    const double position = d.position + dt;
    if (!(position < d.duration) || position < d.position || !TargetAlive(d)) return false;
    const double to = SequenceTime(d, 0, position);
    if (to < d.playhead) return false;
    const bool nothingDue = d.linked && to < d.idleUntil; // NothingDue, its item found last time
    StepInLoop(d, position, to, nothingDue, nothingDue);
    return true;
}

[[gnu::always_inline]] inline void TweenManager::StepInLoop(TweenData& d, double position, double to, bool nothingDue, bool nextKnown) {
    if (nothingDue) {
        d.playhead = to;
        ++d.walks;
        if (!nextKnown) {
            const uint32_t next = d.head != TweenData::kNoParent ? d.head : d.tail;
            // (A pointer compare: the count would cost a division by the item's size.)
            const TweenData::Item* at = d.items.data() + next;
            d.idleUntil = at < std::to_address(d.items.end()) ? at->position : std::numeric_limits<double>::infinity();
        }
    } else if (!WalkForward(d, to, true))
        return;
    d.position = position;
    d.completedLoops = 0;
    d.rendered = true;
    // Alive here: the walk ended with it alive, or there was none.
    if (d.onUpdate && !FireSet(d, d.onUpdate)) return;
    d.complete = false;
}

void TweenManager::Sleep(TweenData& d, double dt, int64_t pass) {
    // StepKnown's checks for each coming step, its target taken as living (its end wakes it).
    double position = d.position, playhead = d.playhead;
    int64_t k = 0;
    if (!d.curve && d.ease == Ease::Linear) {
        // SequenceTime is then (p / D) * D clamped, which rises with p and stays within two
        // roundings of it: short of `safe` it is short of the next item; the last few steps
        // below are checked one by one.
        // Short of both the end and `safe`: below the lower of the two.
        const double limit = std::min(d.duration, d.idleUntil * (1 - 1e-12));
        // A step never goes back when dt is not below 0 (a sum with it never falls), so that
        // only the limit is asked, four steps a round (kMaxSleep is a multiple of four).
        if (dt >= 0) {
            while (k < kMaxSleep) {
                const double a = position + dt;
                if (!(a < limit)) break;
                const double b = a + dt;
                if (!(b < limit)) {
                    position = a, k += 1;
                    break;
                }
                const double c = b + dt;
                if (!(c < limit)) {
                    position = b, k += 2;
                    break;
                }
                const double e = c + dt;
                if (!(e < limit)) {
                    position = c, k += 3;
                    break;
                }
                position = e, k += 4;
            }
        }
        if (k > 0) playhead = SequenceTime(d, 0, position);
    }
    for (; k < kMaxSleep; ++k) {
        const double next = position + dt;
        if (!(next < d.duration) || next < position) break;
        const double to = SequenceTime(d, 0, next);
        if (to < playhead || !(to < d.idleUntil)) break;
        position = next;
        playhead = to;
    }
    if (k == 0) return;
    d.asleep = true;
    d.sleptAt = pass;
    d.sleepDt = dt;
    d.wakePosition = position;
    d.wakePlayhead = playhead;
    wake_[d.slot] = pass + k + 1;
    ++sleepers_;
}

void TweenManager::WakeSleeper(TweenData& d) {
    int64_t& wake = wake_[d.slot];
    // The passes that went by it: those before this one, and this one once its turn is past.
    const int64_t last = stepping_ != UINT64_MAX && d.serial > stepping_ ? pass_ - 1 : pass_;
    const int64_t slept = std::min(last, wake - 1) - d.sleptAt;
    if (slept >= wake - 1 - d.sleptAt) {
        d.position = d.wakePosition;
        d.playhead = d.wakePlayhead;
    } else if (slept > 0) {
        for (int64_t k = 0; k < slept; ++k) d.position += d.sleepDt;
        d.playhead = SequenceTime(d, 0, d.position);
    }
    d.walks += static_cast<uint32_t>(slept);
    d.asleep = false;
    wake = 0;
    --sleepers_;
}

void TweenManager::WakeAll() {
    for (uint32_t slot : order_)
        if (wake_[slot] != 0) WakeSleeper(*slots_[slot]);
}

bool TweenManager::RenderSequence(TweenData& d, double position, bool callbacks) {
    const uint32_t generation = d.generation;
    const double D = d.duration;
    const int L = d.LoopCount();
    if (D <= 0) {
        // Only things at 0 (callbacks, empty tweens): all of them at once, once.
        if (!d.complete) {
            if (!MovePlayhead(d, 0, callbacks)) return false;
            d.position = 0;
            d.rendered = true;
            if (callbacks && !Fire(d, d.onUpdate)) return false;
            d.completedLoops = L < 0 ? 1 : L;
            d.complete = true;
            if (callbacks && (!Fire(d, d.onStepComplete) || !Fire(d, d.onComplete))) return false;
        }
        return true;
    }
    const double full = L < 0 ? std::numeric_limits<double>::infinity() : D * L;
    position = std::clamp(position, 0.0, full);
    auto loopOf = [&](double p) -> int64_t {
        // One loop: 0 all the way (below D, p / D stays below 1).
        if (L == 1 || (L >= 0 && p >= full)) return L - 1;
        return static_cast<int64_t>(std::floor(p / D));
    };
    double old = d.position;
    if (position < old) {
        const int64_t k = loopOf(position);
        if (k == loopOf(old) && d.playhead >= 0) {
            if (!MovePlayhead(d, SequenceTime(d, static_cast<int>(k), position - k * D), false)) return false;
            d.position = position;
            d.completedLoops = static_cast<int>(k);
            d.complete = false;
            return true;
        }
        // Across loops: from the very start again, quietly.
        RewindTree(d);
        old = 0;
        callbacks = false;
    }
    int64_t k0 = loopOf(old);
    const int64_t k1 = loopOf(position);
    if (k1 - k0 > kMaxLoopsPerUpdate) {
        for (size_t i = d.items.size(); i-- > 0;)
            if (TweenData* c = Get(d.items[i].child, d.items[i].childGeneration))
                if (c->started) RewindTree(*c);
        ResetPlayhead(d);
        k0 = k1;
    }
    for (int64_t k = k0; k <= k1; ++k) {
        const double local = k < k1 ? D : position - k1 * D;
        if (!MovePlayhead(d, SequenceTime(d, static_cast<int>(k), local), callbacks)) return false;
        if (k < k1) {
            d.completedLoops = static_cast<int>(k + 1);
            if (callbacks && !Fire(d, d.onStepComplete)) return false;
            if (d.loopType != LoopType::Yoyo) {
                for (size_t i = d.items.size(); i-- > 0;)
                    if (TweenData* c = Get(d.items[i].child, d.items[i].childGeneration))
                        if (c->started) RewindTree(*c);
                ResetPlayhead(d);
            }
        }
    }
    const bool done = L >= 0 && position >= full;
    d.position = position;
    d.completedLoops = done ? L : static_cast<int>(k1);
    d.rendered = true;
    if (callbacks && !Fire(d, d.onUpdate)) return false;
    if (done && !d.complete) {
        d.complete = true;
        if (callbacks && (!Fire(d, d.onStepComplete) || !Fire(d, d.onComplete))) return false;
    } else if (!done) {
        d.complete = false;
    }
    return Alive(d, generation);
}

inline bool TweenManager::RenderChild(TweenData& c, double local, bool callbacks, bool oneLoop) {
    if (!TargetAlive(c)) {
        Kill(c, false, true);
        return true;
    }
    double p = local - c.delay;
    if (p < 0) {
        if (!c.started) return false;
        p = 0;
    }
    if (!c.started) {
        Render(c, p, callbacks);
        return true;
    }
    if (c.rendered && p == c.position) return false;
    // Render's dispatch, a call nearer: most children are tweeners of one loop.
    if (oneLoop)
        RenderOneLoop(c, p, callbacks);
    else if (c.isSequence)
        RenderSequence(c, p, callbacks);
    else if (c.LoopCount() == 1 && c.duration > 0)
        RenderOneLoop(c, p, callbacks);
    else
        RenderTweener(c, p, callbacks);
    return true;
}

inline int TweenManager::VisitItem(TweenData& seq, uint32_t generation, const TweenData::Item& it, double from, double to,
                            bool callbacks) {
    if (!it.childData) {
        if (callbacks && it.callback && from < it.position) {
            TweenCallback fn = it.callback;
            RunGuarded(fn);
            return Alive(seq, generation) ? kRan | kDone : kGone;
        }
        return kDone;
    }
    TweenData& c = *it.childData;
    if (!Alive(c, it.childGeneration)) return kDone;
    const double local = std::min(to - it.position, it.length);
    // Most children of a running sequence are done or still waiting, with nothing to render.
    if (!RenderChild(c, local, callbacks, it.oneLoop)) return local == it.length ? kDone : 0;
    return Alive(seq, generation) ? kRan : kGone;
}

bool TweenManager::MovePlayhead(TweenData& seq, double to, bool callbacks) {
    if (!(to < seq.playhead)) return WalkForward(seq, to, callbacks);
    const uint32_t generation = seq.generation;
    const double from = seq.playhead;
    ++seq.walks;
    // Items cannot change once the sequence has started, so indices stay valid (and the items
    // stay where they are while the sequence lives); their callbacks may kill the sequence,
    // which ends the walk.
    TweenData::Item* items = seq.items.data();
    for (auto i = static_cast<uint32_t>(seq.items.size()); i-- > 0;) {
        const TweenData::Item& it = items[i];
        if (it.child == TweenData::kNoParent) {
            if (callbacks && it.callback && to <= it.position && it.position < from) {
                TweenCallback fn = it.callback;
                RunGuarded(fn);
                if (!Alive(seq, generation)) return false;
            }
            continue;
        }
        TweenData* c = Get(it.child, it.childGeneration);
        if (!c || !c->started) continue;
        RenderChild(*c, std::clamp(to - it.position, 0.0, it.length), callbacks, it.oneLoop);
        if (!Alive(seq, generation)) return false;
    }
    seq.playhead = to;
    seq.linked = false;
    return true;
}

bool TweenManager::WalkOn(TweenData& seq, uint32_t generation, uint32_t first, double from, double to,
                          bool callbacks) {
    const TweenData::Item* items = seq.items.data();
    const auto n = static_cast<uint32_t>(seq.items.size());
    for (uint32_t i = first; i < n; ++i) {
        if (to < items[i].position) break;
        if (VisitItem(seq, generation, items[i], from, to, callbacks) & kGone) return false;
    }
    seq.playhead = to;
    seq.linked = false;
    return true;
}

void TweenManager::RewindTree(TweenData& d) {
    if (d.isSequence) {
        for (size_t i = d.items.size(); i-- > 0;)
            if (TweenData* c = Get(d.items[i].child, d.items[i].childGeneration))
                if (c->started) RewindTree(*c);
        ResetPlayhead(d);
    } else if (d.started) {
        if (TargetAlive(d))
            ApplyTweener(d, 0, 0);
        else
            Kill(d, false, true);
    }
    d.position = 0;
    d.completedLoops = 0;
    d.complete = false;
    d.rendered = false;
}

// --- control -------------------------------------------------------------------------------

void TweenManager::Kill(TweenData& d, bool complete, bool silent) {
    if (!d.inUse || d.killed) return;
    Wake(d);
    const uint32_t generation = d.generation;
    if (complete && !silent && d.parent == TweenData::kNoParent) {
        Complete(d);
        if (!Alive(d, generation)) return;
    }
    d.killed = true;
    d.live = TweenData::kNotLive;
    orderStale_ = true;
    Free(d);
    for (const TweenData::Item& it : d.items)
        if (TweenData* c = Get(it.child, it.childGeneration)) Kill(*c, false, silent);
    if (!silent && d.onKill) {
        TweenCallback fn = d.onKill;
        RunGuarded(fn);
    }
}

void TweenManager::Complete(TweenData& d) {
    if (!d.inUse || d.killed) return;
    if (d.parent != TweenData::kNoParent) {
        LogWarning("Tweens: a tween inside a sequence completes with its sequence");
        return;
    }
    const uint32_t generation = d.generation;
    if (!TargetAlive(d)) {
        Kill(d, false, true);
        return;
    }
    const bool wasComplete = d.complete;
    if (!d.started) Startup(d);
    d.delayElapsed = d.delay;
    // An endless tween ends as if it had had one loop: at the end of a forward pass.
    if (d.loops < 0) d.loops = 1;
    if (!Render(d, d.FullDuration(), false)) return;
    if (!wasComplete) {
        d.complete = true;
        if (!Fire(d, d.onComplete)) return;
    }
    if (Alive(d, generation) && d.autoKill) Kill(d, false, false);
}

void TweenManager::Restart(TweenData& d, bool includeDelay) {
    if (d.parent != TweenData::kNoParent) {
        LogWarning("Tweens: a tween inside a sequence restarts with its sequence");
        return;
    }
    RewindTree(d);
    if (d.killed) return;
    d.delayElapsed = includeDelay ? 0 : d.delay;
    d.paused = false;
}

void TweenManager::Rewind(TweenData& d) {
    if (d.parent != TweenData::kNoParent) {
        LogWarning("Tweens: a tween inside a sequence rewinds with its sequence");
        return;
    }
    RewindTree(d);
    if (d.killed) return;
    d.delayElapsed = 0;
    d.paused = true;
}

void TweenManager::Goto(TweenData& d, double position, bool andPlay) {
    if (d.parent != TweenData::kNoParent) {
        LogWarning("Tweens: a tween inside a sequence moves with its sequence");
        return;
    }
    if (!TargetAlive(d)) {
        Kill(d, false, true);
        return;
    }
    const uint32_t generation = d.generation;
    if (!d.started) Startup(d);
    d.delayElapsed = d.delay;
    const double full = d.FullDuration();
    position = std::max(0.0, position);
    if (full >= 0) position = std::min(position, full);
    const bool forward = position >= d.position;
    if (!Render(d, position, forward)) return;
    d.paused = !andPlay;
    if (Alive(d, generation) && d.complete && d.autoKill) Kill(d, false, false);
}

// --- sequence building -----------------------------------------------------------------------

bool TweenManager::CanBuild(const TweenData& seq) const {
    if (!seq.isSequence) return false;
    if (seq.started || seq.parent != TweenData::kNoParent) {
        LogWarning("Tweens: a sequence can only be built before it starts and while it stands on its own");
        return false;
    }
    return true;
}

bool TweenManager::Insert(TweenData& seq, double position, TweenData& child, bool prepend) {
    if (!CanBuild(seq)) return false;
    if (&child == &seq || child.parent != TweenData::kNoParent || child.started) {
        LogWarning("Tweens: this tween cannot go into the sequence (it is the sequence, nested already or running)");
        return false;
    }
    if (child.loops < 0) {
        LogWarning("Tweens: a tween inside a sequence cannot loop without end; it plays once");
        child.loops = 1;
    }
    if (child.speedBased) {
        LogWarning("Tweens: a tween inside a sequence cannot be speed-based; its speed is taken as seconds");
        child.speedBased = false;
        child.duration = child.speed;
    }
    TweenData::Item item;
    item.length = child.delay + child.FullDuration();
    if (prepend) {
        for (TweenData::Item& it : seq.items) it.position += item.length;
        seq.duration += item.length;
        position = 0;
    }
    item.position = std::max(0.0, position);
    item.child = child.slot;
    item.childGeneration = child.generation;
    item.childData = &child;
    item.oneLoop = !child.isSequence && child.LoopCount() == 1 && child.duration > 0;
    child.parent = seq.slot;
    orderStale_ = true;
    child.paused = false;
    seq.duration = std::max(seq.duration, item.position + item.length);
    seq.lastInsert = item.position;
    seq.items.push_back(std::move(item));
    return true;
}

void TweenManager::InsertCallback(TweenData& seq, double position, TweenCallback fn) {
    if (!CanBuild(seq)) return;
    TweenData::Item item;
    item.position = std::max(0.0, position);
    item.callback = std::move(fn);
    seq.duration = std::max(seq.duration, item.position);
    seq.lastInsert = item.position;
    seq.items.push_back(std::move(item));
}

void TweenManager::Prepend(TweenData& seq, double length) {
    if (!CanBuild(seq)) return;
    length = std::max(0.0, length);
    for (TweenData::Item& it : seq.items) it.position += length;
    seq.duration += length;
    seq.lastInsert = 0;
}

int TweenManager::CountTopLevel(bool tweeners, bool sequences, bool playingOnly) const {
    int n = 0;
    for (const auto& p : slots_) {
        const TweenData& d = *p;
        if (!d.inUse || d.killed || d.parent != TweenData::kNoParent) continue;
        if (d.isSequence ? !sequences : !tweeners) continue;
        if (playingOnly && (d.paused || d.complete)) continue;
        ++n;
    }
    return n;
}

} // namespace engine
