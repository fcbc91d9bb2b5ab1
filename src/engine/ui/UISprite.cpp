/*
 * Copies the widget's state into one SpriteQuad and hands it to the draw context, after dropping
 * sprites that have no name, no size or no fill.
 */
#include "engine/ui/UISprite.h"

#include "engine/Transform.h"
#include "engine/render/SpriteLibrary.h"

#include <cmath>

namespace engine {

void UISprite::MakePixelPerfect() {
    const PixelRect r = SpriteLibrary::Instance().PixelSize(sprite_);
    // The widget keeps its size when the library reports no positive one.
    if (r.w > 0 && r.h > 0) SetSize(static_cast<float>(r.w), static_cast<float>(r.h));
}

void UISprite::Draw(DrawContext& context) {
    if (sprite_.empty() || width == 0 || height == 0) return;
    // A fill method with nothing to fill shows nothing, whatever the sprite.
    if (!sliced && fillMethod != FillMethod::None && fillAmount_ <= 0) return;
    SpriteQuad q;
    q.sprite = sprite_;
    q.position = transform().position();
    q.size = {width, height};
    q.scale = DrawScale(transform());
    q.pivot = pivotOffset();
    q.rotationZ = transform().rotationZ();
    q.color = color();
    q.flipX = flipX;
    q.flipY = flipY;
    // Absolute values keep a mirrored widget's border scale positive; the sign still travels in
    // q.scale.
    if (sliced) q.sliceScale = {std::abs(q.scale.x), std::abs(q.scale.y)};
    q.fillMethod = sliced ? FillMethod::None : fillMethod;
    q.fillAmount = fillAmount_;
    q.fillInvert = fillInvert;
    q.blend = blendMode;
    context.DrawSpriteQuad(q);
}

} // namespace engine
