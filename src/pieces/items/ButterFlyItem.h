#pragma once
#include "pieces/items/Item.h"

// The butterfly a square match leaves behind. It stands on the board in its colour and, for
// now, bursts like a plain piece of that colour: its flight to a goal cell is still to come,
// so it combines with nothing.
class ButterFlyItem : public Item {
public:
    void Brust(Action Complete, ItemType type) override;
    bool CheckCombine(ItemType combinetype) override { return false; }
    void CombineBrust(ItemType combinetype, Action Complete) override;
    // A colourless butterfly shows the red one.
    void SetSprite(int index) override;

private:
    engine::Routine Co_Complete(Action Complete);
};
