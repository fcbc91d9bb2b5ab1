#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/AnimationEventReceiver.h"

class GameResultPop;

// On each result star: passes its clip's events to the result popup.
class ResultStarAni : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<GameResultPop> m_gameresultpop;

    void starEffect();
    void GoldPlusAni();
    void NextSartAni();
    void OnAnimationEvent(const std::string& name, int value) override;
};
