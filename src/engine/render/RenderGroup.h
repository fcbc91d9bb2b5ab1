#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine {

// A component whose object groups the renderables below it (its own object's and every
// descendant's). What callers may rely on:
// - They draw at the group's depth (before their own sortingOrder) and on its layer; the
//   nearest group above a renderable decides both.
// - They are faded by its alpha; alphas of nested groups multiply, and a renderable under a
//   group of alpha 0 is not drawn at all.
// - With clipping on, nothing of them is drawn outside the group's rectangle (local units of
//   the group's object, centred on clipCenter, following its position and scale; under a
//   turn, the bounding box of the turned rectangle). Nested rectangles intersect, and an
//   empty intersection shows nothing. Pointers miss colliders outside it (Physics2D). A
//   world sprite layer clips like a UI panel: the board keeps pieces that fall in from above
//   hidden until they are inside it.
// - Changes show from the next drawn frame. The UI toolkit's panels and root are groups.
class RenderGroup : public Component {
public:
    RenderGroup();
    ~RenderGroup() override;

    int depth = 0;
    float groupAlpha = 1;
    int groupLayer = -1; // -1 keeps the layer of the enclosing group
    // Clipping to a rectangle in the group object's local units, centred on clipCenter.
    bool clipping = false;
    Vec2 clipCenter;
    Vec2 clipSize;
    void SetClipping(Vec2 centre, Vec2 size) {
        clipping = true;
        clipCenter = centre;
        clipSize = size;
    }
    void ClearClipping() { clipping = false; }

    static const std::vector<RenderGroup*>& All();

private:
    size_t index_;
};

} // namespace engine
