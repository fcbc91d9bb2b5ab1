#pragma once
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteHolder.h"
#include "engine/ui/UIWidget.h"

#include <string>

namespace engine {

// A sprite of the interface stretched over its widget rectangle, optionally only partly
// filled (gauges, loading bars, cool-down dials).
class UISprite : public UIWidget, public SpriteHolder {
public:
    UISprite() = default;
    explicit UISprite(std::string sprite) : sprite_(std::move(sprite)) {}

    const std::string& sprite() const override { return sprite_; }
    void SetSprite(std::string name) override { sprite_ = std::move(name); }

    // Nine-sliced: the sprite's border (SpriteLibrary::SetBorder) keeps one design pixel per
    // sprite pixel while the middle stretches over the widget. Fill is ignored then.
    bool sliced = false;
    FillMethod fillMethod = FillMethod::None;
    bool fillInvert = false;
    bool flipX = false;
    bool flipY = false;
    BlendMode blendMode = BlendMode::Alpha;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

    // Widget size = the sprite's pixel size (one design pixel per sprite pixel).
    void MakePixelPerfect();

    void Draw(DrawContext& context) override;

private:
    std::string sprite_;
    float fillAmount_ = 1;
};

} // namespace engine
