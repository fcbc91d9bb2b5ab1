#pragma once
#include "effects/WorldObjectAnimation.h"
#include "engine/Routine.h"

// A turn about the y axis: to 180 degrees, or back to 0 from exactly 180.
class Reverse : public WorldObjectAnimation {
public:
    float DelayTime = 1;
    float RepeatTime = 0.1f;

    bool IsPlay() const override { return m_IsPlay; }
    void Actor() override;

private:
    engine::Routine Run(int run);
};
