#include "pieces/panels/WaferPanel.h"

#include "effects/EffectManager.h"
#include "effects/SoundClips.h"

void WaferPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    SetSprite(Defence);
}

// The break effect shows the layers left: 2 for two or more, 1 for the last, -1 when gone.
int WaferPanel::EffectVariant(int left) { return left <= 0 ? -1 : left == 1 ? 1 : 2; }

void WaferPanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    LayerDown();
    if (EffectManager* fx = EffectManager::Instance()) fx->WaferEffect(CellPosition(), EffectVariant(Defence));
    PlaySound(SoundClips::Effect_W_Crush);
    if (Complete) Complete(true, this);
}

void WaferPanel::MissionApply() { ReportMission(MissionType::Wafer, MissionKind::Wafer); }
