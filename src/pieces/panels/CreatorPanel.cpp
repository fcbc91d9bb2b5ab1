/*
 * Answers hits with false at once and turns the handle one full round in half a second when
 * AddAction is called.
 */
#include "pieces/panels/CreatorPanel.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"

void CreatorPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
}

void CreatorPanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    if (Complete) Complete(false, this);
}

void CreatorPanel::AddAction() {
    engine::SpriteRenderer* handle = sr_handle.Get();
    if (!handle) return;
    engine::Transform& t = handle->gameObject().transform();
    engine::Ref<engine::SpriteRenderer> self(handle);
    // FastBeyond360 lets the tween run the whole -360 degrees; the angle is then put back to 0 so
    // the next spin starts level.
    engine::DOLocalRotate(t, {0, 0, -360}, 0.5f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([self] {
            if (engine::SpriteRenderer* h = self.Get()) h->gameObject().transform().SetLocalRotationZ(0);
        });
}
