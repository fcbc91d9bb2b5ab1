/*
 * Sets up a jam cell in the sprites of the current game mode; Create can play the spread and
 * reports the goal with or without it.
 */
#include "pieces/panels/JamPanel.h"

#include "effects/EffectManager.h"
#include "effects/SoundClips.h"
#include "engine/Routine.h"

void JamPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    SetSprite(6);
    UseSet(!InPVP());
    _OriginSprite = InPVP() ? _Default_Sprite_PVP : _Default_Sprite_InGame;
}

// In a versus game true takes the stage set and false the versus set.
void JamPanel::SwapSprite(bool _isRed) {
    if (InPVP()) UseSet(_isRed);
}

void JamPanel::Create(bool _isEffectOn) {
    if (_isEffectOn) {
        StartRoutine(Co_Spread());
        if (EffectManager* fx = EffectManager::Instance()) fx->JamEffect(CellPosition());
        PlaySound(SoundClips::Effect_Jam);
    }
    MissionApply();
}

// The jam runs over the cell frame by frame and rests on its last frame.
engine::Routine JamPanel::Co_Spread() {
    // Six frames with five waits of 0.05 s take 0.25 s; no wait follows the last.
    for (int frame = 1; frame <= 6; ++frame) {
        SetSprite(frame);
        if (frame < 6) co_await engine::WaitSeconds(0.05f);
    }
}

void JamPanel::MissionApply() { ReportMission(MissionType::Jam, MissionKind::Jam); }
