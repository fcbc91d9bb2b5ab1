/*
 * Takes a component through its lifecycle and ties its routines and delayed calls to it. The Do
 * methods wrap the virtual callbacks in flags, so a repeated call does nothing. Routines run in
 * the current engine's scheduler, while routines_ keeps the ones to stop with this component;
 * delayed calls sit in the engine's list under the component as key. Destruction ends both before
 * the component is marked destroyed, and from then on new ones are refused.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }


void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes: neither OnEnable nor OnDisable is raised here.
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (enabled) {
        owner_->scene().Wake(this);
        DoEnable();
    } else {
        owner_->scene().trim_ = true;
        DoDisable();
    }
}

void Component::DoAwake() {
    if (awoken_ || destroyed_) return;
    awoken_ = true;
    Awake();
}

void Component::DoEnable() {
    if (enabledCalled_ || destroyed_) return;
    // Set before the callback, so that an OnEnable which leads back here is not raised twice.
    // DoDisable clears it the same way, which keeps the two callbacks in pairs.
    enabledCalled_ = true;
    OnEnable();
}

void Component::DoDisable() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    OnDisable();
}

void Component::DoStart() {
    if (started_) return;
    started_ = true;
    Start();
}

// The order matters: OnDisable runs while the component still counts as alive, and what it
// schedules is cancelled by the two steps after it. OnDestroy comes last, with the mark set, so it
// can start neither routines nor delayed calls; a component that never had Awake doesn't get it.
void Component::DoDestroy() {
    if (destroyed_) return;
    if (enabledCalled_) DoDisable();
    StopAllRoutines();
    if (Engine::HasCurrent()) Engine::Current().delayedCalls().Cancel(this);
    destroyed_ = true;
    TweenManager::TargetDestroyed(this);
    if (awoken_) OnDestroy();
}

bool Component::CanStartRoutine() const { return !destroyed_ && owner_ && owner_->activeInHierarchy(); }

// The ended routines leave the component's list before the new one's first step, which may
// start others on this component.
[[gnu::always_inline]] inline bool Component::ReadyToStart() {
    if (!CanStartRoutine()) {
        // The phone engine refuses to start a routine on an inactive object.
        LogWarning("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return false;
    }
    std::erase_if(routines_, [](const auto& s) { return s->finished; });
    return true;
}

RoutineHandle Component::Keep(RoutineRef state) {
    // The first step has already run, so a routine that ended in it needs no place in the list;
    // its handle is returned all the same.
    if (!state->finished) routines_.push_back(state);
    return RoutineHandle(std::move(state));
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!ReadyToStart()) return RoutineHandle();
    return Keep(Engine::Current().routines().Start(this, std::move(routine)));
}

RoutineHandle Component::StartRoutine(std::unique_ptr<RoutineTask> task) {
    if (!ReadyToStart()) return RoutineHandle();
    return Keep(Engine::Current().routines().Start(this, std::move(task)));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (!handle.state()) return;
    // A routine that belongs to another component is left running.
    if (handle.state()->owner == this || handle.state()->owner == nullptr)
        Engine::Current().routines().Stop(handle.state());
}

void Component::StopAllRoutines() {
    // Most objects deactivated run none.
    if (routines_.empty()) return;
    // Stopping works on a list moved aside, so a routine started meanwhile goes into routines_
    // without disturbing this loop.
    auto list = std::move(routines_);
    routines_.clear();
    if (Engine::HasCurrent())
        for (auto& s : list) Engine::Current().routines().Stop(s.get());
    // Nothing started meanwhile: the list takes its buffer back for the next routine.
    if (routines_.empty()) {
        list.clear();
        routines_.swap(list);
    }
}

void Component::RegisterMethod(const std::string& name, std::function<void()> method) {
    methods_[name] = std::move(method);
}

void Component::Invoke(const std::string& name, float seconds) {
    auto it = methods_.find(name);
    if (it == methods_.end()) {
        LogWarning("Trying to Invoke method: " + this->name() + "." + name + " couldn't be called.");
        return;
    }
    // The callable is copied when scheduled: registering another under the same name later doesn't
    // change calls already pending.
    Invoke(name, seconds, it->second);
}

void Component::Invoke(const std::string& name, float seconds, std::function<void()> call) {
    if (destroyed_) return;
    // Due in scaled time: at Time::time 10 with 2 seconds it is due at 12, later in real time if
    // timeScale is below 1. The -1 means no repeat, since only a repeat above 0 is scheduled
    // again.
    Engine::Current().delayedCalls().Add(this, name, Time::time + seconds, -1, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float seconds, float repeatRate) {
    auto it = methods_.find(name);
    if (it == methods_.end() || destroyed_) return;
    Engine::Current().delayedCalls().Add(this, name, Time::time + seconds, repeatRate, it->second);
}

void Component::CancelInvoke() { Engine::Current().delayedCalls().Cancel(this); }
void Component::CancelInvoke(const std::string& name) { Engine::Current().delayedCalls().Cancel(this, name); }
bool Component::IsInvoking(const std::string& name) const { return Engine::Current().delayedCalls().Pending(this, name); }
bool Component::IsInvoking() const { return Engine::Current().delayedCalls().Pending(this); }

} // namespace engine
