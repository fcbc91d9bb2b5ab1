#pragma once
#include "engine/Random.h"

namespace engine {

// A start value of a particle: a constant, or picked between two constants per particle.
struct ParticleRange {
    float min = 0;
    float max = 0;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}

    // A constant draws nothing, so adding a range elsewhere does not shift other values.
    float Pick(RandomSource& random) const { return min == max ? min : random.Range(min, max); }
};

} // namespace engine
