/*
 * Tests points in the object's local space, where the box is upright, and gives its world outline
 * by transforming points outwards.
 */
#include "engine/input/BoxCollider2D.h"

#include "engine/Transform.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    if (scale.x == 0 || scale.y == 0) return false; // shrunk away: nothing to touch
    // The object's own z puts the flat point in its plane before going back to local space.
    const Vec3 local = t.InverseTransformPoint({world.x, world.y, t.position().z});
    // Edges count as inside, and a negative size works like a positive one: width 2 at offset 1
    // covers 0 to 2.
    return std::fabs(local.x - offset.x) <= std::fabs(size.x) * 0.5f &&
           std::fabs(local.y - offset.y) <= std::fabs(size.y) * 0.5f;
}

Collider2D::WorldShape BoxCollider2D::Shape() const {
    const Transform& t = transform();
    const Vec3 c = t.TransformPoint({offset.x, offset.y, 0});
    const Vec3 x = t.TransformPoint({offset.x + size.x * 0.5f, offset.y, 0});
    const Vec3 y = t.TransformPoint({offset.x, offset.y + size.y * 0.5f, 0});
    WorldShape s;
    s.center = {c.x, c.y};
    // Subtracting the centre removes the position and leaves rotation and scale.
    s.halfX = {x.x - c.x, x.y - c.y};
    s.halfY = {y.x - c.x, y.y - c.y};
    return s;
}

} // namespace engine
