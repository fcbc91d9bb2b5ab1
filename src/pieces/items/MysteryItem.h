#pragma once
#include "pieces/items/LiveCountedItem.h"

// The mystery piece: when it bursts its cell keeps it a moment and turns it into an outcome
// drawn from the stage's row of the mystery weights. It combines with nothing and reports no
// goal of its own.
class MysteryItem : public LiveCountedItem<MysteryItem> {
public:
    void Brust(Action Complete, ItemType type) override;
    bool CheckCombine(ItemType combinetype) override { return false; }
    void CombineBrust(ItemType combinetype, Action Complete) override;

private:
    engine::Routine Co_Brust(Action Complete);
    engine::Routine Co_Complete(Action Complete);
};
