#pragma once
#include "engine/Math.h"

#include <vector>

namespace engine {

// The tween library's path through points: a uniform Catmull-Rom spline through every point
// (closed when the first and last points coincide).
class TweenPath {
public:
    // The point at fraction u of the path's sections (0: the first point, 1: the last). Above
    // 1 the last section goes on. Fewer than two points give the only point (or zero).
    static Vec3 PointAt(const std::vector<Vec3>& points, float u);
    // Length along the curve, sampled in 20 steps per point.
    static float Length(const std::vector<Vec3>& points);
};

} // namespace engine
