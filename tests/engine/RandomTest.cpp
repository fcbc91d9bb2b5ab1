#include "engine/Random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

using engine::RandomSource;

// A seed names one sequence for good: recorded games and effects replay from it, so the
// integers and the floats made from them (bit for bit) must never move.
TEST(RandomSourceTest, SeedGivesItsRecordedSequenceOfDraws) {
    RandomSource r(12345);
    EXPECT_EQ(r.NextU32(), 0x89f4befdu);
    EXPECT_EQ(r.NextU32(), 0x94e95a78u);
    EXPECT_EQ(r.NextU32(), 0x7a8293bcu);
    EXPECT_EQ(std::bit_cast<uint32_t>(r.Value()), 0x3f70f3ceu);
    EXPECT_EQ(std::bit_cast<uint32_t>(r.Range(-0.5f, 0.5f)), 0xbe51bb76u);
    EXPECT_EQ(std::bit_cast<uint32_t>(r.Range(0.0f, 360.0f)), 0x4228f874u);
    EXPECT_EQ(r.Range(0, 7), 2);
    EXPECT_EQ(r.Range(5, 5), 5); // an empty range draws nothing and gives its lower bound

    RandomSource zero(0); // a zero seed still makes a live state
    EXPECT_EQ(zero.NextU32(), 0xdec9045du);
}

TEST(RandomSourceTest, EmptyIntRangeLeavesTheSequenceWhereItWas) {
    RandomSource a(7), b(7);
    EXPECT_EQ(a.Range(3, 3), 3);
    EXPECT_EQ(a.Range(4, 1), 4);
    EXPECT_EQ(a.NextU32(), b.NextU32());
}

} // namespace
