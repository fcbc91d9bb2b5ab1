#pragma once
#include "effects/WorldObjectAnimation.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class Spring;

// A hop: a squash (the object's Spring), the rise, the fall and a squash again. Without a
// Spring on its object it does not run.
class Jump : public WorldObjectAnimation {
public:
    engine::Ref<Spring> m_Spring;
    engine::Vec3 m_StartPos{};
    int UpMove = 10;
    int DownMove = 10;
    float DelayTime = 0.2f;
    float RepeatTime = 0.6f;
    bool Snapping = false;

    bool IsPlay() const override { return m_IsPlay; }
    void Actor() override;

protected:
    void Awake() override;
    void PutBack() override;

private:
    engine::Routine Run(int run);
    float SpringTime() const;
};
