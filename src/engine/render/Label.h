#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Colorable.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderable.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// A line (or block) of UTF-8 text at its object's position, in the object's local units:
// under the UI root those are design pixels, in the world they are world units. Rendered
// texts are cached by the backend, so an unchanged label costs one textured quad.
class Label : public Renderable, public Colorable {
public:
    Label() = default;
    explicit Label(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Texts this label will show later (a reused row's next numbers), first first: the
    // backend renders them ahead while the label is drawn, one a frame, so that showing
    // one later costs no rendering then. Replaces the texts given before.
    void PrepareTexts(std::vector<std::string> texts) { upcoming_ = std::move(texts); }
    // The same for texts another label will show in its own style (one not drawn yet: a sign
    // on a row further down), rendered ahead while this one is drawn, after this one's own.
    // Replaces the texts given before for any label.
    void PrepareTextsOf(Label& styled, std::vector<std::string> texts) {
        styledBy_ = Ref<Label>(&styled);
        styledTexts_ = std::move(texts);
    }
    size_t textsToPrepare() const { return upcoming_.size() + styledTexts_.size(); }
    // The sizes this label's text is drawn at while the local scale of `scaled` (the label's
    // object or one above it: a popping button) runs anywhere from `low` to `high`: the
    // backend renders them all on the label's next draw, so that the pop renders none of its
    // own. Again when the text changes.
    void PrepareScales(GameObject& scaled, float low, float high) {
        scaledBy_ = Ref<GameObject>(&scaled);
        scaleLow_ = low;
        scaleHigh_ = high;
        scalesText_.reset();
    }
    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

    std::string font;            // empty: DejaVu Sans, or WenQuanYi for Korean/Japanese/Chinese
    float fontSize = 32;         // em height in local units
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;      // local units; 0 draws no outline
    TextAlignment alignment = TextAlignment::Center;
    float maxWidth = 0;          // wraps lines wider than this (local units) when above 0
    // Scales the text down to fit maxWidth instead of wrapping it.
    bool shrinkToFit = false;

    // Size of the printed text in local units (before the object's scale).
    Vec2 printedSize() const;

    void Draw(DrawContext& context) override;

protected:
    // Shown again (the map after a stage): the sizes of its scale range are looked over on the
    // next draw, and those the backend's cache let go meanwhile rendered again.
    void OnEnable() override { scalesText_.reset(); }

private:
    float UnwrappedWidth() const;
    // The block `text` is drawn as by this label; false where nothing would be drawn.
    bool Block(const std::string& text, TextBlock& out) const;

    std::string text_;
    std::vector<std::string> upcoming_;
    Ref<Label> styledBy_;
    Ref<GameObject> scaledBy_;
    float scaleLow_ = 1, scaleHigh_ = 1;
    std::optional<std::string> scalesText_; // the text whose sizes were rendered
    std::vector<std::string> styledTexts_;
    mutable std::string measuredText_, measuredFont_;
    mutable float measuredSize_ = -1, measuredWidth_ = 0;
    Color color_;
};

} // namespace engine
