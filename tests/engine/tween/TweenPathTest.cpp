#include "engine/tween/TweenPath.h"

#include <gtest/gtest.h>

namespace {

using engine::TweenPath;
using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TweenPath, StraightSegment) {
    const std::vector<Vec3> line = {{0, 0, -5}, {0, 0, 5}};
    for (float u : {0.0f, 0.25f, 0.5f, 1.0f}) ExpectNear(TweenPath::PointAt(line, u), {0, 0, 10 * u - 5});
    EXPECT_NEAR(TweenPath::Length(line), 10, 1e-3f);
}

TEST(TweenPath, PassesThroughEveryPointAndCurvesBetween) {
    const std::vector<Vec3> pts = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    for (size_t i = 0; i < pts.size(); ++i) ExpectNear(TweenPath::PointAt(pts, i / 3.0f), pts[i]);
    // The zigzag's curve is longer than its chords (4.24) and shorter than a wide detour.
    const float len = TweenPath::Length(pts);
    EXPECT_GT(len, 3 * std::sqrt(2.0f));
    EXPECT_LT(len, 5.0f);
    // Past 1 the last section goes on.
    EXPECT_GT(TweenPath::PointAt(pts, 1.1f).x, 3.0f);
}

TEST(TweenPath, ClosedLoopIsSmoothAtTheJoin) {
    const std::vector<Vec3> ring = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    // Tangent continuity at the join: the points just before and after it mirror each other.
    const Vec3 before = TweenPath::PointAt(ring, 0.999f);
    const Vec3 after = TweenPath::PointAt(ring, 0.001f);
    EXPECT_NEAR(before.x, after.x, 1e-3f);
    EXPECT_NEAR(before.y, -after.y, 1e-3f);
}

TEST(TweenPath, DegenerateInputs) {
    ExpectNear(TweenPath::PointAt({}, 0.5f), {0, 0, 0});
    ExpectNear(TweenPath::PointAt({{2, 3, 4}}, 0.5f), {2, 3, 4});
    EXPECT_EQ(TweenPath::Length({{2, 3, 4}}), 0);
}

} // namespace
