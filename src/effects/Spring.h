#pragma once
#include "effects/WorldObjectAnimation.h"
#include "engine/Math.h"
#include "engine/Routine.h"

// Squash and stretch on the local y scale: down to MinScale, then back up to MaxScale.
class Spring : public WorldObjectAnimation {
public:
    engine::Vec3 m_StartScale{};
    float MaxScale = 1;
    float MinScale = 0.9f;
    float DelayTime = 0;
    float RepeatTime = 0.2f;

    bool IsPlay() const override { return m_IsPlay; }
    void Actor() override;

protected:
    void Awake() override;
    void PutBack() override;

private:
    engine::Routine Run(int run);
};
