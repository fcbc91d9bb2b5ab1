#pragma once
#include "pieces/items/LiveCountedItem.h"

// The key: a coloured piece that, when it bursts, hands itself to every bottle cage on the
// board (the cages count the bottle goal as they open).
class KeyItem : public LiveCountedItem<KeyItem> {
public:
    void Brust(Action Complete, ItemType type) override;
    // Every cage of the board's list, from its last entry to its first, receives the key.
    void BottleBrust();

private:
    engine::Routine Co_Brust(Action Complete);
};
