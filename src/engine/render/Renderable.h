#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/DrawContext.h"

#include <cstdint>
#include <vector>

namespace engine {

// Layers that cameras pick renderables by (bit n of a culling mask is layer n).
inline constexpr int kWorldLayer = 0;
inline constexpr int kUILayer = 5;

// A component that draws. Every active and enabled renderable draws once a frame for each
// camera that sees its layer, far depths first: a deeper panel (see RenderGroup) draws
// later, then a larger sortingOrder, then a smaller world z; ties keep creation order.
class Renderable : public Component {
public:
    Renderable();
    ~Renderable() override;

    int sortingOrder = 0;
    // The layer cameras pick by their culling mask; -1 takes it from the enclosing render
    // group (the UI root gives its layer), else the world layer 0.
    int layer = -1;

    virtual void Draw(DrawContext& context) = 0;

    uint64_t serial() const { return serial_; }
    // Every renderable alive, in no particular order (the render system sorts them).
    static const std::vector<Renderable*>& All();

    // The object's scale in x and y as drawn: the product of the local scales, with turns
    // about x and y (a tile turned over by 180 degrees) folded in as flips and squashes.
    static Vec2 DrawScale(const Transform& transform);

private:
    uint64_t serial_;
    size_t index_;
};

} // namespace engine
