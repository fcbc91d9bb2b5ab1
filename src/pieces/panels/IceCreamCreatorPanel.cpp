/*
 * Answers hits with false, keeps a count of enabled creators and plays a one-second pulse on
 * request, with anim_iceCreamCreator true while it runs.
 */
#include "pieces/panels/IceCreamCreatorPanel.h"

#include "effects/EffectManager.h"
#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"

int IceCreamCreatorPanel::m_Count = 0;

void IceCreamCreatorPanel::OnEnable() { m_Count += 1; }
void IceCreamCreatorPanel::OnDisable() { m_Count -= 1; }

void IceCreamCreatorPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    anim_iceCreamCreator = false;
    // Clears any scale left over from an earlier pulse.
    transform().SetLocalScale({1, 1, 1});
}

void IceCreamCreatorPanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    if (Complete) Complete(false, this);
}

void IceCreamCreatorPanel::CreateAnimation() { StartRoutine(iceCreamCreatorAnimation()); }

// A scale pulse stands in for the creator's animator.
engine::Routine IceCreamCreatorPanel::iceCreamCreatorAnimation() {
    anim_iceCreamCreator = true;
    engine::Transform& t = transform();
    // Two yoyo loops of 0.5 seconds go up to 1.15 and back, which fills the one-second wait below.
    engine::DOScale(t, {1.15f, 1.15f, 1}, 0.5f).SetLoops(2, engine::LoopType::Yoyo);
    if (EffectManager* fx = EffectManager::Instance()) fx->IceCreamCreaterEffect(CellPosition());
    co_await engine::WaitSeconds(1.0f);
    // Ends on exactly normal size, whatever the tween's last frame left.
    t.SetLocalScale({1, 1, 1});
    anim_iceCreamCreator = false;
}
