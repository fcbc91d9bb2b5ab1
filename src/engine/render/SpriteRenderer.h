#pragma once
#include "engine/Math.h"
#include "engine/render/Colorable.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteHolder.h"

#include <string>

namespace engine {

// Draws a named sprite of the sprite library at its object's position, rotation and scale,
// tinted by its colour. Depth is the object's world z (smaller z in front).
class SpriteRenderer : public Renderable, public Colorable, public SpriteHolder {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite) : sprite_(std::move(sprite)) {}

    const std::string& sprite() const override { return sprite_; }
    void SetSprite(std::string name) override { sprite_ = std::move(name); }
    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

    bool flipX = false;
    bool flipY = false;
    BlendMode blendMode = BlendMode::Alpha;
    // World size to draw at before the object's scale; (0, 0) keeps the sprite's own size.
    Vec2 size;

    // The drawn size in world units (the sprite's or `size`, times the object's scale).
    Vec2 worldSize() const;

    void Draw(DrawContext& context) override;

private:
    std::string sprite_;
    Color color_;
};

} // namespace engine
