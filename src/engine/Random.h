#pragma once
#include <cstdint>

namespace engine {

// xoshiro128** with a splitmix64 seeding: the same seed gives the same numbers on
// every platform, which the standard library's distributions do not promise.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    // The draws that effects make per particle are written here so that they inline.
    uint32_t NextU32() {
        const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
        const uint32_t t = s_[1] << 9;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 11);
        return result;
    }
    // Integer in [minInclusive, maxExclusive); an empty range returns its lower bound.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        return minInclusive + (maxInclusive - minInclusive) * Value();
    }
    // Float in [0, 1].
    float Value() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f); }

private:
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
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
