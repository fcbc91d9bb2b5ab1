#pragma once
#include "engine/input/Collider2D.h"

namespace engine {

// A circle of `radius` (local units) centred on `offset`; the radius grows with the larger
// of the object's two world scales, as the phone engine did.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    bool OverlapPoint(Vec2 world) const override;
    WorldShape Shape() const override;
};

} // namespace engine
