#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// The touchable and overlappable area of a scene object, in the object's local space (it
// follows position, rotation and scale). Only enabled colliders on active objects take part.
class Collider2D : public Component {
public:
    // The area in world space: a parallelogram (a box after rotation and scale) given by its
    // centre and the two half-edge vectors, or a circle.
    struct WorldShape {
        bool circle = false;
        Vec2 center;
        Vec2 halfX, halfY; // box only
        float radius = 0;  // circle only
    };

    Vec2 offset;
    bool isTrigger = false;

    virtual bool OverlapPoint(Vec2 world) const = 0;
    virtual WorldShape Shape() const = 0;

protected:
    // Makes sure the input and physics passes run in this engine.
    void Awake() override;
};

} // namespace engine
