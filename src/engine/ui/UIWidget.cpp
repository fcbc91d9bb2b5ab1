/*
 * Turns a widget's pivot choice into a fraction of its rectangle and derives the world-space
 * centre from it.
 */
#include "engine/ui/UIWidget.h"

#include "engine/Transform.h"

namespace engine {

Vec2 UIWidget::pivotOffset() const {
    switch (pivot) {
    case Pivot::TopLeft: return {0, 1};
    case Pivot::Top: return {0.5f, 1};
    case Pivot::TopRight: return {1, 1};
    case Pivot::Left: return {0, 0.5f};
    case Pivot::Center: return {0.5f, 0.5f};
    case Pivot::Right: return {1, 0.5f};
    case Pivot::BottomLeft: return {0, 0};
    case Pivot::Bottom: return {0.5f, 0};
    case Pivot::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

// The object's origin lies on the pivot: TopLeft on 100 x 100 gives the local centre (50, -50).
Vec3 UIWidget::worldCenter() const {
    const Vec2 p = pivotOffset();
    return transform().TransformPoint({(0.5f - p.x) * width, (0.5f - p.y) * height, 0});
}

} // namespace engine
