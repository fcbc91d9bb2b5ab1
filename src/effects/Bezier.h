#pragma once
#include "engine/Math.h"

// The curves of the screens: a cubic Bezier with its coefficients cached, and the quadratic
// and cubic points for 2D and 3D vectors (the goal fly-ins and the reward stars fly along
// Bezier2). No function clamps t.
class Bezier {
public:
    engine::Vec3 p0; // start point
    engine::Vec3 p1; // start handle, as an offset from p0
    engine::Vec3 p2; // end handle, as an offset from p3
    engine::Vec3 p3; // end point
    float ti = 0;
    // The points the coefficients were last computed for.
    engine::Vec3 b0, b1, b2, b3;
    // Coefficients of t³ (A), t² (B) and t (C) on each axis.
    float Ax = 0, Ay = 0, Az = 0, Bx = 0, By = 0, Bz = 0, Cx = 0, Cy = 0, Cz = 0;

    Bezier() = default;
    Bezier(engine::Vec3 v0, engine::Vec3 v1, engine::Vec3 v2, engine::Vec3 v3) : p0(v0), p1(v1), p2(v2), p3(v3) {}

    // Recomputes the coefficients first when a point moved since the last time.
    engine::Vec3 GetPointAtTime(float t);
    void CheckConstant();
    void SetConstant();

    static engine::Vec3 Bezier2(engine::Vec3 Start, engine::Vec3 Control, engine::Vec3 End, float t);
    static engine::Vec2 Bezier2(engine::Vec2 Start, engine::Vec2 Control, engine::Vec2 End, float t);
    static engine::Vec3 Bezier3(engine::Vec3 s, engine::Vec3 st, engine::Vec3 et, engine::Vec3 e, float t);
    static engine::Vec2 Bezier3(engine::Vec2 s, engine::Vec2 st, engine::Vec2 et, engine::Vec2 e, float t);

    static constexpr float kMoved = 0.00001f;
};
