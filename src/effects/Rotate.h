#pragma once
#include "engine/Component.h"

// Spins its object about its own z axis while it is shown, Speed degrees a second
// (negative: the other way); the angle carries on from frame to frame.
class Rotate : public engine::Component {
public:
    float Speed = 1;

    Rotate() = default;
    explicit Rotate(float speed) : Speed(speed) {}

protected:
    void Update() override;
};
