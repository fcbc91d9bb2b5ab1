/*
 * Settles a colour at Init and later compares it with the piece on the bursting neighbour cell, so
 * that one fitting hit takes the whole panel away.
 */
#include "pieces/panels/CrackerPanel.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "effects/EffectManager.h"
#include "effects/SoundClips.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "pieces/items/Item.h"

void CrackerPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    _ok = false;
    SetColorSprite(def);
}

void CrackerPanel::SetColorSprite(int def) {
    m_Color = static_cast<ColorType>(def);
    if (m_Color == ColorType::Rnd) {
        const MatchManager* mgr = MatchManager::Instance();
        if (mgr && !mgr->m_AppearColor.empty())
            m_Color = mgr->m_AppearColor[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(mgr->m_AppearColor.size())))];
    }
    // Colours count from 1 and sprites from 0, so colour 3 shows List_Sprite[2]; an index outside
    // the list leaves the picture as it was.
    const int index = static_cast<int>(m_Color) - 1;
    if (index >= 0 && index < static_cast<int>(List_Sprite.size())) ShowSprite(List_Sprite[static_cast<size_t>(index)]);
}

void CrackerPanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    _ok = true;
    // A null arroundRoot is a hit on the panel's own cell and skips the colour test.
    if (arroundRoot) {
        Item* it = arroundRoot->m_Item.Get();
        if (!it) {
            engine::LogError("아이템은 무조껀 있을꺼라고 예상했는데 어떻게 타는거지??");
            _ok = false;
        } else {
            _ok = it->m_Color == m_Color;
        }
    }
    if (!_ok) {
        if (Complete) Complete(false, this);
        return;
    }
    // Defence drops straight to zero whatever it held, before the effect and the answer.
    Defence = 0;
    if (EffectManager* fx = EffectManager::Instance()) fx->CrackerEffect(CellPosition(), static_cast<int>(m_Color) - 1);
    PlaySound(SoundClips::Effect_Cracker_Destroy);
    if (Complete) Complete(true, this);
}

void CrackerPanel::MissionApply() { ReportMission(MissionType::OrderN, MissionKind::Cracker); }
