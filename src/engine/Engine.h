#pragma once
#include "engine/DelayedCalls.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

// Where a frame system runs within each of the frame's steps. Systems run by phase, and
// in the order they were made within one phase, however late a system is first used.
enum class FramePhase {
    Input,     // queued input, then pointer handlers
    Physics,   // trigger callbacks, after the pointer handlers saw the frame's input
    Tweens,    // after Update, routines and delayed calls
    Animators, // after tweens, so a state entered by a tween's callback shows this frame
    Audio,     // fades and finished voices, after everything that may start a sound
    Drawing,   // last: what every other phase changed is drawn this frame
};

// A part of the frame loop that is not a scene object: input, tweens, drawing, audio.
// One frame: every system's OnInput, the Update pass, routines, delayed calls, every
// system's OnPostUpdate, the LateUpdate pass, every system's OnRender, the end-of-frame
// routines; each "every system" in phase order.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual FramePhase phase() const = 0;
    // The base versions of the frame's three steps mark the system, so that the frame stops
    // calling a step the system does not override.
    virtual void OnInput() { idle_ |= kIdleInput; }           // before the Update pass
    virtual void OnPostUpdate() { idle_ |= kIdlePostUpdate; } // after Update, routines and delayed calls (tweens)
    virtual void OnRender() { idle_ |= kIdleRender; }         // after LateUpdate
    virtual void OnSceneCleared() {}   // a scene load has just destroyed the old objects
    virtual void OnApplicationPause(bool paused) {} // after the components heard it

private:
    friend class Engine;
    static constexpr uint8_t kIdleInput = 1, kIdlePostUpdate = 2, kIdleRender = 4;
    uint8_t idle_ = 0;
};

// Where frame times come from: a fixed step (tests, the headless driver) or the real clock.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual float NextFrameSeconds() = 0;
};

class FixedClock : public FrameClock {
public:
    explicit FixedClock(float seconds = 1.0f / 60.0f) : seconds_(seconds) {}
    float NextFrameSeconds() override { return seconds_; }
    void SetSeconds(float s) { seconds_ = s; }

private:
    float seconds_;
};

// The frame loop. One engine is current at a time; scene objects are created in its scene.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // In line: every tween, routine and sound call asks.
    static Engine& Current() { return *s_current; }
    static bool HasCurrent() { return s_current != nullptr; }

    Scene& scene() { return scene_; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayed_; }

    void SetClock(std::unique_ptr<FrameClock> clock) { clock_ = std::move(clock); }
    // One frame with the clock's frame time.
    void Step();
    // One frame of the given (unscaled) length.
    void Step(float seconds);
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    // Steps frames until the condition holds or the limit is reached; true if it held.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames);

    // The application's pause (the window hidden or out of focus, as a phone app sent to
    // the background): on a change, OnApplicationPause on every active component, then on
    // every system (sound holds). Asking for the state it is in already does nothing.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Scenes by name: the builder fills the scene after the old objects are gone.
    void RegisterScene(const std::string& name, std::function<void()> builder);
    // Takes effect at the end of the current frame (at once when called outside a frame).
    void LoadScene(const std::string& name);

    // Systems, made on first use and run in phase order (FramePhase).
    template <class T>
    T& System() {
        if (T* found = FindSystem<T>()) return *found;
        auto sys = std::make_unique<T>();
        T* raw = sys.get();
        AddSystem(std::move(sys));
        const size_t at = SystemSlot<T>();
        if (systemIndex_.size() <= at) systemIndex_.resize(at + 1, nullptr);
        systemIndex_[at] = raw;
        return *raw;
    }
    template <class T>
    T* FindSystem() {
        const size_t at = SystemSlot<T>();
        return at < systemIndex_.size() ? static_cast<T*>(systemIndex_[at]) : nullptr;
    }

    // The systems in the order they run.
    std::vector<FrameSystem*> Systems() const;

    bool inFrame() const { return inFrame_; }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    static inline Engine* s_current = nullptr;
    // A number per system type, given on first use: systems are looked up several times a
    // frame (every tween call asks for the tween manager).
    static size_t NextSystemSlot();
    template <class T>
    static size_t SystemSlot() {
        static const size_t slot = NextSystemSlot();
        return slot;
    }
    void DoLoadScene(const std::string& name);
    void AddSystem(std::unique_ptr<FrameSystem> system);
    // From the `from`th system on; `idle` is the mark a system that does nothing in this step
    // carries (0: call every system).
    void EachSystem(void (FrameSystem::*step)(), uint8_t idle = 0, size_t from = 0);
    // The systems that have one of the frame's steps, in running order: most systems have one
    // of the three only. Listed again once a system is made or turns out to lack the step.
    struct BusySystems {
        std::vector<FrameSystem*> systems;
        bool stale = true;
    };
    template <void (FrameSystem::*Step)(), uint8_t Idle>
    void EachBusySystem(BusySystems& busy);
    void ListBusySystems(BusySystems& busy, uint8_t idle);
    // A system was made while `from` ran its step: the rest of the step goes by the whole
    // list, from wherever that system stands in it now.
    void EachSystemAfter(const FrameSystem* from, void (FrameSystem::*step)(), uint8_t idle);

    Scene scene_;
    RoutineScheduler routines_;
    DelayedCalls delayed_;
    std::unique_ptr<FrameClock> clock_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::vector<FrameSystem*> systemIndex_; // by SystemSlot
    BusySystems inputSystems_, postUpdateSystems_, renderSystems_;
    uint64_t systemsAdded_ = 0;
    std::map<std::string, std::function<void()>> sceneBuilders_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool paused_ = false;
    Engine* previous_ = nullptr;
};

} // namespace engine
