#pragma once
#include "engine/render/Colorable.h"
#include "engine/render/RenderGroup.h"

namespace engine {

// The toolkit's panel with depth: every widget and renderable below it draws at the panel's
// depth (a deeper panel over a shallower one, whatever their widgets' depths), faded by the
// panel's alpha, and clipped to its rectangle when clipping is on.
class UIPanel : public RenderGroup, public Colorable {
public:
    int panelDepth() const { return depth; }
    void SetDepth(int d) { depth = d; }
    float panelAlpha() const { return groupAlpha; }
    void SetPanelAlpha(float a) { groupAlpha = Clamp01(a); }
    // As a colour: white with the panel's alpha (what alpha tweens change).
    Color color() const override { return {1, 1, 1, groupAlpha}; }
    void SetColor(Color c) override { SetPanelAlpha(c.a); }
};

} // namespace engine
