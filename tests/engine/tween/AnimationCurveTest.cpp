/*
 * Checks AnimationCurve as a chain of cubic Hermite pieces between keys sorted by time. Curves
 * come from the helpers, from key lists or from AddKey, and are then sampled with Evaluate.
 * Expected values are worked out by hand, so a change to the interpolation or the tangents shows
 * up here.
 */
#include "engine/AnimationCurve.h"

#include <gtest/gtest.h>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, LinearAndEaseInOutHelpers) {
    const AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 10);
    // A quarter of the way from time 1 to 3: 10 + 0.25 * 10.
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.5f), 17.5f);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f); // smoothstep
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.75f), 0.84375f);
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideTheKeys) {
    const AnimationCurve c = AnimationCurve::Linear(0.5f, 2, 1.5f, 4);
    EXPECT_FLOAT_EQ(c.Evaluate(-10), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 4);
    EXPECT_FLOAT_EQ(c.Evaluate(99), 4);
    // A curve without keys gives 0; one with a single key gives that key's value before it too.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({Keyframe(1, 7)}).Evaluate(0), 7);
}

TEST(AnimationCurve, HermitePiecesUseTheTangents) {
    // The settling curve of a sliding button: passes through every key and overshoots.
    const AnimationCurve c({{0, 0, 1, 1}, {0.2f, 1.05f, 1, 1}, {0.34f, 0.85f, 1, 1}, {0.48f, 1.03f, 1, 1},
                            {0.67f, 0.92f, 1, 1}, {0.82f, 1.01f, 1, 1}, {0.91f, 0.98f, 1, 1}, {1, 1, 1, 1}});
    for (const Keyframe& k : c.keys()) EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.value);
    // Between (0,0) and (0.2,1.05) with slopes 1: h00*0 + h10*0.2*1 + h01*1.05 + h11*0.2*1 at s = 0.5.
    EXPECT_NEAR(c.Evaluate(0.1f), 0.125f * 0.2f + 0.5f * 1.05f - 0.125f * 0.2f, 1e-6f);
    // Keys given out of order are sorted.
    const AnimationCurve shuffled({{1, 1, 0, 0}, {0, 0, 0, 0}});
    EXPECT_FLOAT_EQ(shuffled.Evaluate(0.5f), 0.5f);
}

TEST(AnimationCurve, AddKeySmoothsAndRefusesDuplicates) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(1, 1), 1);
    // The result is the index where the key landed, here between the other two.
    EXPECT_EQ(c.AddKey(0.5f, 0.5f), 1);
    // A second key at the same time is refused with -1, and the first keeps its value.
    EXPECT_EQ(c.AddKey(0.5f, 3), -1);
    ASSERT_EQ(c.length(), 3);
    // Keys on a line keep it a line.
    for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) EXPECT_NEAR(c.Evaluate(t), t, 1e-6f);
    c.RemoveKey(1);
    EXPECT_EQ(c.length(), 2);
    EXPECT_NEAR(c.Evaluate(0.25f), 0.25f, 1e-6f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValue) {
    const float inf = std::numeric_limits<float>::infinity();
    // The infinite slope leaves the first key, so its value 1 holds right up to time 1, where the
    // next key's 5 takes over.
    const AnimationCurve step({{0, 1, 0, inf}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
}

} // namespace
