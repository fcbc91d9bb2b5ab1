#pragma once
#include "engine/Component.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class AnimationCurve;
class GameObject;
class Transform;

namespace detail {

// The key a target is known by, the same whichever of its types a caller holds: a component
// by its Component part, any other polymorphic object by its whole object, the rest as is.
template <class T>
const void* TargetKey(const T* target) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<const Component*>(target);
    } else if constexpr (std::is_polymorphic_v<T>) {
        if (const auto* c = dynamic_cast<const Component*>(target)) return c;
        return dynamic_cast<const void*>(target);
    } else {
        return target;
    }
}

// Which tween a handle names: a pool slot, the slot's generation when the tween was made (a
// recycled slot has a newer one) and the tween manager that made it.
struct TweenKey {
    uint32_t slot = 0;
    uint32_t generation = 0;
    uint32_t manager = 0; // 0: names nothing
    bool operator==(const TweenKey&) const = default;
};

// What tween and sequence handles share. A handle is a small value; it never owns the tween.
// Once the tween is killed (or has completed and auto-killed) every query reads as inactive
// and every control or setter does nothing, so keeping an old handle around is harmless.
// Setters return the handle's own type so that chains keep working:
//   DOMove(t, to, 0.3f).SetEase(Ease::OutBack).OnComplete(fn);
template <class Self>
class TweenControl {
public:
    // --- state -----------------------------------------------------------------------------
    // Alive: not killed. A completed tween with SetAutoKill(false) stays active until killed.
    bool IsActive() const;
    // Active, started or waiting for its delay, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Inside a sequence: the sequence owns it and drives it.
    bool IsNested() const;
    // Seconds of one loop (includeLoops: of all loops; infinite loops give -1). Delay excluded.
    float Duration(bool includeLoops = true) const;
    // Seconds played, delay excluded (includeLoops false: within the current loop).
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    // --- options (set them before the tween starts; most are read when it starts) ----------
    Self& SetEase(Ease ease, float overshoot = 1.70158f);
    Self& SetEase(const AnimationCurve& curve); // curve over 0..1, its value is the eased fraction
    Self& SetDelay(float seconds);
    // loops: number of loops, -1 without end; 0 and 1 both play once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the value at the start.
    Self& SetRelative(bool relative = true);
    // The duration argument is a speed in units per second; the duration becomes
    // distance / speed when the tween starts. Ignored inside sequences.
    Self& SetSpeedBased(bool speedBased = true);
    // true: run on unscaled time (ignores Time::timeScale).
    Self& SetUpdate(bool unscaledTime);
    Self& SetTimeScale(float scale);
    // Rounds the values to whole units each update.
    Self& SetSnapping(bool snapping = true);
    // Plays from the given end value to the value the target has when the tween starts.
    Self& From();
    // false: a completed tween stays alive (Restart/Rewind/Goto work) until Kill.
    Self& SetAutoKill(bool autoKill);
    Self& SetId(std::string id);
    // The target decides Tweens::Kill(target) and the lifetime: a tween whose scene object or
    // component is destroyed is killed silently (no callback at all, OnKill included). A plain
    // pointer only names the tween for Kill(target); its lifetime is the caller's business.
    Self& SetTarget(GameObject* target);
    Self& SetTarget(Component* target);
    Self& SetTarget(Transform* target); // lives as long as its scene object
    Self& SetTarget(const void* target);
    // Any other type: a component (also through another of its bases) is taken as one.
    template <class T>
    Self& SetTarget(T* target) {
        using U = std::remove_cv_t<T>;
        U* p = const_cast<U*>(target);
        if constexpr (std::is_base_of_v<Component, U>) {
            return SetTarget(static_cast<Component*>(p));
        } else if constexpr (std::is_polymorphic_v<U>) {
            if (auto* c = dynamic_cast<Component*>(p)) return SetTarget(c);
            return SetTarget(TargetKey(target));
        } else {
            return SetTarget(static_cast<const void*>(target));
        }
    }

    // --- callbacks (one of each kind; setting again replaces) -------------------------------
    Self& OnStart(TweenCallback fn);        // once, when it first starts after its delay
    Self& OnUpdate(TweenCallback fn);       // after every update that moved it
    Self& OnStepComplete(TweenCallback fn); // at the end of every loop
    Self& OnComplete(TweenCallback fn);     // once, when the last loop ends (or on Complete())
    Self& OnKill(TweenCallback fn);         // once, when it is killed (also after auto-kill)

    // --- control (ignored on tweens inside a sequence, except Kill) --------------------------
    // complete: jump to the end first (OnComplete fires) and then kill.
    void Kill(bool complete = false);
    // Jumps to the end of all loops (for infinite loops: the end of one forward loop), fires
    // OnComplete; auto-kills at the same time unless SetAutoKill(false).
    void Complete();
    void Pause();
    void Play();
    // Back to the start values, delay included (includeDelay false: skips it), and plays.
    void Restart(bool includeDelay = true);
    // Back to the start values and paused.
    void Rewind();
    // Moves to a time (seconds, delay excluded, loops included) and applies the value at once;
    // callbacks of the passed loops' ends and completion fire. andPlay false also pauses.
    void Goto(float seconds, bool andPlay = false);

    const TweenKey& key() const { return key_; }
    bool operator==(const TweenControl& other) const { return key_ == other.key_; }

protected:
    TweenControl() = default;
    explicit TweenControl(TweenKey key) : key_(key) {}
    Self& self() { return static_cast<Self&>(*this); }

    TweenKey key_;
};

} // namespace detail
} // namespace engine
