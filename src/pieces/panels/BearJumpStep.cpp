/*
 * Moves each bear by exchanging it with the piece in the cell that feeds its own, and turns bears
 * plain when they can go no further or the goal is met. Step_Play starts all jumps of a move in
 * one pass and counts them in JumpCnt. Each finished sequence lowers that count, and Step_Process
 * hands over to BearSpawn once it is down to 0. The cells change owners at once; the tweens only
 * catch up with them.
 */
#include "pieces/panels/BearJumpStep.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "effects/SoundManager.h"
#include "engine/tween/Tween.h"
#include "pieces/items/JellyBearItem.h"
#include "stages/MissionManager.h"
#include "stages/Stage.h"

#include <algorithm>

void BearJumpStep::Step_Init() {
    JumpCnt = 0;
    board = top_board = nullptr;
}

void BearJumpStep::ToPlainPiece(Board* cell) {
    // The colour is read first because GenItem puts another piece in the cell.
    const ColorType color = cell->m_Item->m_Color;
    cell->GenItem(ItemType::Normal, color, 0, false, false, false);
    cell->m_MatchingCheck = true;
    SoundManager::Instance()->PlayEffect("bear_goal", false, 1);
}

void BearJumpStep::Step_Play() {
    Bears.clear();
    JumpCnt = 0;
    const Stage* stage = MatchMgr->m_CSD.get();
    MissionManager* mm = MissionMgr.Get() ? MissionMgr.Get() : MissionManager::Instance();
    // Without a stage, a bear mission or a mission manager the goal never counts as met, and the
    // bears go on climbing.
    const bool goalMet = stage && stage->isBearMission && mm &&
                         mm->GetMissionLeftCnt(MissionType::Bear, MissionKind::Bear) <= 0;
    if (goalMet && JellyBearItem::m_Count > 0) {
        for (auto& ref : MatchMgr->m_ListBoard)
            if (Board* b = ref.Get(); b && dynamic_cast<JellyBearItem*>(b->m_Item.Get())) ToPlainPiece(b);
        // No jump was started, so JumpCnt is still 0 and the next Step_Process call moves on.
        return;
    }
    if (JellyBearItem::m_Count > 0) {
        for (auto& ref : MatchMgr->m_ListBoard) {
            board = ref.Get();
            if (!board || !board->IsItemExist() || !board->IsPanelItemDrop()) continue;
            Item* bear = board->m_Item.Get();
            if (!dynamic_cast<JellyBearItem*>(bear)) continue;
            top_board = board->GetDropBoard();
            if (!top_board || board->m_IsWarpOutBoard) {
                // The end of its path; a bear on a belt rides on instead.
                if (!board->GetConveyerBeltPanel()) ToPlainPiece(board);
                continue;
            }
            // A supplier that is empty or fails the drop test leaves the bear where it is for this
            // move.
            if (!top_board->IsItemExist() || !top_board->IsPanelItemDrop()) continue;
            // JellyBearJump exchanges the pieces at once, so when the supplier comes later in
            // m_ListBoard the walk meets the same bear again there. Bears remembers who has jumped
            // and holds each to one cell per move. A bear directly below another bear waits too.
            const bool jumped = std::any_of(Bears.begin(), Bears.end(), [bear](const auto& r) { return r.Get() == bear; });
            if (dynamic_cast<JellyBearItem*>(top_board->m_Item.Get()) || jumped) continue;
            Bears.emplace_back(bear);
            // Counted before the jump starts, because the callback handed to it takes the one off
            // again.
            JumpCnt += 1;
            JellyBearJump(board, top_board, [this] { JumpCnt -= 1; });
        }
        board = top_board = nullptr;
    }
    Step_Process();
}

void BearJumpStep::Step_Process() {
    // Step_Play calls this directly, so a move without jumps hands over in the same call. The test
    // keeps a call made during another step from changing that step.
    if (MatchMgr->m_StepType != StepType::BearJump) return;
    if (JumpCnt <= 0) MatchMgr->SetStep(StepType::BearSpawn);
}

