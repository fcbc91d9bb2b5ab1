/*
 * Tests whether a stele is fully uncovered and, if it is, takes it off its cells, counts it for
 * the goal and shows its score. SetSteleBoards has to follow Init, because Init empties the cell
 * list and Brust looks for covers only on the listed cells. Defence holds the stele's type, not
 * hits left: it picks the sprite, the picture's offset and the number given to the goal.
 */
#include "pieces/panels/StelePanel.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "effects/SoundClips.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "stages/MissionManager.h"
#include "stages/PanelEntryCheck.h"

void StelePanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    m_ListSteleBoard.clear();
    SetSprite(Defence);
    if (engine::SpriteRenderer* sr = m_SpriteRender.Get()) sr->gameObject().transform().SetLocalPosition(GetCorrectPos(Defence));
}

// Negative y is down, as the owner is the top-left cell: type 4 moves the picture 0.72 right and
// 0.36 down. An unlisted type stays on the owner cell.
engine::Vec3 StelePanel::GetCorrectPos(int steletype) {
    switch (steletype) {
    case 1: return {0.36f, 0, 0};
    case 2: return {0, -0.36f, 0};
    case 3: return {0.36f, -0.36f, 0};
    case 4: return {0.72f, -0.36f, 0};
    case 5: return {0.36f, -0.72f, 0};
    default: return {0, 0, 0};
    }
}

void StelePanel::SetSteleBoards(int steleType) {
    m_ListSteleBoard.clear();
    Board* owner = m_Board.Get();
    const MatchManager* mgr = MatchManager::Instance();
    if (!owner || !mgr) return;
    // Cell indexes run row by row: were the width 9, index 21 would be column 3, row 2.
    for (int cell : PanelEntryCheck::SteleCells(owner->Index(), steleType))
        if (Board* b = mgr->GetBoard(cell % Stage::Width, cell / Stage::Width)) m_ListSteleBoard.emplace_back(b);
}

void StelePanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    for (const auto& ref : m_ListSteleBoard) {
        const Board* b = ref.Get();
        const Panel* cover = b ? b->GetPanel(PanelType::Stele_Hide) : nullptr;
        // A cell whose cover is already removed counts as uncovered, just like a cover at 0.
        if (cover && cover->Defence > 0) {
            if (Complete) Complete(false, this);
            return;
        }
    }
    PlaySound(SoundClips::Effect_Slate_Find);
    // The removal below can end this object's time on the board, so the self link, the owner and
    // the cell list are all held in locals first.
    engine::Ref<Panel> self(this);
    const engine::Ref<Board> owner = m_Board;
    for (const auto& ref : std::vector<engine::Ref<Board>>(m_ListSteleBoard))
        if (Board* b = ref.Get()) b->PanelDestroy(PanelType::Stele);
    if (self) MissionApply();
    if (MatchManager* mgr = MatchManager::Instance(); mgr && owner) mgr->ScoreTextShow(DestoryScore, owner.Get(), ColorType::None);
    if (Complete) Complete(false, this);
}

void StelePanel::MissionApply() {
    MissionManager* m = MissionManager::Instance();
    if (!m) return;
    engine::GameObject* picture = m_SpriteRender ? &m_SpriteRender->gameObject() : &gameObject();
    m->MissionApply_Stele(picture, MissionType::Stele, MissionKind::Stele, Defence);
}
