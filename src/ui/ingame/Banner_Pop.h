#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/AnimationEventReceiver.h"

namespace engine {
class Animator;
}

// The slide of a banner popup. Its slide-out's end is the popup's own event (the goal popup's
// Mission_Pop), which calls Popup_pop here; "MoveToWorldMap" slides it out to Popup_pop.
class Banner_Pop : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<engine::Animator> ani;

    void MoveToBottom();
    void MoveToExit();
    void Popup_pop();

    void OnAnimationEvent(const std::string& name, int value) override;

protected:
    void Start() override;
};
