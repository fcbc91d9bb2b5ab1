#pragma once
#include "engine/input/Collider2D.h"

namespace engine {

// A rectangle of `size` (local units) centred on `offset`.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    bool OverlapPoint(Vec2 world) const override;
    WorldShape Shape() const override;
};

} // namespace engine
