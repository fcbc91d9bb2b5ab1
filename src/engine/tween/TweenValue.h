#pragma once
#include "engine/Math.h"

namespace engine {

// Up to four floats: the value a tween drives (a float, a vector or a colour).
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

// The values as a tween carries them; unused axes stay 0.
inline TweenValue PackFloat(const float& f) {
    TweenValue v;
    v.v[0] = f;
    return v;
}
inline float UnpackFloat(const TweenValue& v) { return v.v[0]; }
inline TweenValue PackVec3(const Vec3& p) {
    TweenValue v;
    v.v[0] = p.x;
    v.v[1] = p.y;
    v.v[2] = p.z;
    return v;
}
inline Vec3 UnpackVec3(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }
inline TweenValue PackColor(const Color& c) {
    TweenValue v;
    v.v[0] = c.r;
    v.v[1] = c.g;
    v.v[2] = c.b;
    v.v[3] = c.a;
    return v;
}
inline Color UnpackColor(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }

} // namespace engine
