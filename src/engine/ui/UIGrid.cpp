/*
 * Spaces the active children evenly about the grid's origin, in child order, whenever Reposition
 * is called.
 */
#include "engine/ui/UIGrid.h"

#include "engine/GameObject.h"

#include <vector>

namespace engine {

void UIGrid::Reposition() {
    std::vector<Transform*> shown;
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf()) shown.push_back(child);
    // Three children give mid 1, so k runs -1, 0, 1; two give -0.5 and 0.5.
    const float mid = (static_cast<float>(shown.size()) - 1) * 0.5f;
    for (size_t i = 0; i < shown.size(); ++i) {
        const float k = static_cast<float>(i) - mid;
        Vec3 p = shown[i]->localPosition();
        if (arrangement == Arrangement::Horizontal) p.x = k * cellWidth;
        else p.y = -k * cellHeight;
        shown[i]->SetLocalPosition(p);
    }
}

} // namespace engine
