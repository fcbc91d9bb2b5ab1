#include "pieces/panels/SteleHidePanel.h"

#include "board/Board.h"
#include "effects/EffectManager.h"
#include "effects/SoundClips.h"

void SteleHidePanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    SetSprite(Defence);
}

// The stele looks before this cover answers, so the cover that takes the last hit of the set
// is already at 0 and does not hold it back.
void SteleHidePanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    LayerDown();
    if (EffectManager* fx = EffectManager::Instance()) fx->SteleHideEffect(CellPosition(), Defence);
    PlaySound(SoundClips::Effect_W_Crush_1);
    if (Defence <= 0) CheckSteleClear();
    if (Complete) Complete(true, this);
}

void SteleHidePanel::CheckSteleClear() {
    Board* b = m_Board.Get();
    if (Panel* stele = b ? b->GetPanel(PanelType::Stele) : nullptr) stele->Brust(nullptr, [](bool, Panel*) {});
}
