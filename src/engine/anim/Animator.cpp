/*
 * Runs a state machine over a table of states, with current_ and default_ as indices into it. Each
 * Advance takes at most one transition, moves the clock, fires the events passed and then calls
 * onUpdate. Enter is the single way into a state and bumps serial_, which lets the event code see
 * that a handler switched states. Handlers may edit the tables mid-pass, so whatever is needed
 * after a call is copied or looked up again.
 */
#include "engine/anim/Animator.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/ClipEvents.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The stable sort keeps events with equal times in the order given. A state with a known name is
// replaced in its slot, so current_, default_ and the clock stay as they were. The returned
// reference lasts only until the table grows.
AnimatorState& Animator::AddState(AnimatorState state) {
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    const int existing = IndexOf(state.name);
    if (existing >= 0) {
        states_[static_cast<size_t>(existing)] = std::move(state);
        return states_[static_cast<size_t>(existing)];
    }
    states_.push_back(std::move(state));
    if (default_ < 0) {
        default_ = 0;
        if (current_ < 0) Enter(0, 0);
    }
    return states_.back();
}

void Animator::SetDefaultState(const std::string& name) {
    const int index = IndexOf(name);
    if (index < 0) {
        LogWarning("Animator on '" + gameObject().name() + "' has no state '" + name + "'");
        return;
    }
    // The current state plays on; the new default counts from the next time the default is
    // entered.
    default_ = index;
}

void Animator::AddTransition(AnimatorTransition transition) {
    // Only a warning: the target is looked up by name on each pass, so the state may still be
    // added later.
    if (IndexOf(transition.to) < 0)
        LogWarning("Animator on '" + gameObject().name() + "': transition to unknown state '" + transition.to + "'");
    transitions_.push_back(std::move(transition));
}

void Animator::AddBool(const std::string& name, bool defaultValue) {
    bools_[name] = defaultValue;
}

AnimatorState* Animator::FindState(const std::string& name) {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &states_[static_cast<size_t>(index)];
}

void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const int index = IndexOf(state);
    if (index < 0) {
        LogWarning("Animator on '" + gameObject().name() + "' has no state '" + state + "'");
        return;
    }
    Enter(index, normalizedTime);
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

float Animator::currentStateLength() const {
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].length : 0.0f;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const float length = states_[static_cast<size_t>(current_)].length;
    // A state without length reads as finished, so an exit time of up to 1 is met at once.
    return length > 0 ? static_cast<float>(time_ / length) : 1.0f;
}

void Animator::SetEventHandler(const std::string& name, std::function<void(int)> handler) {
    handlers_[name] = std::move(handler);
}

int Animator::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::Enter(int index, float normalizedTime) {
    current_ = index;
    // Half of a 2 second state starts at 1 second. Negative values start at 0, while values above
    // 1 are kept.
    time_ = static_cast<double>(std::max(0.0f, normalizedTime)) * states_[static_cast<size_t>(index)].length;
    justEntered_ = true;
    ++serial_;
}

// An undeclared parameter reads as false, so a condition that wants false holds for it.
bool Animator::Holds(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions)
        if (GetBool(c.parameter) != c.value) return false;
    return !t.hasExitTime || normalizedTime() >= t.exitTime;
}

bool Animator::TakeTransition() {
    const std::string& here = currentStateName();
    // Transitions from any state come first, as they did on the phone.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : transitions_) {
            const bool any = t.from == AnimatorTransition::kAnyState;
            if (any != (pass == 0)) continue;
            // A transition from any state is skipped while its target is current, or it would
            // restart that state on every pass as long as its conditions hold. An ordinary
            // transition may lead back to its own state.
            if (any ? t.to == here : t.from != here) continue;
            const int target = IndexOf(t.to);
            if (target < 0 || !Holds(t)) continue;
            Enter(target, 0);
            return true;
        }
    }
    return false;
}

void Animator::Advance(float seconds) {
    if (current_ < 0) {
        if (default_ < 0) return;
        Enter(default_, 0);
    }
    // Transitions go first, so a state entered here already moves by this pass's step, and its
    // events from time 0 up to that step fire below.
    TakeTransition();
    const int index = current_;
    const AnimatorState& state = states_[static_cast<size_t>(index)];
    // Negative speeds count as zero, so the clock does not run backwards.
    const double step = std::max(0.0, static_cast<double>(seconds) * speed * state.speed);
    const double from = time_;
    time_ += step;
    const bool entered = justEntered_;
    justEntered_ = false;
    if (!FireEvents(state, from, time_, entered)) return;

    // Looked up again because a handler may have added states and moved the table, leaving the
    // earlier reference invalid.
    const AnimatorState& now = states_[static_cast<size_t>(current_)];
    if (!now.onUpdate) return;
    float progress = 1;
    if (now.length > 0) {
        const double n = time_ / now.length;
        progress = now.loop ? static_cast<float>(n - std::floor(n)) : static_cast<float>(std::min(1.0, n));
    }
    auto onUpdate = now.onUpdate; // it may replace the state table
    onUpdate(progress);
}

bool Animator::FireEvents(const AnimatorState& state, double from, double to, bool includeFrom) {
    if (state.events.empty()) return true;
    // Keeps this component alive while handlers run, since its members are read after each one.
    const auto self = SharedFromThis();
    const uint64_t serial = serial_;
    const std::vector<AnimationEvent> events = state.events; // handlers may edit the states
    const auto dispatch = [&](const AnimationEvent& e) {
        Dispatch(e);
        // The enabled check is needed besides the serial: with keepStateOnDisable, disabling does
        // not enter a state and so leaves the serial unchanged.
        return !IsDestroyed() && isActiveAndEnabled() && serial_ == serial;
    };
    return FirePassedEvents(events, state.length, state.loop, from, to, includeFrom, dispatch);
}

// The named handler runs first, then the enabled receivers. An event that reaches nobody is logged
// once per name, not on every loop.
void Animator::Dispatch(const AnimationEvent& e) {
    bool received = false;
    auto it = handlers_.find(e.name);
    if (it != handlers_.end() && it->second) {
        auto handler = it->second; // it may remove itself
        handler(e.value);
        received = true;
    }
    if (IsDestroyed()) return;
    // Collected up front, as a receiver may add or remove components while the calls go out.
    std::vector<std::pair<Ref<Component>, AnimationEventReceiver*>> receivers;
    for (const auto& c : gameObject().components())
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(Ref<Component>(c), r);
    for (auto& [ref, receiver] : receivers) {
        Component* comp = ref.Get();
        if (!comp || !comp->isActiveAndEnabled()) continue;
        receiver->OnAnimationEvent(e.name, e.value);
        received = true;
    }
    if (!received && warnedEvents_.insert(e.name).second)
        LogWarning("Animation event '" + e.name + "' on '" + gameObject().name() + "' has no receiver");
}

void Animator::OnEnable() {
    if (current_ < 0 && default_ >= 0) Enter(default_, 0);
    if (Engine::HasCurrent()) Engine::Current().System<AnimatorSystem>().Add(this);
}

void Animator::OnDisable() {
    if (Engine::HasCurrent())
        if (auto* sys = Engine::Current().FindSystem<AnimatorSystem>()) sys->Remove(this);
    // Entering the default here also bumps the serial, so an event handler that disables the
    // animator ends the pass.
    if (!keepStateOnDisable && default_ >= 0) Enter(default_, 0);
}

} // namespace engine
