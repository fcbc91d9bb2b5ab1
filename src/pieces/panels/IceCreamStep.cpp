/*
 * Counts the moves that left ice cream unhit and, once a count reaches the stage's interval, grows
 * one new block into a neighbouring cell. Step_Play does all the work in one call and hands over
 * to the ConveyerBelt step, so Step_Process stays empty. The burst flag and the m_Count values are
 * static members of the panel classes; the flag is read and cleared here. Grow gathers the
 * sources, pairs them with eligible neighbours and picks one pair at random.
 */
#include "pieces/panels/IceCreamStep.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "effects/SoundClips.h"
#include "effects/SoundManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "pieces/items/Item.h"
#include "pieces/items/NormalItem.h"
#include "pieces/panels/IceCreamCreatorPanel.h"
#include "pieces/panels/IceCreamPanel.h"
#include "stages/MissionManager.h"
#include "stages/Stage.h"

#include <utility>
#include <vector>

void IceCreamStep::Step_Init() {
    IceCream_Interval = 0;
    IceCreamCreator_Interval = 0;
    // The flag is static and outlives this object, so a hit from before set-up would otherwise
    // cancel the first move's count.
    IceCreamPanel::m_IceCreamBrust = false;
}

void IceCreamStep::Step_Play() {
    const bool blocks = IceCreamPanel::m_Count >= 1;
    const bool creators = IceCreamCreatorPanel::m_Count >= 1;
    if (blocks || creators) {
        if (IceCreamPanel::m_IceCreamBrust) {
            // A move that hit any ice cream never lets it grow, and starts both counts again.
            IceCream_Interval = IceCreamCreator_Interval = 0;
            IceCreamPanel::m_IceCreamBrust = false;
        } else {
            if (blocks) IceCream_Interval += 1;
            if (creators) IceCreamCreator_Interval += 1;
            const Stage* stage = MatchMgr->m_CSD.get();
            const int every = stage ? stage->IceCream_Interval : 1;
            const int everyCreator = stage ? stage->IceCreamCreator_Interval : 1;
            // Either count is enough, and both restart together. With intervals of 3 for blocks
            // and 2 for creators and both on the board, the second unhit move grows through the
            // creators' count; Grow may still pick a block.
            if (IceCream_Interval >= every || IceCreamCreator_Interval >= everyCreator) {
                IceCream_Interval = IceCreamCreator_Interval = 0;
                Grow();
            }
        }
    }
    MatchMgr->SetStep(StepType::ConveyerBelt);
}

void IceCreamStep::Step_Process() {}

bool IceCreamStep::isCopyPossible(const Board* b) {
    // The cast yields null for an empty cell, so the type test after it never reads through a
    // missing piece.
    return b && b->IsNowItemBrust() && dynamic_cast<const NormalItem*>(b->m_Item.Get()) &&
           b->m_Item->m_ItemType == ItemType::Normal && b->IsPanelDestory() && !b->m_IsConveyerBeltBoard;
}

std::vector<Board*> IceCreamStep::GetCopyPossibleNeighbor(const Board* source) {
    std::vector<Board*> out;
    // A null neighbour is turned away by isCopyPossible, so it needs no test here.
    for (Board* n : {source->Top(), source->Bottom(), source->Left(), source->Right()})
        if (isCopyPossible(n)) out.push_back(n);
    return out;
}

void IceCreamStep::Grow() {
    // Sources in board order, each cell's panels in order; a caged cell does not grow.
    std::vector<Panel*> sources;
    for (const auto& ref : MatchMgr->m_ListBoard) {
        Board* b = ref.Get();
        if (!b || b->IsPanelCage()) continue;
        for (const auto& p : b->m_ListPanel) {
            Panel* panel = p.Get();
            if (!dynamic_cast<IceCreamPanel*>(panel) && !dynamic_cast<IceCreamCreatorPanel*>(panel)) continue;
            // A block with no layer left is no source: it would copy a block nothing can hit.
            if (dynamic_cast<IceCreamPanel*>(panel) && panel->Defence < 1) {
                engine::LogError("이게머지? defence가 0인 아이스크림을 복사???");
                continue;
            }
            sources.push_back(panel);
        }
    }
    std::vector<std::pair<Panel*, Board*>> candidates;
    // One entry per pair of source and neighbour: a cell beside two sources is listed twice and is
    // twice as likely as a cell beside one.
    for (Panel* source : sources)
        if (Board* at = source->m_Board.Get())
            for (Board* n : GetCopyPossibleNeighbor(at)) candidates.emplace_back(source, n);
    if (candidates.empty()) return;
    const auto [source, target] = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    // A creator makes a one-layer block. A block copies its own layers, so one with 3 left makes
    // another with 3 and adds 3 to the goal.
    int layers = 1;
    if (auto* creator = dynamic_cast<IceCreamCreatorPanel*>(source)) creator->CreateAnimation();
    else layers = source->Defence;
    target->ItemDestroy();
    target->GenPanel(PanelType::IceCream_Block, layers, 0, "");
    if (Panel* made = target->GetPanel(PanelType::IceCream_Block)) {
        engine::Transform& t = made->transform();
        t.SetLocalScale({0.25f, 0.25f, 0.25f});
        engine::DOScale(t, {1, 1, 1}, 0.5f).SetEase(engine::Ease::OutBack);
    }
    if (MissionManager* mm = MissionManager::Instance()) mm->MissionPlusCount(MissionType::IceCream, MissionKind::IceCream, layers);
    SoundManager::Instance()->PlayEffect(SoundClips::Effect_IceCream_Grows, false, 1);
}
