/*
 * Turns the static tween calls into work on the current engine's TweenManager. Makers ask for it
 * through Running, which logs when no engine runs, and return an empty handle then; queries and
 * bulk operations use Current and quietly report zero or false. Handles carry a key rather than a
 * pointer, so they can outlive the tween they name. Operations on a target go through OnTarget,
 * which walks that target's slots and counts the tweens it acted on.
 */
#include "engine/tween/Tweens.h"

#include "engine/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {
namespace {

// The packing is part of the wrapper's type, so that the wrapper holds only the caller's
// getter or setter and fits inside the tween.
template <class T, int N, TweenValue (*Pack)(const T&), T (*Unpack)(const TweenValue&)>
TweenHandle MakeTween(TweenGetter<T> getter, TweenSetter<T> setter, T end, float duration) {
    // The manager is asked for first, so without an engine the missing accessors are not reported.
    TweenManager* m = TweenManager::Running();
    if (!m) return {};
    if (!getter || !setter) {
        LogError("Tweens: a value tween needs both a getter and a setter");
        return {};
    }
    // The wrappers convert between T and the packed four floats, and N tells the manager how many
    // of those axes are in use.
    TweenData& d = m->NewTweener(
        N, [g = std::move(getter)] { return Pack(g()); },
        [s = std::move(setter)](const TweenValue& v) { s(Unpack(v)); }, Pack(end), duration);
    return TweenHandle(m->KeyOf(d));
}

// Runs op on the live tweens of a target and returns how many it ran on. Nested tweens are passed
// over and not counted unless includeNested is set.
template <class Op>
int OnTarget(const void* target, bool includeNested, Op op) {
    TweenManager* m = TweenManager::Current();
    if (!m || !target) return 0;
    return m->ForEachLiveOnTarget(target, [&](TweenData& d) {
        // The walk goes over a list taken at its start, and an op may run callbacks. One of them
        // may have given a later tween another target, so the key is checked again here.
        if (d.targetKey != target) return false;
        if (!includeNested && d.parent != TweenData::kNoParent) return false;
        op(*m, d);
        return true;
    });
}

} // namespace

TweenHandle detail::PackedTween(int dims, InplaceFunction<TweenValue()>&& getter,
                                InplaceFunction<void(const TweenValue&)>&& setter, TweenValue end, float duration) {
    TweenManager* m = TweenManager::Running();
    if (!m) return {};
    return TweenHandle(m->KeyOf(m->NewTweener(dims, std::move(getter), std::move(setter), end, duration)));
}

void Tweens::SetTweensCapacity(int tweeners, int sequences) {
    if (TweenManager* m = TweenManager::Running()) m->SetCapacity(tweeners, sequences);
}

SequenceHandle Tweens::Sequence() {
    TweenManager* m = TweenManager::Running();
    if (!m) return {};
    return SequenceHandle(m->KeyOf(m->NewSequence()));
}

TweenHandle Tweens::To(TweenGetter<float> getter, TweenSetter<float> setter, float end, float duration) {
    return MakeTween<float, 1, PackFloat, UnpackFloat>(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::To(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, Vec3 end, float duration) {
    return MakeTween<Vec3, 3, PackVec3, UnpackVec3>(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::To(TweenGetter<Color> getter, TweenSetter<Color> setter, Color end, float duration) {
    return MakeTween<Color, 4, PackColor, UnpackColor>(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::Delay(float seconds, TweenCallback onComplete) {
    TweenManager* m = TweenManager::Running();
    if (!m) return {};
    // No axes and no accessors: the tween only lets time pass. The callback is attached before the
    // handle is returned, so the caller need not chain OnComplete.
    TweenData& d = m->NewTweener(0, nullptr, nullptr, TweenValue{}, seconds);
    d.ease = Ease::Linear;
    d.onComplete = std::move(onComplete);
    return TweenHandle(m->KeyOf(d));
}

int Tweens::KillTarget(const void* key, bool complete) {
    // Nested tweens die too (without completing): their sequence skips them from then on.
    return OnTarget(key, true, [complete](TweenManager& m, TweenData& d) {
        // The complete flag counts for top-level tweens only; a nested one is killed where it
        // stands even when the caller asked for completion.
        m.Kill(d, complete && d.parent == TweenData::kNoParent, false);
    });
}

int Tweens::KillById(const std::string& id, bool complete) {
    TweenManager* m = TweenManager::Current();
    if (!m) return 0;
    // Ids have no index, so this walks the whole pool, unlike the calls by target. Nested tweens
    // with the id are left alone.
    return m->ForEachLive([&](TweenData& d) {
        if (d.id != id || d.parent != TweenData::kNoParent) return false;
        m->Kill(d, complete, false);
        return true;
    });
}

int Tweens::KillAll(bool complete) {
    TweenManager* m = TweenManager::Current();
    if (!m) return 0;
    // Tweens made by callbacks during this walk are not in its list and so survive the call. The
    // result counts top-level tweens, not the children that go with them.
    return m->ForEachLive([&](TweenData& d) {
        if (d.parent != TweenData::kNoParent) return false; // dies with its sequence
        m->Kill(d, complete, false);
        return true;
    });
}

int Tweens::CompleteTarget(const void* key) {
    return OnTarget(key, false, [](TweenManager& m, TweenData& d) { m.Complete(d); });
}

// Serves both Pause and Play. A tween already in the wanted state is counted too, so the result is
// the number of top-level tweens on the target, not of changes.
int Tweens::PauseTarget(const void* key, bool paused) {
    return OnTarget(key, false, [paused](TweenManager&, TweenData& d) { d.paused = paused; });
}

int Tweens::RestartTarget(const void* key, bool includeDelay) {
    return OnTarget(key, false, [includeDelay](TweenManager& m, TweenData& d) { m.Restart(d, includeDelay); });
}

bool Tweens::IsTweeningTarget(const void* key, bool alsoCheckIfPlaying) {
    TweenManager* m = TweenManager::Current();
    if (!m || !key) return false;
    // The function changes nothing and only answers whether a tween counts, so the walk's total
    // serves as the test. With alsoCheckIfPlaying, a tween that is paused or has completed does
    // not count.
    return m->ForEachLiveOnTarget(key, [&](TweenData& d) {
        return d.parent == TweenData::kNoParent && (!alsoCheckIfPlaying || (!d.paused && !d.complete));
    }) > 0;
}

int Tweens::TotalActiveTweens() {
    TweenManager* m = TweenManager::Current();
    return m ? m->CountTopLevel(true, true, false) : 0;
}

int Tweens::TotalActiveTweeners() {
    TweenManager* m = TweenManager::Current();
    return m ? m->CountTopLevel(true, false, false) : 0;
}

int Tweens::TotalActiveSequences() {
    TweenManager* m = TweenManager::Current();
    return m ? m->CountTopLevel(false, true, false) : 0;
}

// The third flag narrows the count to playing tweens; the other totals pass false and so include
// paused ones.
int Tweens::TotalPlayingTweens() {
    TweenManager* m = TweenManager::Current();
    return m ? m->CountTopLevel(true, true, true) : 0;
}

void Tweens::SetTimeScale(float scale) {
    // A negative scale becomes 0, so time never runs backwards. With 0 as the first argument,
    // std::max also returns 0 for a NaN.
    if (TweenManager* m = TweenManager::Running()) m->timeScale = std::max(0.0f, scale);
}

float Tweens::timeScale() {
    TweenManager* m = TweenManager::Current();
    // Without an engine the normal speed of 1 is reported.
    return m ? static_cast<float>(m->timeScale) : 1.0f;
}

} // namespace engine
