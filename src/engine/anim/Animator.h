#pragma once
#include "engine/Component.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// A small state machine standing in for the phone engine's animator: named states with
// lengths, bool parameters, transitions on them, and animation events at clip times.
//
// The animator pass runs after Update, routines and delayed calls (see AnimatorSystem), so
// a bool set in Update switches the state in the same frame. A disabled animator (or one
// on an inactive object) does not advance; when it is disabled it goes back to its default
// state unless keepStateOnDisable is set, so enabling it again restarts its animation.
class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    float speed = 1;
    UpdateMode updateMode = UpdateMode::Normal;
    bool keepStateOnDisable = false;

    // Set-up. The first state added is the default one and is entered at once.
    AnimatorState& AddState(AnimatorState state);
    void SetDefaultState(const std::string& name);
    void AddTransition(AnimatorTransition transition);
    void AddBool(const std::string& name, bool defaultValue = false);
    bool HasState(const std::string& name) const { return IndexOf(name) >= 0; }
    AnimatorState* FindState(const std::string& name);

    // Parameters. Setting one that was never declared declares it.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const { return bools_.count(name) != 0; }

    // Jumps to a state (from its start by default); an unknown name logs and changes nothing.
    void Play(const std::string& state, float normalizedTime = 0);

    // The current state; empty name and zeros while the animator has no states.
    const std::string& currentStateName() const;
    bool IsInState(const std::string& name) const { return current_ >= 0 && currentStateName() == name; }
    float currentStateLength() const;
    float currentStateTime() const { return static_cast<float>(time_); }
    // Seconds over length; keeps growing past 1 (a looped state counts its rounds).
    float normalizedTime() const;

    // Event handlers by event name (one per name; a new one replaces the old).
    void SetEventHandler(const std::string& name, std::function<void(int)> handler);
    void RemoveEventHandler(const std::string& name) { handlers_.erase(name); }

    // One pass of `seconds` (before speed); the animator system calls it every frame.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int IndexOf(const std::string& name) const;
    void Enter(int index, float normalizedTime);
    bool TakeTransition();
    bool Holds(const AnimatorTransition& t) const;
    // Fires the events in clip time (from, to]; [from, to] right after entering. False when
    // an event changed the state or stopped the animator.
    bool FireEvents(const AnimatorState& state, double from, double to, bool includeFrom);
    void Dispatch(const AnimationEvent& e);

    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, bool> bools_;
    std::map<std::string, std::function<void(int)>> handlers_;
    std::set<std::string> warnedEvents_;
    int default_ = -1;
    int current_ = -1;
    double time_ = 0; // seconds into the current state
    bool justEntered_ = false;
    uint64_t serial_ = 0; // bumped by every state entry
};

} // namespace engine
