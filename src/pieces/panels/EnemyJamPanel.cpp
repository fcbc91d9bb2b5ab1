/*
 * Keeps the in-game picture chosen at Init as the origin sprite, and reports to the goal when jam
 * is created.
 */
#include "pieces/panels/EnemyJamPanel.h"

#include "effects/SoundClips.h"

void EnemyJamPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    SetSprite(Defence);
    _OriginSprite = _Default_Sprite_InGame;
}

void EnemyJamPanel::SwapSprite(bool _isRed) {
    // Outside a versus game the flag changes nothing.
    if (InPVP()) UseSet(!_isRed);
}

void EnemyJamPanel::Create(bool _isEffectOn) {
    if (_isEffectOn) {
        PlaySound(SoundClips::Effect_Jam_grows);
        PlaySound(SoundClips::Effect_Jam);
    }
    // The goal is told even when the sounds are switched off.
    MissionApply();
}

void EnemyJamPanel::MissionApply() { ReportMission(MissionType::EnemyJam, MissionKind::EnemyJam); }
