/*
 * Measures text for layout and turns the label's settings into the blocks a draw context draws.
 * Measuring is done at one fixed pixel height and scaled to fontSize, while Block applies the same
 * rules to the text shown now and to those rendered ahead. Draw shows the label first and then
 * works off its queues. It may also be run by a hashing context whose PrepareText returns false,
 * which leaves the queues as they were.
 */
#include "engine/render/Label.h"

#include "engine/Transform.h"
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Texts are measured at this pixel height and scaled; glyph widths scale linearly.
constexpr int kMeasurePx = 64;
} // namespace

float Label::UnwrappedWidth() const {
    // Measured once per text and font, not every frame.
    if (measuredText_ != text_ || measuredFont_ != font || measuredSize_ != fontSize) {
        auto& fonts = FontLibrary::Instance();
        measuredText_ = text_;
        measuredFont_ = font;
        measuredSize_ = fontSize;
        // A wrap width of 0 measures the lines unbroken. A text 640 pixels wide at the measuring
        // height is 640 * 32 / 64 = 320 local units at fontSize 32.
        measuredWidth_ = fonts.Measure(fonts.Choose(font, text_), text_, kMeasurePx, 0).x * fontSize / kMeasurePx;
    }
    return measuredWidth_;
}

Vec2 Label::printedSize() const {
    if (text_.empty() || fontSize <= 0) return {};
    auto& fonts = FontLibrary::Instance();
    const std::string f = fonts.Choose(font, text_);
    const float k = fontSize / kMeasurePx;
    const bool wrap = maxWidth > 0 && !shrinkToFit;
    // The limit in measuring pixels: maxWidth 200 at fontSize 32 has k = 0.5 and wraps at 400. It
    // is at least 1, because 0 would turn wrapping off.
    const int wrapPx = wrap ? std::max(1, static_cast<int>(maxWidth / k)) : 0;
    const Vec2 px = fonts.Measure(f, text_, kMeasurePx, wrapPx);
    Vec2 size{px.x * k, px.y * k};
    if (shrinkToFit && maxWidth > 0 && size.x > maxWidth) {
        const float s = maxWidth / size.x;
        size = {size.x * s, size.y * s};
    }
    return size;
}

bool Label::Block(const std::string& text, TextBlock& t) const {
    if (text.empty() || fontSize <= 0) return false;
    const Vec2 scale = DrawScale(transform());
    const float sy = std::abs(scale.y), sx = std::abs(scale.x);
    if (sy <= 0 || sx <= 0) return false;
    t.text = text;
    t.font = font;
    t.position = transform().position();
    t.rotationZ = transform().rotationZ();
    t.color = color_;
    t.outline = outlineColor;
    t.alignment = alignment;
    float size = fontSize;
    if (shrinkToFit && maxWidth > 0) {
        auto& fonts = FontLibrary::Instance();
        // The cached width belongs to text_ alone; a text rendered ahead is measured directly, so
        // that it does not push that width out.
        const float full = text == text_
                               ? UnwrappedWidth()
                               : fonts.Measure(fonts.Choose(font, text), text, kMeasurePx, 0).x * fontSize / kMeasurePx;
        if (full > maxWidth) size = fontSize * maxWidth / full;
    } else if (maxWidth > 0) {
        t.maxWidth = maxWidth * sx;
    }
    t.size = size * sy;
    // The outline shrinks in the same proportion as the text when shrinkToFit made it smaller.
    t.outlineWidth = outlineWidth * sy * (size / fontSize);
    return true;
}

void Label::Draw(DrawContext& context) {
    TextBlock t;
    if (!Block(text_, t)) return;
    context.DrawTextBlock(t);
    if (const GameObject* scaled = scaledBy_.Get(); scaled && scalesText_ != text_) {
        // The block at the scaled object's scale of 1, which the range is given against.
        const Vec3 now = scaled->transform().localScale();
        if (now.x != 0 && now.y != 0) {
            TextBlock rest = t;
            rest.size /= std::abs(now.y);
            rest.outlineWidth /= std::abs(now.y);
            rest.maxWidth /= std::abs(now.x);
            if (context.PrepareTextSizes(rest, scaleLow_, scaleHigh_)) scalesText_ = text_;
        }
    }
    // The texts to come, rendered ahead as the backend allows.
    while (!upcoming_.empty()) {
        TextBlock next;
        // A false answer ends this draw with the text still at the front of the queue, to be asked
        // for again; a text that would draw nothing is simply dropped.
        if (Block(upcoming_.front(), next) && !context.PrepareText(next)) return;
        upcoming_.erase(upcoming_.begin());
    }
    const Label* styled = styledBy_.Get();
    if (!styled) styledTexts_.clear();
    while (!styledTexts_.empty()) {
        TextBlock next;
        if (styled->Block(styledTexts_.front(), next) && !context.PrepareText(next)) return;
        styledTexts_.erase(styledTexts_.begin());
    }
}

} // namespace engine
