#pragma once
#include "pieces/items/Item.h"

// The colourless special piece. It stands on the board and, for now, bursts like a plain
// piece: its colour burst, colour change and board clear are still to come, so it combines
// with nothing and a swap with it is an ordinary swap.
class RainbowItem : public Item {
public:
    void Brust(Action Complete, ItemType type) override;
    bool CheckCombine(ItemType combinetype) override { return false; }
    void CombineBrust(ItemType combinetype, Action Complete) override;
    void MissionApply() override;

private:
    engine::Routine Co_Complete(Action Complete);
};
