#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/AnimationEventReceiver.h"

namespace engine {
class Animator;
}

// The close animation of a small popup over another screen: "TO_TOP" ends in Popup_pop.
class Child_Pop : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<engine::Animator> ani;

    void MoveToTop();
    void Popup_pop();

    void OnAnimationEvent(const std::string& name, int value) override;

protected:
    void Start() override;
};
