/*
 * Takes one level off a bread block per hit and picks the effects from the levels left, then
 * answers the cell that the hit counted.
 */
#include "pieces/panels/BreadPanel.h"

#include "effects/EffectManager.h"
#include "effects/SoundClips.h"

void BreadPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    SetSprite(Defence);
}

// The last hit breaks the loaf; one to four left crumble their own pair of pieces off it.
void BreadPanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    // Must come first, since the tests below read the levels left after this hit.
    LayerDown();
    EffectManager* fx = EffectManager::Instance();
    if (Defence == 0) {
        if (fx) fx->BreadEffect(CellPosition(), 0);
        PlaySound(SoundClips::Effect_Defense_Destroy);
    } else if (Defence >= 1 && Defence <= 4) {
        if (fx) {
            // Each level has its own pair of indices: 4 left gives 6 and 7, 1 left gives 0 and 1.
            fx->BreadEffect1(CellPosition(), 2 * (Defence - 1));
            fx->BreadEffect1(CellPosition(), 2 * (Defence - 1) + 1);
        }
        PlaySound(SoundClips::Effect_Defense_Destroy);
    }
    if (Complete) Complete(true, this);
}

void BreadPanel::MissionApply() { ReportMission(MissionType::OrderN, MissionKind::Bread); }
