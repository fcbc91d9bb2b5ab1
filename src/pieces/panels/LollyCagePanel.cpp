/*
 * Takes one layer off the cage per burst, plays the effect and sound for what is left, and answers
 * the burst as a hit.
 */
#include "pieces/panels/LollyCagePanel.h"

#include "effects/EffectManager.h"
#include "effects/SoundClips.h"

void LollyCagePanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    SetSprite(Defence);
}

int LollyCagePanel::EffectVariant(int left) { return left == 2 ? 4 : left == 1 ? 3 : 0; }

void LollyCagePanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    // Comes first because the effect and the sound read the layers left: going from 3 to 2 gives
    // variant 4, from 1 to 0 variant 0 and the other sound.
    LayerDown();
    if (EffectManager* fx = EffectManager::Instance()) fx->LollyCageEffect(CellPosition(), EffectVariant(Defence));
    PlaySound(Defence > 0 ? SoundClips::Effect_Cage_Destroy_1 : SoundClips::Effect_Cage_Destroy);
    if (Complete) Complete(true, this);
}

void LollyCagePanel::MissionApply() { ReportMission(MissionType::OrderN, MissionKind::LollyCage); }
