/*
 * Checks MotionPath's geometry and the two components that move objects, FollowMotionPath along a
 * path and Follow onto another object. Paths are built by one helper, which fills in the control
 * points before the component wakes. The follower tests choose a speed that gives a known change
 * of uv in a single engine step, then compare uv, position and the enabled flag.
 */
#include "effects/Follow.h"
#include "effects/FollowMotionPath.h"
#include "effects/MotionPath.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

namespace {
using engine::Vec3;

MotionPath* MakePath(std::vector<Vec3> points) {
    engine::GameObject* go = engine::GameObject::Create("Path");
    // Hidden first, because a component added to an active object would wake before its control
    // points are set.
    go->SetActive(false);
    auto* path = go->AddComponent<MotionPath>();
    path->controlPoints = std::move(points);
    go->SetActive(true); // Init runs as it wakes
    // The curves and the truck points are both derived from the control points, so both are built
    // again from the final list. An empty list gives the default segment.
    path->Rebuild();
    path->Rebuild_Truck();
    return path;
}

TEST(MotionPathTest, TheDefaultPathIsTheStraightSegmentOfLengthTen) {
    engine::Engine engine;
    MotionPath* path = MakePath({});
    EXPECT_NEAR(path->length(), 10, 1e-3f);
    EXPECT_FALSE(path->looping);
    for (float u : {0.0f, 0.25f, 0.5f, 1.0f}) {
        const Vec3 p = path->PointOnPath(u);
        // The segment runs from z = -5 to z = 5, so u = 0.25 lies at -2.5.
        EXPECT_NEAR(p.z, 10 * u - 5, 1e-4f) << u;
        EXPECT_NEAR(p.x, 0, 1e-6f) << u;
        EXPECT_NEAR(path->NormalOnNormalizedPath(u).z, 1, 1e-3f) << u; // along +z everywhere
    }
    EXPECT_NEAR(path->NormalizedUV(0.5f), 0.5f, 1e-2f); // even speed on a straight path
    EXPECT_EQ(path->GetNormalizedUV(0), 0.0f);
    EXPECT_NEAR(path->GetNormalizedUV(1), 1, 1e-4f);
}

TEST(MotionPathTest, TruckPointsSitBesideTheControlPointsBySide) {
    struct Case {
        float x;
        Vec3 offset;
    };
    // The side changes just above x = 220: a point at 220 gets its truck point at 360, one at
    // 220.5 at 80.5. The height offset is 30 on both sides.
    const Case cases[] = {{220, {140, 30, 0}}, {220.5f, {-140, 30, 0}}, {0, {140, 30, 0}}, {500, {-140, 30, 0}}};
    engine::Engine engine;
    std::vector<Vec3> points;
    for (const Case& c : cases) points.push_back({c.x, 10, 0});
    MotionPath* path = MakePath(points);
    ASSERT_EQ(path->truckPoints.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(path->truckPoints[i], points[i] + cases[i].offset) << cases[i].x;
    EXPECT_GT(path->truckpointlength, 0);
}

TEST(MotionPathTest, APathWhoseEndsMeetIsClosedAndKeysItsClosingDirection) {
    engine::Engine engine;
    // The last point repeats the first; that is what makes the path count as closed.
    MotionPath* path = MakePath({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}});
    EXPECT_TRUE(path->looping);
    EXPECT_EQ(path->xLUT.keys().front().time, 0.0f);
    EXPECT_EQ(path->xLUT.keys().back().time, 1.0f);
    // The closed spline joins smoothly: the direction at the end is the one at the start.
    const Vec3 a = path->NormalOnPath(0), b = path->NormalOnPath(1);
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(path->PointOnPath(1).x, 0, 1e-4f);
}

TEST(FollowMotionPathTest, LoopingWrapsAndAnOpenPathStopsAtItsEnds) {
    struct Case {
        const char* name;
        bool loop;
        float start, step; // uv and its change in one step
        float expectUv;
        bool stillEnabled;
    };
    // Looping brings uv back into range: 0.98 + 0.05 = 1.03 becomes 0.03, and -0.03 becomes 0.97.
    // An open path keeps the raw value, and just the forward end switches the follower off.
    const Case cases[] = {
        {"loop wraps", true, 0.98f, 0.05f, 0.03f, true},
        {"loop backwards wraps", true, 0.02f, -0.05f, 0.97f, true},
        {"open path ends", false, 0.98f, 0.05f, 1.03f, false},
        {"open path backwards rests at the start", false, 0.02f, -0.05f, -0.03f, true},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        MotionPath* path = MakePath({});
        auto* follower = engine::GameObject::Create("Truck")->AddComponent<FollowMotionPath>();
        follower->motionPath = engine::Ref<MotionPath>(path);
        follower->loop = c.loop;
        follower->startPosition = c.start;
        // Turns the wanted change of uv into a speed: over the length of 10, a step of 0.05 is 0.5
        // units in one fixed step.
        follower->speed = c.step * path->length() / FollowMotionPath::kFixedStep;
        // One frame lasts exactly one fixed step, so a single Step moves the follower once.
        engine.SetClock(std::make_unique<engine::FixedClock>(FollowMotionPath::kFixedStep));
        engine.Step(); // Start puts it at its start, then one step
        EXPECT_NEAR(follower->uv, c.expectUv, 1e-4f) << c.name;
        EXPECT_EQ(follower->enabled(), c.stillEnabled) << c.name;
        const float z = follower->transform().position().z;
        // The position is clamped although uv is not: at uv 1.03 the object rests at z = 5.
        if (!c.loop) EXPECT_NEAR(z, c.step > 0 ? 5 : -5, 0.05f) << c.name; // held at the end it passed
    }
}

TEST(FollowMotionPathTest, WithoutAPathItSwitchesItselfOff) {
    engine::Engine engine;
    auto* follower = engine::GameObject::Create("Truck")->AddComponent<FollowMotionPath>();
    engine.Step();
    EXPECT_FALSE(follower->enabled());
}

TEST(FollowTest, KeepsItsObjectOnTheOtherOnesPosition) {
    engine::Engine engine;
    engine::GameObject* target = engine::GameObject::Create("Target");
    auto* follow = engine::GameObject::Create("Shadow")->AddComponent<Follow>();
    follow->transform().SetPosition({1, 1, 0});
    engine.Step();
    EXPECT_EQ(follow->transform().position(), Vec3(1, 1, 0)); // no target: stays
    follow->FollowObj = engine::Ref<engine::GameObject>(target);
    target->transform().SetPosition({4, 2, 0});
    engine.Step();
    EXPECT_EQ(follow->transform().position(), Vec3(4, 2, 0));
}

} // namespace
