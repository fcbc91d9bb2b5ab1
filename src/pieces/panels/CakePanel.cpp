/*
 * Makes four panels act as one cake. Each part wears down by itself, but its accepted hits are
 * also counted on part A, which the other parts look up in Init. The hit that fills the count
 * starts the cake ability, whose callback takes all four parts off the board.
 */
#include "pieces/panels/CakePanel.h"

#include "board/Board.h"
#include "effects/EffectManager.h"
#include "pieces/abilities/AbilityManager.h"

#include <utility>

bool CakePanel::IsCakeAbility = false;

void CakePanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    SetSprite(Defence);
    CakeBrustCnt = 0;
    IsCakeAbility = false;
    CakePanel_A.Reset();
    Board* owner = nullptr;
    switch (type) {
    case PanelType::Cake_A: CakePanel_A = this; return;
    case PanelType::Cake_B: owner = board ? board->Left() : nullptr; break;
    case PanelType::Cake_C: owner = board ? board->Top() : nullptr; break;
    case PanelType::Cake_D: owner = board ? board->TopLeft() : nullptr; break;
    default: return;
    }
    // Part A must already lie on its cell; otherwise the reference stays empty and hits on this
    // part do not count toward the explosion.
    if (owner) CakePanel_A = dynamic_cast<CakePanel*>(owner->GetPanel(PanelType::Cake_A));
}

void CakePanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    // Only hits that name a neighbouring cell are refused during an explosion.
    if (IsCakeAbility && arroundRoot) {
        if (Complete) Complete(false, this);
        return;
    }
    LayerDown();
    if (EffectManager* fx = EffectManager::Instance()) fx->CakeEffect(CellPosition(), 0);
    // The answer comes first: the cell reads the defence left to know whether the part goes.
    if (Complete) Complete(true, this);
    // A part with defence 3 goes to 2, then to 1, which becomes -1.
    if (Defence == 1) Defence = -1;
    CakePanel* a = CakePanel_A.Get();
    if (!a || !a->CakeBrustCount()) return;
    AbilityManager* am = AbilityManager::Instance();
    Board* cell = a->m_Board.Get();
    if (!am || !cell) return;
    engine::Ref<Board> at(cell);
    am->Ability_CakePanel(cell, [at] { RemoveCake(at.Get()); });
}

void CakePanel::RemoveCake(Board* a) {
    if (!a) return;
    const std::pair<Board*, PanelType> parts[] = {
        {a->Right(), PanelType::Cake_B}, {a->Bottom(), PanelType::Cake_C},
        {a->BottomRight(), PanelType::Cake_D}, {a, PanelType::Cake_A}};
    for (auto [b, kind] : parts) {
        if (!b) continue;
        b->PanelDestroy(kind);
        b->m_IsCakeBoard = false;
    }
}

bool CakePanel::CakeBrustCount() {
    // Hits 1 to 7 return false; the eighth plays the other sound and returns true.
    CakeBrustCnt += 1;
    PlaySound(CakeBrustCnt < ExplodeHits ? "bigGemvar_destroy1" : "bigGemvar_destroy2");
    return CakeBrustCnt >= ExplodeHits;
}
