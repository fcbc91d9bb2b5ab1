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

// A stored counter (gold, booster stock, stars) moved by a reward or a payment: a reward stops
// at the int limit; a payment (a negative amount) never takes the counter below zero, or below
// where it stood if a damaged record left it negative.
constexpr int AddToCounter(int counter, int amount) {
    const int sum = SaturatingAdd(counter, amount);
    if (amount >= 0) return sum;
    const int floor = counter < 0 ? counter : 0;
    return sum < floor ? floor : sum;
}

} // namespace engine
