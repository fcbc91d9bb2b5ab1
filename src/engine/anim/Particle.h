#pragma once
#include "engine/Math.h"

namespace engine {

// One live particle. Positions are world positions, or local to the system's transform when
// it simulates in local space.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;        // degrees
    float angularVelocity = 0; // degrees per second
    Color color;
    int frame = 0; // texture-sheet frame
};

} // namespace engine
