#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationEventReceiver.h"

#include <string>

namespace engine {
class Animation;
class GameObject;
} // namespace engine

// Hides its object DeactiveDelay seconds after its animation ends. The clip's last event
// ("OnAnimationFinished") raises OnFinished, which starts the hide and calls whatever else
// the scene bound to it. A delay of 0 hides it on the next frame, never inside the event.
class DeactiveAtFinish : public engine::Component, public engine::AnimationEventReceiver {
public:
    using MyEvent = engine::Event<engine::GameObject*>;
    static constexpr const char* kFinishedEvent = "OnAnimationFinished";

    float DeactiveDelay = 0;
    engine::Event<> OnFinished;
    engine::AnimationEvent AnimationFinishEvent;

    void OnAnimationFinished();
    void Deactive();
    // The clip animation on the same object, looked up once.
    engine::Animation* MyAnimation();

    void OnAnimationEvent(const std::string& name, int value) override;

protected:
    void Awake() override;

private:
    engine::Routine DelayedHide();

    engine::Ref<engine::Animation> myAnimation;
    bool looked_ = false;
};
