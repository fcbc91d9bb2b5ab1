/*
 * Takes a layer per hit with effect and sound, and reports each hit as taken.
 */
#include "pieces/panels/IceCagePanel.h"

#include "effects/EffectManager.h"
#include "effects/SoundClips.h"

void IceCagePanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    SetSprite(Defence);
}

void IceCagePanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    LayerDown();
    // LayerDown has already run, so the effect is given Defence as it stands after this hit.
    if (EffectManager* fx = EffectManager::Instance()) fx->IceCageEffect(CellPosition(), Defence);
    PlaySound(SoundClips::Effect_Ice_Crush);
    if (Complete) Complete(true, this);
}

void IceCagePanel::MissionApply() { ReportMission(MissionType::OrderN, MissionKind::IceCage); }
