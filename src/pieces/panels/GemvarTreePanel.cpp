/*
 * Grows a gem per accepted hit and, once four are grown, turns them into pieces that fly to other
 * cells. Brust starts a routine that owns the whole sequence, and isCo_Gemvar turns further hits
 * away while it runs. GemvarCnt carries the progress between hits, and the cells picked as targets
 * stay locked from take-off until their pieces are replaced.
 */
#include "pieces/panels/GemvarTreePanel.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "pieces/items/Item.h"
#include "pieces/items/ItemManager.h"
#include "stages/MissionManager.h"
#include "stages/Stage.h"

#include <memory>
#include <utility>

void GemvarTreePanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(Defence);
    isCo_Gemvar = false;
    Gemvar_Init();
}

void GemvarTreePanel::Gemvar_Init() {
    GemvarCnt = 0;
    for (auto& gem : m_ListGemvar)
        if (engine::SpriteRenderer* r = gem.Get()) r->gameObject().SetActive(false);
}

void GemvarTreePanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    // A hit during growth or flight is answered immediately and adds no gem.
    if (isCo_Gemvar) {
        if (Complete) Complete(false, this);
        return;
    }
    StartRoutine(Co_GemvarProcess(std::move(Complete)));
}

engine::Routine GemvarTreePanel::Co_GemvarProcess(CompleteFn Complete) {
    // Every way out answers the hit once, as "no hit". (A routine stopped with the tree, at
    // the next stage's set-up, answers nothing: that set-up clears the cells' marks.)
    const auto answer = [this, &Complete] {
        // The exchange empties Complete before calling it, so a second answer would find nothing
        // to call.
        if (Complete) std::exchange(Complete, nullptr)(false, this);
    };
    MissionManager* mm = MissionManager::Instance();
    Board* cell = m_Board.Get();
    // Checked before isCo_Gemvar is set, so these early exits leave the tree open to the next hit.
    if ((mm && mm->CheckMissionClear()) || !cell || GemvarCnt >= GemCount ||
        GemvarCnt >= static_cast<int>(m_ListGemvar.size())) {
        answer();
        co_return;
    }

    isCo_Gemvar = true;
    engine::SpriteRenderer* gem = m_ListGemvar[static_cast<size_t>(GemvarCnt)].Get();
    if (gem) {
        gem->gameObject().SetActive(true);
        gem->transform().SetLocalScale({0, 0, 0});
        engine::DOScale(gem->transform(), _ScaleValue, 0).SetEase(engine::Ease::Linear);
        if (EffectManager* fx = EffectManager::Instance())
            fx->GemvarTreeEffect(gem->transform().position() + engine::Vec3(0, -0.1f, 0));
    }
    SoundManager::Instance()->PlayEffect("cre_candy2", false, 1);
    // The count rises even when the gem's renderer is gone, so a missing picture does not stall
    // the round.
    GemvarCnt += 1;
    co_await engine::WaitSeconds(1.0f);
    // Gems one to three end here: after the second hit GemvarCnt is 2, the tree is unlocked and
    // the hit answered.
    if (GemvarCnt != GemCount) {
        isCo_Gemvar = false;
        answer();
        co_return;
    }

    // The tree is full: four pieces by the gems, then onto plain pieces of the board.
    std::vector<engine::Vec3> at(GemCount), scale(GemCount, engine::Vec3(1, 1, 1));
    for (int k = 0; k < GemCount && k < static_cast<int>(m_ListGemvar.size()); ++k)
        if (engine::SpriteRenderer* g = m_ListGemvar[static_cast<size_t>(k)].Get()) {
            at[static_cast<size_t>(k)] = g->transform().position();
            scale[static_cast<size_t>(k)] = g->transform().localScale();
        }
    // Hides the gems and sets the count back to 0, so the next round again needs four hits;
    // isCo_Gemvar stays true until the flight is over.
    Gemvar_Init();
    MatchManager* mgr = MatchManager::Instance();
    const Stage* stage = mgr && mgr->m_CSD ? mgr->m_CSD.get() : nullptr;
    ItemManager* im = ItemManager::Instance();
    EffectManager* fx = EffectManager::Instance();
    std::vector<engine::Ref<Item>> loose;
    for (int k = 0; k < GemCount; ++k) {
        // Slot k of the stage's lists gives the piece for gem k; without a stage it is a plain
        // piece of random colour.
        ItemType type = stage ? stage->GemvarTreeItem[static_cast<size_t>(k)] : ItemType::Normal;
        ColorType color = stage ? stage->GemvarTreeItemColor[static_cast<size_t>(k)] : ColorType::Rnd;
        // A kind without a template on this board comes out plain.
        if (!im || !im->HasTemplate(type)) type = ItemType::Normal, color = ColorType::Rnd;
        Item* it = cell->CreateItem(type, color);
        // A piece that could not be made is left out, so loose may hold fewer than four.
        if (!it) continue;
        it->transform().SetPosition(at[static_cast<size_t>(k)] + engine::Vec3(0, 0, -1));
        it->transform().SetLocalScale(scale[static_cast<size_t>(k)]);
        if (fx) fx->ItemChangeEffect(it->transform().position());
        loose.emplace_back(it);
    }
    SoundManager::Instance()->PlayEffect("tm", false, 1);
    co_await engine::WaitSeconds(0.5f);

    // Asks for as many plain cells as there are loose pieces, so with three pieces made it asks
    // for three.
    std::vector<Board*> found = mgr ? mgr->GetNormalItemBoards(static_cast<int>(loose.size())) : std::vector<Board*>{};
    std::vector<engine::Ref<Board>> targets(found.begin(), found.end());
    SoundManager::Instance()->PlayEffect("blockchange", false, 1);
    auto arrivals = std::make_shared<int>(0);
    for (size_t k = 0; k < targets.size(); ++k) {
        Board* b = targets[k].Get();
        Item* it = loose[k].Get();
        // Locked: nothing matches, swaps or drops there until its piece is replaced.
        b->m_ItemBrusting = true;
        b->m_DropAnim = true;
        // A piece already gone counts as arrived, otherwise the wait below would not end.
        if (!it) {
            *arrivals += 1;
            continue;
        }
        auto seq = engine::Tweens::Sequence();
        // The piece swells to double size by 0.4 seconds and is back to normal at 0.8, just as the
        // straight flight ends.
        seq.Insert(0, engine::DOScale(it->transform(), 2.0f, 0.4f).SetEase(engine::Ease::OutCubic));
        seq.Insert(0.4f, engine::DOScale(it->transform(), 1.0f, 0.4f).SetEase(engine::Ease::InCubic));
        seq.Insert(0, engine::DOMove(it->transform(), b->GetBoardPos() + engine::Vec3(0, 0, -1), 0.8f)
                          .SetEase(engine::Ease::Linear));
        // Completion and kill both call arrive, and this flag lets only the first of them count.
        // Without the kill handler a cut-off flight would hold the routine forever.
        auto counted = std::make_shared<bool>(false);
        auto arrive = [arrivals, counted] {
            if (*counted) return;
            *counted = true;
            *arrivals += 1;
        };
        seq.OnComplete(arrive);
        seq.OnKill(arrive);
    }
    // With no targets this is 0 and the wait is over at once.
    const size_t expected = targets.size();
    const auto allArrived = [arrivals, expected] { return static_cast<size_t>(*arrivals) >= expected; };
    co_await engine::WaitUntil(allArrived);

    for (size_t k = 0; k < targets.size(); ++k) {
        Board* b = targets[k].Get();
        if (!b) continue;
        // The cell generates its own new piece from the flier's type and colour. If the flier is
        // gone the old piece stays, but the locks below are still lifted.
        if (Item* it = loose[k].Get()) b->GenItem(it->m_ItemType, it->m_Color, 0, false, false, false);
        if (fx) fx->ItemChangeEffect(b->GetBoardPos());
        b->m_ItemBrusting = false;
        b->m_DropAnim = false;
        b->m_MatchingCheck = true;
    }
    SoundManager::Instance()->PlayEffect("tm", false, 1);
    // The fliers were only carriers; those that found no target cell are destroyed here too.
    for (auto& ref : loose)
        if (Item* it = ref.Get()) it->Destroy();
    isCo_Gemvar = false;
    answer();
}
