#pragma once
#include <cstdint>

namespace engine {

// xoshiro128** with a splitmix64 seeding: the same seed gives the same numbers on
// every platform, which the standard library's distributions do not promise.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Integer in [minInclusive, maxExclusive); an empty range returns its lower bound.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();

private:
    uint32_t s_[4];
};

// The one random source of the game. Every draw goes through it, so a seed and a list of
// moves reproduce a game.
namespace Random {
RandomSource& Source();
void Seed(uint64_t seed);
// Seeds from the wall clock (the window game: every play a new board) and returns the seed,
// for the log line that lets a play be repeated with --seed.
uint64_t SeedFromClock();
int Range(int minInclusive, int maxExclusive);
float Range(float minInclusive, float maxInclusive);
float Value();
} // namespace Random

} // namespace engine
