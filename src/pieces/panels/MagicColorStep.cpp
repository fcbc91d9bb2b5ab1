/*
 * Recolours the pieces on magic-colour tiles at the same time and waits for them through a
 * counter. Step_Play raises AnimCnt for each piece it starts, each ended sequence lowers it, and
 * Step_Process polls until it is back at zero before moving to the BearJump step. Cells without an
 * active, coloured piece are skipped.
 */
#include "pieces/panels/MagicColorStep.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "pieces/items/Item.h"
#include "pieces/panels/MagicColorPanel.h"

void MagicColorStep::Step_Init() { AnimCnt = 0; }

void MagicColorStep::Step_Play() {
    if (Board::m_ListMagicColorBoard.empty()) {
        MatchMgr->SetStep(StepType::BearJump);
        return;
    }
    for (const auto& ref : Board::m_ListMagicColorBoard) {
        Board* cell = ref.Get();
        Item* it = cell ? cell->m_Item.Get() : nullptr;
        if (!it || !it->gameObject().activeSelf() || it->m_Color == ColorType::None) continue;
        // Raised before the start, so a sequence that ended at once would still bring the count
        // back to zero.
        AnimCnt += 1;
        MagicColorAbility(cell, [this] { AnimCnt -= 1; });
    }
    // With no piece to recolour the step is over in the frame it starts.
    if (AnimCnt <= 0) MatchMgr->SetStep(StepType::BearJump);
}

void MagicColorStep::Step_Process() {
    if (AnimCnt <= 0) MatchMgr->SetStep(StepType::BearJump);
}

void MagicColorStep::MagicColorAbility(Board* board, std::function<void()> Complete) {
    Item* piece = board->m_Item.Get();
    if (EffectManager* fx = EffectManager::Instance()) fx->MagicColorEffect(board->GetBoardPos());
    engine::Ref<Item> p(piece);
    engine::Ref<Board> cell(board);
    engine::Transform& t = piece->transform();
    auto seq = engine::Tweens::Sequence();
    seq.Insert(0, engine::DOScale(t, 0.0f, 0.48f).SetEase(engine::Ease::Linear));
    seq.Insert(0, engine::DOLocalRotate(t, {0, 0, -360}, 0.48f, engine::RotateMode::FastBeyond360)
                      .SetEase(engine::Ease::Linear));
    // At 0.48 s the piece is at scale zero, so the colour changes unseen; it then grows back until
    // 0.96 s.
    seq.InsertCallback(0.48f, [p] {
        SoundManager::Instance()->PlayEffect("mcolor", false, 1);
        if (Item* it = p.Get()) it->SetColorRandomOther();
    });
    seq.Insert(0.48f, engine::DOScale(t, 1.0f, 0.48f).SetEase(engine::Ease::Linear));
    // Overlaps the first turn: this one runs from 0.3 s to 0.78 s.
    seq.Insert(0.3f, engine::DOLocalRotate(t, {0, 0, 360}, 0.48f, engine::RotateMode::FastBeyond360)
                         .SetEase(engine::Ease::Linear));
    seq.SetTarget(piece);
    // Once, however the sequence ends: a piece burst or pooled meanwhile kills its tweens, and
    // the step must not wait for ever.
    auto done = std::make_shared<bool>(false);
    // OnComplete and OnKill each get a copy of this function; the shared flag lets just one of
    // them do the work, or AnimCnt would drop twice.
    auto finish = [p, cell, Complete, done] {
        if (*done) return;
        *done = true;
        if (Board* b = cell.Get()) {
            if (auto* tile = b->GetPanel<MagicColorPanel>()) tile->SetIsRotate(false);
            b->m_MatchingCheck = true;
        }
        if (Item* it = p.Get()) {
            // A kill midway would otherwise leave the piece shrunken or turned.
            it->transform().SetLocalScale({1, 1, 1});
            it->transform().SetLocalEulerAngles({0, 0, 0});
        }
        if (Complete) Complete();
    };
    seq.OnComplete(finish);
    seq.OnKill(finish);
}