void BearJumpStep::JellyBearJump(Board* from, Board* top, std::function<void()> Complete) {
    SoundManager::Instance()->PlayEffect("bear_jump", false, 1);
    Item* bear = from->m_Item.Get();
    Item* other = top->m_Item.Get();
    // The item and board links are exchanged together and before any tween, so both cells already
    // hold their final pieces while the animation runs.
    top->m_Item = bear;
    from->m_Item = other;
    bear->m_Board = top;
    if (other) other->m_Board = from;
    const engine::Vec3 p = bear->transform().position();
    // The moves below tween only x and y, so this depth offset lasts until OnComplete puts the
    // bear back on the cell's position.
    bear->transform().SetPosition({p.x, p.y, p.z - 0.3f});
    const engine::Vec3 up = top->GetBoardPos();
    const engine::Vec3 down = from->GetBoardPos();
    engine::Transform& b = bear->transform();
    using engine::Ease;
    engine::SequenceHandle seq = engine::Tweens::Sequence();
    // The bear squashes to 0.8 by 0.1 s, stretches to 1.1 by 0.4 s and is back at 1.0 by 0.5 s,
    // when the moves land. The later steps hold the scale at 1.0 but stretch the sequence to 1.0
    // s, so JumpCnt falls half a second after the landing.
    seq.Insert(0.0f, engine::DOScaleY(b, 0.8f, 0.1f).SetEase(Ease::InQuart));
    seq.Insert(0.1f, engine::DOScaleY(b, 1.1f, 0.3f).SetEase(Ease::OutQuart));
    seq.Insert(0.4f, engine::DOScaleY(b, 1.0f, 0.1f).SetEase(Ease::InQuart));
    seq.Insert(0.5f, engine::DOScaleY(b, 1.0f, 0.1f).SetEase(Ease::InQuart));
    seq.Insert(0.6f, engine::DOScaleY(b, 1.0f, 0.3f).SetEase(Ease::OutQuart));
    seq.Insert(0.9f, engine::DOScaleY(b, 1.0f, 0.1f).SetEase(Ease::InQuart));
    if (other) {
        seq.Insert(0.0f, engine::DOMoveX(other->transform(), down.x, 0.5f).SetEase(Ease::OutQuart));
        seq.Insert(0.0f, engine::DOMoveY(other->transform(), down.y, 0.5f).SetEase(Ease::OutQuart));
    }
    seq.Insert(0.0f, engine::DOMoveX(b, up.x, 0.5f).SetEase(Ease::InOutBack));
    seq.Insert(0.0f, engine::DOMoveY(b, up.y, 0.5f).SetEase(Ease::InOutBack));
    seq.Insert(0.1f, engine::DOScaleX(b, 0.9f, 0.1f).SetEase(Ease::OutQuart));
    seq.Insert(0.4f, engine::DOScaleX(b, 1.0f, 0.1f).SetEase(Ease::OutQuart));
    // The callback runs later and holds Refs, since either cell or the bear may be gone by then.
    engine::Ref<Board> refFrom(from), refTop(top);
    engine::Ref<Item> refBear(bear);
    // However the jump ends (a piece dying mid-jump drops the sequence), the step must not
    // wait for it for ever: the sequence belongs to the cell the bear leaves.
    seq.SetTarget(from);
    seq.OnComplete([refFrom, refTop, refBear, Complete] {
        if (Board* f = refFrom.Get()) f->m_MatchingCheck = true;
        if (Board* t = refTop.Get()) {
            t->m_MatchingCheck = true;
            // The bear is set on the cell only if it still belongs there; another owner may have
            // moved it meanwhile.
            if (Item* it = refBear.Get(); it && it->board() == t) it->transform().SetPosition(t->GetBoardPos());
        }
        if (Complete) Complete();
    });
}
