#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Shakes its object for a moment each time it is shown: every frame for 1.2 s the object
// jumps to a random offset of 1 to `power` units on x and on y (never z) from where it was
// placed, then it is put back exactly there. Hidden mid-shake, it keeps its last offset until
// it is shown again.
class Shake : public engine::Component {
public:
    engine::Vec3 obj_pos; // the local position remembered when it was created
    float delta = 0;      // seconds shaken so far

    static constexpr float kShakeSeconds = 1.2f;
    static constexpr float kDefaultPower = 2;

    engine::Routine Co_Shake(float power);

protected:
    void Awake() override;
    void OnEnable() override;
};
