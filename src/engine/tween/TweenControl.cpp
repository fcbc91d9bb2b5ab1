/*
 * Turns a handle's key into the pooled tween it names, then reads it, edits its options or hands
 * the request to the manager that made it. Every handle method looks the key up afresh through
 * TweenManager::Find, so a dead tween comes back as null and the call reads as zero or does
 * nothing. The lookup also wakes a sleeping sequence, which brings its position up to date before
 * it is read. Plain options are written straight into the tween, while playback and the target
 * index are left to the manager.
 */
#include "engine/tween/TweenControl.h"

#include "engine/Log.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <memory>

namespace engine::detail {
namespace {

// Options that decide a tween's place in its sequence's timeline are fixed once it is in one.
bool FixedInSequence(const TweenData& d, const char* what) {
    // The sequence took the child's delay plus all its loops as the item's length on insertion: a
    // delay of 0.5 and two loops of 1 s hold 2.5 s. A later change would no longer match that.
    if (d.parent == TweenData::kNoParent) return false;
    LogWarning(std::string("Tweens: ") + what + " of a tween inside a sequence is fixed once it is added");
    return true;
}

} // namespace

template <class Self>
bool TweenControl<Self>::IsActive() const {
    return TweenManager::Find(key_) != nullptr;
}

template <class Self>
bool TweenControl<Self>::IsPlaying() const {
    const TweenData* d = TweenManager::Find(key_);
    // Only the tween's own flags count, so a nested tween can read as playing while its sequence
    // is paused.
    return d && !d->paused && !d->complete;
}

template <class Self>
bool TweenControl<Self>::IsComplete() const {
    const TweenData* d = TweenManager::Find(key_);
    return d && d->complete;
}

template <class Self>
bool TweenControl<Self>::IsNested() const {
    const TweenData* d = TweenManager::Find(key_);
    return d && d->parent != TweenData::kNoParent;
}

template <class Self>
float TweenControl<Self>::Duration(bool includeLoops) const {
    const TweenData* d = TweenManager::Find(key_);
    if (!d) return 0;
    // Still 0 for a speed-based tween that has not started, as Startup works it out from the
    // distance.
    if (!includeLoops) return static_cast<float>(d->duration);
    return static_cast<float>(d->FullDuration());
}

template <class Self>
float TweenControl<Self>::Elapsed(bool includeLoops) const {
    const TweenData* d = TweenManager::Find(key_);
    if (!d) return 0;
    if (includeLoops) return static_cast<float>(d->position);
    // The subtraction below would give 0 at the end: three loops of 2 s leave 6 - 3 * 2.
    if (d->complete) return static_cast<float>(d->duration);
    return static_cast<float>(std::max(0.0, d->position - d->completedLoops * d->duration));
}

template <class Self>
int TweenControl<Self>::CompletedLoops() const {
    const TweenData* d = TweenManager::Find(key_);
    return d ? d->completedLoops : 0;
}

template <class Self>
Self& TweenControl<Self>::SetEase(Ease ease, float overshoot) {
    if (TweenData* d = TweenManager::Find(key_)) {
        d->ease = ease;
        d->overshoot = overshoot;
        // A curve wins over the ease wherever a tween is evaluated, so an old one has to go.
        d->curve.reset();
    }
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetEase(const AnimationCurve& curve) {
    if (TweenData* d = TweenManager::Find(key_)) d->curve = std::make_shared<const AnimationCurve>(curve);
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetDelay(float seconds) {
    // Raising the delay of a running tween holds it again: from 0.2 to 0.5 it stands still for
    // another 0.3 s.
    if (TweenData* d = TweenManager::Find(key_))
        if (!FixedInSequence(*d, "the delay")) d->delay = std::max(0.0f, seconds);
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetLoops(int loops, LoopType type) {
    if (TweenData* d = TweenManager::Find(key_)) {
        if (FixedInSequence(*d, "the loops")) return self();
        d->loops = loops < 0 ? -1 : std::max(loops, 1);
        d->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetRelative(bool relative) {
    // Read once, in Startup, so it changes nothing on a tween that has started.
    if (TweenData* d = TweenManager::Find(key_)) d->relative = relative;
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetSpeedBased(bool speedBased) {
    if (TweenData* d = TweenManager::Find(key_)) {
        if (d->isSequence || d->started || FixedInSequence(*d, "speed-based timing")) return self();
        if (speedBased && !d->speedBased) {
            // The number given as duration becomes the speed: 5 over a distance of 10 lasts 2 s.
            // The test above keeps a second call from overwriting the speed with 0.
            d->speed = d->duration;
            d->duration = 0;
        } else if (!speedBased && d->speedBased) {
            d->duration = d->speed;
        }
        d->speedBased = speedBased;
    }
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetUpdate(bool unscaledTime) {
    // The frame loop reads this for top-level tweens only; a nested one follows its sequence's
    // clock.
    if (TweenData* d = TweenManager::Find(key_)) d->unscaled = unscaledTime;
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetTimeScale(float scale) {
    // A scale of 0 holds the tween still without pausing it, so IsPlaying stays true.
    if (TweenData* d = TweenManager::Find(key_)) d->timeScale = std::max(0.0f, scale);
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetSnapping(bool snapping) {
    if (TweenData* d = TweenManager::Find(key_)) d->snapping = snapping;
    return self();
}

template <class Self>
Self& TweenControl<Self>::From() {
    // Startup swaps the ends after applying a relative offset: a value of 10 with an offset of 5
    // plays from 15 to 10.
    if (TweenData* d = TweenManager::Find(key_))
        if (!d->isSequence && !d->started) d->from = true;
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetAutoKill(bool autoKill) {
    // Looked at when the tween completes; turning it on afterwards does not by itself kill a
    // completed one.
    if (TweenData* d = TweenManager::Find(key_)) d->autoKill = autoKill;
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetId(std::string id) {
    if (TweenData* d = TweenManager::Find(key_)) d->id = std::move(id);
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetTarget(GameObject* target) {
    TweenManager* m;
    if (TweenData* d = TweenManager::Find(key_, m)) m->SetLifeObject(*d, target, target);
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetTarget(Component* target) {
    TweenManager* m;
    if (TweenData* d = TweenManager::Find(key_, m)) {
        // Empty when no shared pointer owns the component; the target then only names the tween.
        auto owned = target ? target->weak_from_this().lock() : nullptr;
        m->SetTargetKey(*d, target);
        // Either reference counts as a living target, so an old object left here would outlive the
        // component's end.
        d->lifeObject.Reset();
        d->lifeComponent = Ref<Component>(owned);
        d->hasLife = owned != nullptr;
        // 0 makes the next step look at the target, while kNoLife passes that check at once.
        d->aliveAt = owned ? 0 : TweenData::kNoLife;
    }
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetTarget(Transform* target) {
    TweenManager* m;
    if (TweenData* d = TweenManager::Find(key_, m))
        m->SetLifeObject(*d, target, target ? &target->gameObject() : nullptr);
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetTarget(const void* target) {
    TweenManager* m;
    if (TweenData* d = TweenManager::Find(key_, m)) {
        m->SetTargetKey(*d, target);
        d->lifeObject.Reset();
        d->lifeComponent.Reset();
        d->hasLife = false;
        // With both references empty, any lower value would make the tween look orphaned and get
        // it killed.
        d->aliveAt = TweenData::kNoLife;
    }
    return self();
}

template <class Self>
Self& TweenControl<Self>::OnStart(TweenCallback fn) {
    // Complete and Goto start a tween without calling this, and Restart does not make it fire
    // again.
    if (TweenData* d = TweenManager::Find(key_)) d->onStart = std::move(fn);
    return self();
}

template <class Self>
Self& TweenControl<Self>::OnUpdate(TweenCallback fn) {
    if (TweenData* d = TweenManager::Find(key_)) d->onUpdate = std::move(fn);
    return self();
}

template <class Self>
Self& TweenControl<Self>::OnStepComplete(TweenCallback fn) {
    // Complete() skips this callback and fires only OnComplete.
    if (TweenData* d = TweenManager::Find(key_)) d->onStepComplete = std::move(fn);
    return self();
}

template <class Self>
Self& TweenControl<Self>::OnComplete(TweenCallback fn) {
    if (TweenData* d = TweenManager::Find(key_)) d->onComplete = std::move(fn);
    return self();
}

template <class Self>
Self& TweenControl<Self>::OnKill(TweenCallback fn) {
    if (TweenData* d = TweenManager::Find(key_)) d->onKill = std::move(fn);
    return self();
}

template <class Self>
void TweenControl<Self>::Kill(bool complete) {
    TweenManager* m;
    // A nested tween is killed without being completed first, and a sequence takes its children
    // with it.
    if (TweenData* d = TweenManager::Find(key_, m)) m->Kill(*d, complete, false);
}

template <class Self>
void TweenControl<Self>::Complete() {
    TweenManager* m;
    // An endless tween is left with one loop, so a later Restart plays it once.
    if (TweenData* d = TweenManager::Find(key_, m)) m->Complete(*d);
}

template <class Self>
void TweenControl<Self>::Pause() {
    if (TweenData* d = TweenManager::Find(key_)) {
        if (d->parent != TweenData::kNoParent)
            LogWarning("Tweens: a tween inside a sequence pauses with its sequence");
        else
            d->paused = true;
    }
}

template <class Self>
void TweenControl<Self>::Play() {
    // A completed tween stays at its end, as the frame loop passes over it until Restart or Goto
    // moves it back.
    if (TweenData* d = TweenManager::Find(key_)) {
        if (d->parent != TweenData::kNoParent)
            LogWarning("Tweens: a tween inside a sequence plays with its sequence");
        else
            d->paused = false;
    }
}

template <class Self>
void TweenControl<Self>::Restart(bool includeDelay) {
    TweenManager* m;
    if (TweenData* d = TweenManager::Find(key_, m)) m->Restart(*d, includeDelay);
}

template <class Self>
void TweenControl<Self>::Rewind() {
    TweenManager* m;
    // The delay starts over too, so Play waits for it again.
    if (TweenData* d = TweenManager::Find(key_, m)) m->Rewind(*d);
}

template <class Self>
void TweenControl<Self>::Goto(float seconds, bool andPlay) {
    TweenManager* m;
    // Times past the end are clamped, and landing there kills an auto-kill tween. Moving backwards
    // fires no callbacks.
    if (TweenData* d = TweenManager::Find(key_, m)) m->Goto(*d, seconds, andPlay);
}

// The method bodies are visible only in this source file, so a new handle type needs its own
// instantiation here to link.
template class TweenControl<TweenHandle>;
template class TweenControl<SequenceHandle>;

} // namespace engine::detail
