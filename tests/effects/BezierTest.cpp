/*
 * Checks the static curve functions, in two and three dimensions, against points worked out by
 * hand, and then a curve object that caches its coefficients. The object recomputes them when a
 * point is asked for, so its b3 is read only after a GetPointAtTime call.
 */
#include "effects/Bezier.h"

#include <gtest/gtest.h>

namespace {
using engine::Vec2;
using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(BezierTest, QuadraticAndCubicPoints) {
    struct Case {
        const char* name;
        Vec3 a, b, c, d;
        float t;
        Vec3 quadratic; // through a, b, c
        Vec3 cubic;     // through a, b, c, d
    };
    // At t = 0.5 the quadratic weights are 1/4, 1/2, 1/4, so y = 2 / 2 = 1; the cubic ones are
    // 1/8, 3/8, 3/8, 1/8, so y = 2 * 3/8 = 0.75. At t = 2 the quadratic weights are 1, -4, 4, so x
    // = -4 + 8 = 4.
    const Case cases[] = {
        {"middle", {0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {3, 0, 0}, 0.5f, {1, 1, 0}, {1.5f, 0.75f, 0}},
        {"start", {1, 1, 1}, {4, 0, 2}, {2, 2, 2}, {9, 9, 9}, 0, {1, 1, 1}, {1, 1, 1}},
        {"end", {1, 1, 1}, {4, 0, 2}, {2, 2, 2}, {9, 9, 9}, 1, {2, 2, 2}, {9, 9, 9}},
        {"past the end: not clamped", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 2, {4, 0, 0}, {6, 0, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(Bezier::Bezier2(c.a, c.b, c.c, c.t), c.quadratic, c.name);
        ExpectNear(Bezier::Bezier3(c.a, c.b, c.c, c.d, c.t), c.cubic, c.name);
        // The flat overloads must give the same x and y as the ones with depth.
        const Vec2 q = Bezier::Bezier2(Vec2{c.a.x, c.a.y}, Vec2{c.b.x, c.b.y}, Vec2{c.c.x, c.c.y}, c.t);
        EXPECT_NEAR(q.x, c.quadratic.x, 1e-5f) << c.name;
        EXPECT_NEAR(q.y, c.quadratic.y, 1e-5f) << c.name;
        const Vec2 k = Bezier::Bezier3(Vec2{c.a.x, c.a.y}, Vec2{c.b.x, c.b.y}, Vec2{c.c.x, c.c.y}, Vec2{c.d.x, c.d.y}, c.t);
        EXPECT_NEAR(k.x, c.cubic.x, 1e-5f) << c.name;
        EXPECT_NEAR(k.y, c.cubic.y, 1e-5f) << c.name;
    }
}

// Handles are offsets from their end points; the coefficients follow the points lazily.
TEST(BezierTest, TheCubicObjectTakesHandlesAsOffsetsAndRecomputesWhenAPointMoves) {
    // With the handles added to their end points the control points lie at 0, 1, 2 and 3, evenly
    // spaced, so x is simply 3t.
    Bezier curve({0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {3, 0, 0});
    const float ts[] = {0, 0.5f, 1};
    const float xs[] = {0, 1.5f, 3};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(curve.GetPointAtTime(ts[i]).x, xs[i], 1e-5f) << ts[i];
    EXPECT_EQ(curve.b3, Vec3(3, 0, 0));
    curve.p3 = {6, 0, 0};
    EXPECT_NEAR(curve.GetPointAtTime(1).x, 6, 1e-5f);
    EXPECT_EQ(curve.b3, Vec3(6, 0, 0));
    curve.p3 = {6.000001f, 0, 0}; // below the threshold: the old coefficients stay
    EXPECT_NEAR(curve.GetPointAtTime(1).x, 6, 1e-5f);
    EXPECT_EQ(curve.b3, Vec3(6, 0, 0));
}

} // namespace
