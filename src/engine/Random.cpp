/*
 * Expands one 64-bit seed into the four words of generator state and draws integers from a
 * half-open range without bias. The free functions in Random forward to a single shared source, so
 * each draw made through them advances the same sequence, and reseeding restarts it for every
 * caller.
 */
#include "engine/Random.h"

#include <chrono>

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void RandomSource::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state maps to itself under the generator's xors and shifts, so it would yield
    // zeros forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting: from INT_MIN to INT_MAX the span is 4294967295, which overflows
    // int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift with rejection: unbiased and portable.
    uint64_t m = static_cast<uint64_t>(NextU32()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span: for span 6 it is 4, so low values 0 to 3 are redrawn. It is
        // always below span, so the outer test skips this division for most small spans.
        const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(NextU32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 32));
}

namespace Random {
RandomSource& Source() {
    static RandomSource source(1);
    return source;
}
void Seed(uint64_t seed) { Source().Seed(seed); }
uint64_t SeedFromClock() {
    const auto seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    Source().Seed(seed);
    return seed;
}
int Range(int minInclusive, int maxExclusive) { return Source().Range(minInclusive, maxExclusive); }
float Range(float minInclusive, float maxInclusive) { return Source().Range(minInclusive, maxInclusive); }
float Value() { return Source().Value(); }
} // namespace Random

} // namespace engine
