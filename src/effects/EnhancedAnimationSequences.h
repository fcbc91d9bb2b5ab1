#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A timed list of events for a screen's short animated scene: each event waits StartDelay,
// calls its Action with its Argument and waits Duration; the end callback follows the last.
//
// What callers may rely on:
// - RunAnimation returns a task that is not started: start it on a component of your own
//   (its object's life is the run's). Several runs may go on at once.
// - Waits of 0 or less are not waited: events with neither run in the frame of the one before.
// - An Action is called only when it has a listener bound when the scene was built (Bind);
//   listeners added while the game runs (AddListener) are called too but do not count.
// - GetAllDelay is the sum of every StartDelay and Duration (negative ones included), taken
//   on its first call and kept for the component's life.
class EnhancedAnimationSequences : public engine::Component {
public:
    struct CustomEventArg {
        bool arg_bool = false;
        int arg_int = 0;
        float arg_float = 0;
        std::string arg_string;
    };

    class CustomEvent {
    public:
        using Fn = std::function<void(const CustomEventArg&)>;
        // A listener of the scene data, tied to the component it calls.
        template <class T>
        void Bind(T* target, void (T::*method)(const CustomEventArg&)) {
            bound_.Add(target, method);
        }
        template <class T>
        void Bind(const T* owner, const std::string& name, Fn fn) {
            bound_.Add(owner, name, std::move(fn));
        }
        void AddListener(Fn fn) { runtime_.Add(std::move(fn)); }
        int GetPersistentEventCount() const { return static_cast<int>(bound_.size()); }
        void Invoke(const CustomEventArg& arg) const {
            bound_.Invoke(arg);
            runtime_.Invoke(arg);
        }

    private:
        engine::Event<const CustomEventArg&> bound_;
        engine::Event<const CustomEventArg&> runtime_;
    };

    struct SequenceEvent {
        float StartDelay = 0;
        std::shared_ptr<CustomEvent> Action;
        CustomEventArg Argument;
        float Duration = 0;
    };

    std::string m_SequenceKey;
    std::vector<SequenceEvent> Animations;
    bool run = false;
    bool isPlayTimeInitialized = false;
    float PlayTime = 0;

    engine::Routine RunAnimation(std::function<void()> endCallback);
    float GetAllDelay();
    const std::string& SequenceKey() const { return m_SequenceKey; }

protected:
    void Update() override;
};
