#pragma once
#include <limits>

namespace engine {

// a + b held to the int range: stored counters, scores and move counts stop at the limit
// instead of wrapping to a negative number.
constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

} // namespace engine
