/*
 * Shows a picture chosen by Defence, answers hits with false and pulses on arrival.
 */
#include "pieces/panels/FoodArvPanel.h"

#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"

void FoodArvPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    SetSprite(Defence);
}

void FoodArvPanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    if (Complete) Complete(false, this);
}

// One pulse of the tile stands in for its frame animation.
void FoodArvPanel::ArvAnim() {
    engine::Transform& t = transform();
    // Jumps to 1.25 and eases back; OutBack overshoots, so the tile dips slightly under 1 before
    // settling.
    t.SetLocalScale({1.25f, 1.25f, 1});
    engine::DOScale(t, {1, 1, 1}, 0.3f).SetEase(engine::Ease::OutBack);
}
