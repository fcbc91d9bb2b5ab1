#pragma once
#include <cstdint>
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
    // A trigger reports the colliders it overlaps to the trigger handlers of both objects.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    virtual bool OverlapPoint(Vec2 world) const = 0;
    virtual WorldShape Shape() const = 0;

    // Order of making, the last tie-break of picking (a later collider wins).
    uint64_t serial() const { return serial_; }

protected:
    Collider2D();
    // Makes sure the input and physics passes run in this engine.
    void Awake() override;
    // Active and enabled colliders are listed with the physics pass, so no frame has to
    // search the scene for them.
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t serial_;
    bool isTrigger_ = false;
};

} // namespace engine
