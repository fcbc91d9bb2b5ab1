/*
 * Turns a list of control points into lookup curves, so that an even share of the length travelled
 * can be changed into the spline's own parameter, which is uneven in distance. Init fills in
 * default points and derives the truck path with its cached length; the two Rebuild calls then
 * sample the paths into curves. Queries read those curves and transform the result to world space.
 * After control points change, Init must run before Rebuild_Truck, while Rebuild measures the main
 * path afresh.
 */
#include "effects/MotionPath.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace {
using engine::AnimationCurve;
using engine::TweenPath;
using engine::Vec3;

constexpr float kSame = 0.00001f;

Vec3 Unit(Vec3 v) {
    const float l = v.Length();
    return l > 0 ? v * (1 / l) : Vec3{};
}

struct Curves {
    AnimationCurve *uv, *x, *y, *z;
};

// Steps along the path by equal parameter steps, keying the fraction of the length reached
// (to the parameter) and the direction of travel (by the parameter).
bool BuildCurves(const std::vector<Vec3>& points, float pathLength, int samples, Curves c) {
    *c.uv = AnimationCurve();
    *c.x = AnimationCurve();
    *c.y = AnimationCurve();
    *c.z = AnimationCurve();
    // The two end keys go in first, so with fewer than two points the length curve still maps 0 to
    // 0 and 1 to 1, while the direction curves stay empty.
    c.uv->AddKey(0, 0);
    c.uv->AddKey(1, 1);
    const int n = static_cast<int>(points.size());
    if (n < 2) return false;
    // Sampling is per segment: 3 points with 10 samples give 1 / 2 / 10 = 0.05.
    const float step = 1.0f / static_cast<float>(n - 1) / static_cast<float>(samples);
    Vec3 prev = points.front();
    float sum = 0;
    for (float u = step; u < 1; u += step) {
        const Vec3 p = TweenPath::PointAt(points, u);
        sum += Vec3::Distance(prev, p);
        // The share of length is the key and the parameter the value. On a path 20 long, having
        // covered 5 at u = 0.3 adds the key (0.25, 0.3), so asking for a quarter of the way yields
        // 0.3.
        if (pathLength > 0) c.uv->AddKey(sum / pathLength, u);
        const Vec3 d = Unit(p - prev);
        c.x->AddKey(u, d.x);
        c.y->AddKey(u, d.y);
        c.z->AddKey(u, d.z);
        prev = p;
    }
    // Only a closed path goes on from here. It takes its final direction at both 0 and 1, so a
    // follower does not change its facing where the lap restarts.
    if (Vec3::Distance(points.front(), points.back()) >= kSame) return false;
    const Vec3 d = Unit(TweenPath::PointAt(points, 1) - prev);
    for (float t : {0.0f, 1.0f}) {
        c.x->AddKey(t, d.x);
        c.y->AddKey(t, d.y);
        c.z->AddKey(t, d.z);
    }
    return true;
}

float PartLength(const std::vector<Vec3>& points, int index, float whole) {
    if (index <= 0 || whole <= 0) return 0;
    // Index 1 measures the first two points, as a path of their own; an index past the end is cut
    // to the whole list.
    const std::vector<Vec3> part(points.begin(), points.begin() + std::min<size_t>(points.size(), index + 1));
    return TweenPath::Length(part) / whole;
}
} // namespace

float MotionPath::length() const { return TweenPath::Length(controlPoints); }

Vec3 MotionPath::centerPoint() const {
    Vec3 sum;
    for (const Vec3& p : controlPoints) sum += p;
    return controlPoints.empty() ? sum : sum * (1.0f / static_cast<float>(controlPoints.size()));
}

void MotionPath::Init() {
    if (controlPoints.size() < 2) controlPoints = {{0, 0, -5}, {0, 0, 5}};
    truckPoints.clear();
    // A point at (300, 0, 0) gives (160, 30, 0), one at (100, 0, 0) gives (240, 30, 0).
    for (const Vec3& p : controlPoints) truckPoints.push_back(p + (p.x > kTruckSplitX ? kTruckLeft : kTruckRight));
    truckpointlength = TweenPath::Length(truckPoints);
}

void MotionPath::Rebuild() {
    samples = std::max(samples, 2);
    looping = BuildCurves(controlPoints, length(), samples, {&uvLUT, &xLUT, &yLUT, &zLUT});
}

void MotionPath::Rebuild_Truck() {
    samples = std::max(samples, 2);
    BuildCurves(truckPoints, truckpointlength, samples, {&uvLUT_Truck, &xLUT_Truck, &yLUT_Truck, &zLUT_Truck});
}

float MotionPath::NormalizedUV(float uv) const { return uvLUT.Evaluate(uv); }

Vec3 MotionPath::PointOnPath(float uv) const { return transform().TransformPoint(TweenPath::PointAt(controlPoints, uv)); }

Vec3 MotionPath::PointOnNormalizedPath(float uv) const { return PointOnPath(NormalizedUV(uv)); }

Vec3 MotionPath::PointOnNormalizedPathTruck(float uv) const {
    return transform().TransformPoint(TweenPath::PointAt(truckPoints, uvLUT_Truck.Evaluate(uv)));
}

Vec3 MotionPath::Direction(float uv) const {
    const Vec3 d{xLUT.Evaluate(uv), yLUT.Evaluate(uv), zLUT.Evaluate(uv)};
    // Taking away the transformed origin removes the object's position, which must not affect a
    // direction.
    return transform().TransformPoint(d) - transform().TransformPoint({0, 0, 0});
}

Vec3 MotionPath::NormalOnPath(float uv) const { return Direction(uv); }

Vec3 MotionPath::NormalOnNormalizedPath(float uv) const { return Direction(NormalizedUV(uv)); }

float MotionPath::GetNormalizedUV(int index) const { return PartLength(controlPoints, index, length()); }

float MotionPath::GetNormalizedUVTruck(int index) const { return PartLength(truckPoints, index, truckpointlength); }
