#pragma once
#include "engine/Math.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenValue.h"

#include "engine/InplaceFunction.h"

#include <string>

namespace engine {

// The tween library's entry points (the engine's own tween layer; see Tween.h for the
// transform and value shortcuts).
//
// Semantics every caller may rely on:
// - Default easing: Ease::OutQuad for tweens, Ease::Linear for sequences.
// - Update order: every tween advances once a frame in the tween manager's OnPostUpdate (after
//   Update, routines and delayed calls), in creation order. A tween made during a frame first
//   advances on the next frame's tween update; one made between frames on the next frame.
// - Start values are read when a tween starts (after its delay; inside a sequence, when the
//   sequence reaches it), so chained moves continue from where the last one ended.
// - A tween of duration 0 (or whose speed-based distance is 0) completes on its first update,
//   never inside the call that made it, so callbacks chained after the maker are in place.
// - OnComplete fires exactly once per play (Restart plays again). Killing any tween (itself
//   included) inside any callback is safe, and so is making new tweens; these first advance
//   on the next frame.
// - Killed tweens are gone at once for every query; their slots are reused after the update.
// - Complete() and Kill(true) jump to the end and fire the tween's own OnComplete only: the
//   callbacks and tweens' callbacks inside a skipped stretch of a sequence do not run.
// - A callback that throws is logged; the tween goes on.
// - A tween whose target scene object or component is destroyed is dropped silently: its
//   value is not touched again and none of its callbacks runs. A scene load drops them at once.

// The getter and setter of a value tween; they sit inside the tween, as the tween's callbacks do.
template <class T>
using TweenGetter = InplaceFunction<T(), 40>;
template <class T>
using TweenSetter = InplaceFunction<void(T), 40>;

namespace detail {
// A value tween whose accessors give and take the packed value themselves, so that each write
// calls them straight (no wrapper in between): the way in of the tweens of drawn values.
TweenHandle PackedTween(int dims, InplaceFunction<TweenValue()>&& getter,
                        InplaceFunction<void(const TweenValue&)>&& setter, TweenValue end, float duration);
} // namespace detail

class Tweens {
public:
    // Reserves room for this many tweens and sequences; more still work (the pool grows, with
    // one log line the first time).
    static void SetTweensCapacity(int tweeners, int sequences);

    static SequenceHandle Sequence();

    // A value through a getter and a setter. Set a target (SetTarget) when the setter touches
    // a scene object or component, so the tween dies with it.
    static TweenHandle To(TweenGetter<float> getter, TweenSetter<float> setter, float end, float duration);
    static TweenHandle To(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, Vec3 end, float duration);
    static TweenHandle To(TweenGetter<Color> getter, TweenSetter<Color> setter, Color end, float duration);
    // A timer: a tween of nothing, for OnComplete after a delay.
    static TweenHandle Delay(float seconds, TweenCallback onComplete);

    // Operations on every tween whose target is the given one (the object itself, whichever
    // of its types the pointer has; a plain void pointer must be the very pointer that was set).
    // Kill reaches tweens inside sequences too: they die without completing and their sequence
    // skips them from then on. The others act on top-level tweens only. They return how many
    // tweens they touched.
    template <class T>
    static int Kill(const T* target, bool complete = false) {
        return KillTarget(detail::TargetKey(target), complete);
    }
    template <class T>
    static int Complete(const T* target) {
        return CompleteTarget(detail::TargetKey(target));
    }
    template <class T>
    static int Pause(const T* target) {
        return PauseTarget(detail::TargetKey(target), true);
    }
    template <class T>
    static int Play(const T* target) {
        return PauseTarget(detail::TargetKey(target), false);
    }
    template <class T>
    static int Restart(const T* target, bool includeDelay = true) {
        return RestartTarget(detail::TargetKey(target), includeDelay);
    }
    template <class T>
    static bool IsTweening(const T* target, bool alsoCheckIfPlaying = false) {
        return IsTweeningTarget(detail::TargetKey(target), alsoCheckIfPlaying);
    }
    static int KillById(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);

    static int TotalActiveTweens();    // top-level tweens and sequences alive
    static int TotalActiveTweeners();  // top-level value tweens alive
    static int TotalActiveSequences(); // top-level sequences alive
    static int TotalPlayingTweens();   // top-level ones playing

    // A speed factor for every tween (1 is normal), on top of Time::timeScale.
    static void SetTimeScale(float scale);
    static float timeScale();

private:
    static int KillTarget(const void* key, bool complete);
    static int CompleteTarget(const void* key);
    static int PauseTarget(const void* key, bool paused);
    static int RestartTarget(const void* key, bool includeDelay);
    static bool IsTweeningTarget(const void* key, bool alsoCheckIfPlaying);
};

} // namespace engine
