/*
 * Opens bottle cages one level for each key that flies in. BottleBrustAll sends a burst key to
 * each listed cage, and Co_BottleBrust runs one flight: it claims a level at launch, waits for the
 * landing and then opens the level. RemoveChek therefore counts the levels still to be claimed and
 * Defence the levels still closed, so Defence lags behind while keys are in the air. The last
 * opening frees the cell and may turn the remaining keys plain.
 */
#include "pieces/panels/BottleCagePanel.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "board/ObjectPool.h"
#include "effects/EffectManager.h"
#include "effects/ParticleManager.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "pieces/items/Item.h"
#include "stages/MissionManager.h"

#include <algorithm>

void BottleCagePanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(Defence);
    // Both counters start equal. With Defence 2, two launches bring RemoveChek to 0 and take the
    // cage off the list, while Defence stays 2 until a key lands.
    RemoveChek = Defence;
    isAnim = false;
}

void BottleCagePanel::MissionApply() {
    if (MissionManager* mm = MissionManager::Instance())
        mm->MissionApply(&gameObject(), MissionType::OrderN, MissionKind::Bottle, 1);
}

void BottleCagePanel::BottleBrust(Item* key) {
    if (!key || !key->board()) return;
    // The routine gets the key's colour and cell, not the key itself, which may be gone before the
    // flight ends.
    StartRoutine(Co_BottleBrust(key->m_Color, engine::Ref<Board>(key->board())));
}

void BottleCagePanel::BottleBrustAll(Item* key) {
    auto& list = Board::m_ListBottlePanel;
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue; // the list shrank by more than this cage
        if (BottleCagePanel* cage = list[i].Get()) cage->BottleBrust(key);
    }
}

namespace {
// The opening effects by the levels left: (first effect, texture) pairs.
struct OpenEffect {
    // True plays BottleEffect2, false BottleEffect.
    bool second;
    int index;
};
// `left` is the Defence after the opening. Going from 2 to 1 plays BottleEffect 0 and
// BottleEffect2 1; a count outside 0 to 5 plays nothing.
std::vector<OpenEffect> OpenEffects(int left) {
    switch (left) {
    case 0: return {{false, 0}};
    case 1: return {{false, 0}, {true, 1}};
    case 2: return {{true, 5}, {true, 2}};
    case 3: return {{true, 5}};
    case 4: return {{true, 2}};
    case 5: return {{true, 2}, {true, 4}, {true, 5}};
    default: return {};
    }
}
} // namespace

engine::Routine BottleCagePanel::Co_BottleBrust(ColorType color, engine::Ref<Board> from) {
    engine::Ref<Board> cell(m_Board.Get());
    Board* cage = cell.Get();
    Board* keyCell = from.Get();
    // Leaves before the cell's burst count is raised, so there is nothing to undo.
    if (!cage || !keyCell) co_return;
    isAnim = true;
    // Raised for the whole flight and lowered after the landing, so the cell shows a burst in
    // progress until the level has opened.
    cage->m_PanelBrusting_Ctn += 1;

    // The flying copy of the key.
    Item* flyer = keyCell->CreateItem(ItemType::Key, color);
    EffectManager* fx = EffectManager::Instance();
    ParticleManager* shine = fx ? fx->BottleShine(keyCell->GetBoardPos(), color) : nullptr;
    engine::Ref<ParticleManager> shineRef(shine);
    engine::Ref<BottleCagePanel> self(this);
    if (flyer) {
        flyer->transform().SetPosition(keyCell->GetBoardPos() + engine::Vec3(0, 0, -1));
        // Parented to the flying key so that the shine travels with it.
        if (shine) shine->transform().SetParent(&flyer->transform(), true);
        engine::Ref<Item> flying(flyer);
        auto seq = engine::Tweens::Sequence();
        // The key grows to 1.5 by 0.35 s and shrinks to 0.9 by 0.7 s, the moment the move reaches
        // the cage.
        seq.Insert(0, engine::DOScale(flyer->transform(), 1.5f, 0.35f).SetEase(engine::Ease::OutCubic));
        seq.Insert(0.35f, engine::DOScale(flyer->transform(), 0.9f, 0.35f).SetEase(engine::Ease::InCubic));
        seq.Insert(0, engine::DOMove(flyer->transform(), cage->GetBoardPos() + engine::Vec3(0, 0, -1), 0.7f)
                          .SetEase(engine::Ease::Linear));
        seq.SetTarget(flyer);
        // Clearing isAnim is what releases the waiting routine below. The shine must leave the key
        // before the key is destroyed.
        seq.OnComplete([self, flying, shineRef] {
            if (BottleCagePanel* c = self.Get()) c->isAnim = false;
            ParticleManager* s = shineRef.Get();
            if (s) {
                // Back under the field so that the shine plays out after the key has gone.
                engine::Transform* field = ObjectPool::Instance() && ObjectPool::Instance()->_FieldObj
                                               ? &ObjectPool::Instance()->_FieldObj->transform()
                                               : nullptr;
                s->transform().SetParent(field, true);
            }
            if (Item* k = flying.Get()) k->Destroy();
        });
    } else {
        // No key template on this board: the level opens without the flight.
        isAnim = false;
    }

    RemoveChek -= 1;
    // The claim is made at launch, so a cage whose levels all have keys on the way is no target
    // for further bursts.
    if (RemoveChek <= 0)
        std::erase_if(Board::m_ListBottlePanel, [this](const engine::Ref<BottleCagePanel>& r) { return r.Get() == this; });

    // A cage that no longer exists also ends the wait.
    const auto landed = [self] { return !self || !self->isAnim; };
    co_await engine::WaitUntil(landed);
    // Read again because the cell may have gone during the wait; the pointer from before it cannot
    // be relied on.
    cage = cell.Get();
    if (!cage) co_return;

    Defence -= 1;
    SetSprite(Defence);
    if (fx)
        for (const OpenEffect& e : OpenEffects(Defence)) {
            if (e.second) fx->BottleEffect2(cage->GetBoardPos(), e.index);
            else fx->BottleEffect(cage->GetBoardPos(), e.index);
        }
    SoundManager::Instance()->PlayEffect("bottle_destroy", false, 1);
    if (MatchManager* mgr = MatchManager::Instance()) mgr->ScoreTextShow(DestoryScore, cage, ColorType::None);
    MissionApply();
    cage->m_PanelBrusting_Ctn = std::max(0, cage->m_PanelBrusting_Ctn - 1);
    // With levels left the cage stays on its cell, and the next key starts its own routine.
    if (Defence > 0) co_return;

    // The piece underneath is now free, so its cell is marked for a match check.
    cage->m_MatchingCheck = true;
    // Cages leave the list when their last level is claimed, so an empty list means that no
    // further key has a target.
    if (Board::m_ListBottlePanel.empty()) {
        // No cage is left to open: the keys on the board are plain pieces from now on.
        if (MatchManager* mgr = MatchManager::Instance())
            for (auto& ref : mgr->m_ListBoard)
                if (Board* b = ref.Get())
                    if (Item* it = b->m_Item.Get(); it && it->m_ItemType == ItemType::Key)
                        b->GenItem(ItemType::Normal, it->m_Color, 0, false, false, false);
    }
    // Last: this returns the cage to the pool, which ends this routine.
    cage->PanelDestroy(this);
}
