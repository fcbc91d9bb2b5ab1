/*
 * Packs the renderer's settings and its transform into one quad per draw, and computes the
 * matching world size on request.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Transform.h"
#include "engine/render/SpriteLibrary.h"

#include <cmath>

namespace engine {

Vec2 SpriteRenderer::worldSize() const {
    // One non-zero component is enough to replace the library's size, so (2, 0) yields a height of
    // 0 here.
    const Vec2 base = (size.x != 0 || size.y != 0) ? size : SpriteLibrary::Instance().WorldSize(sprite_);
    const Vec2 s = DrawScale(transform());
    // A mirrored object has a negative scale, but its size stays positive.
    return {std::abs(base.x * s.x), std::abs(base.y * s.y)};
}

void SpriteRenderer::Draw(DrawContext& context) {
    // An empty renderer shows nothing, as a sprite renderer without a sprite does.
    if (sprite_.empty()) return;
    SpriteQuad q;
    q.sprite = sprite_;
    q.position = transform().position();
    q.size = size;
    q.scale = DrawScale(transform());
    q.rotationZ = transform().rotationZ();
    q.color = color_;
    q.flipX = flipX;
    q.flipY = flipY;
    q.blend = blendMode;
    context.DrawSpriteQuad(q);
}

} // namespace engine
