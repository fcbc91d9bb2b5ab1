/*
 * Evaluates Bezier curves in two ways: the static functions work straight from their points, while
 * an object caches polynomial coefficients that GetPointAtTime refreshes through CheckConstant.
 * The object's handles are offsets from its ends, whereas Bezier3 takes them as absolute points.
 */
#include "effects/Bezier.h"

namespace {
using engine::Vec2;
using engine::Vec3;

template <class V>
V Quadratic(V start, V control, V end, float t) {
    // The three weights add up to 1: at t 0.5 they are 0.25, 0.5 and 0.25.
    const float u = 1 - t;
    return start * (u * u) + control * (2 * t * u) + end * (t * t);
}

// Horner's form of the cubic through start s, handles st and et, end e.
template <class V>
V Cubic(V s, V st, V et, V e, float t) {
    return ((((s * -1) + (st - et) * 3 + e) * t + (s + et) * 3 - st * 6) * t + (st - s) * 3) * t + s;
}

bool Moved(Vec3 a, Vec3 b) { return Vec3::Distance(a, b) >= Bezier::kMoved; }
} // namespace

void Bezier::CheckConstant() {
    // Shifts are measured from the points last computed for, not from the last call, so a slow
    // drift still adds up to a recompute.
    if (Moved(p0, b0) || Moved(p1, b1) || Moved(p2, b2) || Moved(p3, b3)) {
        SetConstant();
        b0 = p0;
        b1 = p1;
        b2 = p2;
        b3 = p3;
    }
}

void Bezier::SetConstant() {
    // The offsets become absolute control points first. On one axis, p0 0, p1 1, p2 -1 and p3 4
    // give q 0, 1, 3, 4, then c 3, b 3 and a -2; at t 1 that sums to 4, the end point.
    const Vec3 q0 = p0, q1 = p0 + p1, q2 = p3 + p2, q3 = p3;
    const Vec3 c = (q1 - q0) * 3;
    const Vec3 b = (q2 - q1) * 3 - c;
    const Vec3 a = q3 - q0 - c - b;
    Ax = a.x, Ay = a.y, Az = a.z;
    Bx = b.x, By = b.y, Bz = b.z;
    Cx = c.x, Cy = c.y, Cz = c.z;
}

Vec3 Bezier::GetPointAtTime(float t) {
    CheckConstant();
    const float t2 = t * t, t3 = t2 * t;
    return {Ax * t3 + Bx * t2 + Cx * t + p0.x, Ay * t3 + By * t2 + Cy * t + p0.y, Az * t3 + Bz * t2 + Cz * t + p0.z};
}

Vec3 Bezier::Bezier2(Vec3 Start, Vec3 Control, Vec3 End, float t) { return Quadratic(Start, Control, End, t); }
Vec2 Bezier::Bezier2(Vec2 Start, Vec2 Control, Vec2 End, float t) { return Quadratic(Start, Control, End, t); }
Vec3 Bezier::Bezier3(Vec3 s, Vec3 st, Vec3 et, Vec3 e, float t) { return Cubic(s, st, et, e, t); }
Vec2 Bezier::Bezier3(Vec2 s, Vec2 st, Vec2 et, Vec2 e, float t) { return Cubic(s, st, et, e, t); }
