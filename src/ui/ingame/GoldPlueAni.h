#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/AnimationEventReceiver.h"

class GameResultPop;

// On the food truck's gold-plus sprite: its clip's end hides it and tells the result popup.
class GoldPlueAni : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<GameResultPop> m_gameresultpop;

    void truckgoldplusaniend();
    void OnAnimationEvent(const std::string& name, int value) override;
};
