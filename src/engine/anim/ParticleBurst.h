#pragma once

namespace engine {

// `count` particles at once, `time` seconds into each cycle of the system.
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

} // namespace engine
