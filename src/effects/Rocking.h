#pragma once
#include "effects/WorldObjectAnimation.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

// A swing of Terget (the own object unless set) about the z axis, to RotateZ_Min and back to
// RotateZ_Max. Disabled, it stops where it leans and puts its object back in place.
class Rocking : public WorldObjectAnimation {
public:
    engine::Ref<engine::GameObject> Terget;
    engine::Vec3 m_StartPos{};
    int RotateZ_Max = 10;
    int RotateZ_Min = -10;
    float DelayTime = 0.1f;
    float RepeatTime = 1;

    bool IsPlay() const override { return m_IsPlay; }
    void Actor() override;

protected:
    void Awake() override;
    void Setup() override;
    void PutBack() override;

private:
    engine::Routine Run(int run);
    void SwingTo(int z);
};
