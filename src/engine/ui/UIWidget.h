#pragma once
#include "engine/Math.h"
#include "engine/render/Colorable.h"
#include "engine/render/Renderable.h"

namespace engine {

// A rectangle of the interface in its object's local units (design pixels under the UI
// root), with a pivot, a colour and a depth within its panel.
class UIWidget : public Renderable, public Colorable {
public:
    enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    float width = 100;
    float height = 100;
    Pivot pivot = Pivot::Center;

    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }
    // The toolkit's widget depth: the draw order within the panel.
    int depth() const { return sortingOrder; }
    void SetDepth(int d) { sortingOrder = d; }
    void SetSize(float w, float h) {
        width = w;
        height = h;
    }
    // The pivot as a point of the rectangle, 0..1 from its bottom-left corner.
    Vec2 pivotOffset() const;
    // The rectangle's world-space centre.
    Vec3 worldCenter() const;

private:
    Color color_;
};

} // namespace engine
