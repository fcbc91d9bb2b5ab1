#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Label;
}

// The frame-time overlay of cheat mode: a smoothed frame time and rate, refreshed about
// twice a second.
class tempAppInfo : public engine::Component {
public:
    engine::Ref<engine::Label> loading_time;
    engine::Ref<engine::Label> _fps;
    engine::Ref<engine::Label> _cpu;
    engine::Ref<engine::Label> _poolcount;

    float deltaTime = 0;
    float _Delay = 0;
    float _DelayTime = 0.5f;

    void setLoadingTime(float) {}

protected:
    void Update() override;
};
