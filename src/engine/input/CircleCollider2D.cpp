/*
 * Builds the circle in world space and tests points against that same circle, so touch and overlap
 * agree.
 */
#include "engine/input/CircleCollider2D.h"

#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider2D::WorldShape CircleCollider2D::Shape() const {
    const Transform& t = transform();
    const Vec3 c = t.TransformPoint({offset.x, offset.y, 0});
    const Vec3 s = t.lossyScale();
    WorldShape shape;
    shape.circle = true;
    shape.center = {c.x, c.y};
    // Mirrored scales count by their size: radius 0.5 under scale (2, -3) gives 1.5.
    shape.radius = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
    return shape;
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    const WorldShape s = Shape();
    // A circle shrunk to nothing cannot be hit, not even at its centre.
    if (s.radius <= 0) return false;
    const Vec2 d = world - s.center;
    return d.x * d.x + d.y * d.y <= s.radius * s.radius;
}

} // namespace engine
