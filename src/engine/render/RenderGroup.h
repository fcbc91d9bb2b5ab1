#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine {

// A component whose object groups the renderables below it: they draw at the group's
// depth (before their own sortingOrder), faded by its alpha, optionally clipped to its
// rectangle, and on its layer. The nearest group decides depth and layer; alphas and clip
// rectangles of nested groups combine. The UI toolkit's panels and root are groups.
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

    static const std::vector<RenderGroup*>& All();

private:
    size_t index_;
};

} // namespace engine
