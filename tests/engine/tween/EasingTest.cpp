/*
 * Checks the easing curves against a table of known values and against the relations between them.
 * The table pins each listed curve at both ends, at a quarter and at half. The mirror and symmetry
 * tests then compare curves with one another at other points, and the last test varies the
 * overshoot argument.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::Easing;

// One curve with its expected values at t = 0.25 and t = 0.5; for InOutQuad these are 2 * 0.25^2 =
// 0.125 and 0.5. The name labels a failure.
struct EaseCase {
    Ease ease;
    const char* name;
    float at25;
    float at50;
};

// Reference values of the standard curves (back curves with the usual 1.70158 overshoot).
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f},
    {Ease::InSine, "InSine", 0.0761205f, 0.2928932f},
    {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f},
    {Ease::InQuart, "InQuart", 0.00390625f, 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.68359375f, 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.03125f, 0.5f},
    {Ease::InBack, "InBack", -0.0641366f, -0.0876975f},
    {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f},
    {Ease::InOutBack, "InOutBack", -0.0996818f, 0.5f},
};

TEST(Easing, TableOfKnownValues) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly, without a tolerance, so an eased value lands on its start
        // and target.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1), 1.0f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.at25, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.at50, 1e-5f);
        // Outside 0..1 the curves hold their ends instead of running off.
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 2.0f), 1.0f);
    }
}

TEST(Easing, InOutCurvesAreSymmetricAndOutIsMirroredIn) {
    const std::pair<Ease, Ease> inOut[] = {{Ease::InSine, Ease::OutSine}, {Ease::InQuad, Ease::OutQuad},
                                           {Ease::InCubic, Ease::OutCubic}, {Ease::InQuart, Ease::OutQuart},
                                           {Ease::InBack, Ease::OutBack}};
    // Out at t is 1 minus In at 1 - t: OutQuad at 0.3 is 0.51, and 1 - 0.7^2 is 0.51 as well.
    for (auto [in, out] : inOut)
        for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) EXPECT_NEAR(Easing::Evaluate(out, t), 1 - Easing::Evaluate(in, 1 - t), 1e-5f);
    // Samples below 0.5 are enough, since each is compared with its partner 1 - t in the other
    // half.
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutBack})
        for (float t : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(Easing::Evaluate(e, 1 - t), 1 - Easing::Evaluate(e, t), 1e-5f);
}

TEST(Easing, OvershootShapesTheBackCurves) {
    // 1 - 0.5^3 = 0.875.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0), 0.875f, 1e-6f); // no overshoot: OutCubic
    // At 0.7 the curve is already past 1, about 1.08 by default and 1.16 with an overshoot of 3.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.7f));
}

} // namespace
