#pragma once
#include "pieces/items/Item.h"

// The colourless bomb that bonus time puts on the board for a move left over.
class BonusBombItem : public Item {
public:
    void Brust(Action Complete, ItemType type) override;
    // A bonus piece never combines; should a combine burst reach it all the same, its cell
    // must still go on.
    void CombineBrust(ItemType combinetype, Action Complete) override;

private:
    engine::Routine Co_Brust(Action Complete);
    engine::Routine Co_Complete(Action Complete);
};
