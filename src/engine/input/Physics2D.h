#pragma once
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;

// Point queries over the colliders of the scene, and the trigger pass.
//
// Which collider is on top where several overlap: the one drawn in front, as the render
// system orders them. First the depth of the nearest render group above the collider's
// object (a popup's panel over the board), then the highest sortingOrder among the
// object's own enabled renderables (an object without one counts as order 0), then the
// smallest world z, then the object made later in the scene. A collider outside the
// rectangle of a clipping group above it is not hit there (a scrolled-away list row).
// The layer of a collider is that of its top renderable, else its group's, else the world
// layer; a query only sees the layers of its mask (a camera's culling mask).
class Physics2D : public FrameSystem {
public:
    FramePhase phase() const override { return FramePhase::Physics; }
    static Collider2D* OverlapPoint(Vec2 world, uint32_t layerMask = ~0u);
    // Every collider under the point, the topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 world, uint32_t layerMask = ~0u);
    static bool Overlap(const Collider2D& a, const Collider2D& b);

    // Raises the trigger callbacks of this frame (before the Update pass).
    void OnInput() override;
    void OnSceneCleared() override { contacts_.clear(); }

    // Kept by the colliders themselves as they are enabled and disabled, in making order.
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    // A listed collider became a trigger or stopped being one.
    void TriggerChanged(Collider2D* collider);
    const std::vector<Collider2D*>& live() const { return live_; }

private:
    std::vector<Collider2D*> live_;
    int liveTriggers_ = 0; // of live_
    struct Contact {
        Ref<Collider2D> a, b;
    };
    std::vector<Contact> contacts_;
};

} // namespace engine
