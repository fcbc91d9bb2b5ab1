#pragma once
#include "pieces/items/Item.h"

// The colourless special piece. Burst by another effect it strikes every piece of one of the
// stage's colours; swapped, it takes almost any partner: a plain or stage piece gives the
// colour burst of the partner's colour, a line, cross, bomb or butterfly turns the partner's
// colour into such pieces, and two rainbows clear the board.
class RainbowItem : public Item {
public:
    // Stands for the piece's animator: held still (0) while it waits, running (1) once it acts.
    float m_AniSpeed = 0;

    void Init(Board* board, ItemType type, ColorType color, int val, bool copy) override;
    void Brust(Action Complete, ItemType type) override;
    bool CheckCombine(ItemType combinetype) override;
    void CombineBrust(ItemType combinetype, Action Complete) override;
    void MissionApply() override;
    void SetThunder() { m_AniSpeed = 1; }

private:
    engine::Routine Co_Brust(Action Complete);
    engine::Routine Co_CombineBrust(ItemType combinetype, Action Complete);
};
