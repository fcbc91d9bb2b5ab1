#pragma once
#include "pieces/items/Item.h"

// The line piece that clears its row when it bursts.
class LineXItem : public Item {
public:
    void Brust(Action Complete, ItemType type) override;
    bool CheckCombine(ItemType combinetype) override;
    void CombineBrust(ItemType combinetype, Action Complete) override;
    void MissionApply() override;

private:
    engine::Routine Co_Brust(Action Complete);
    engine::Routine Co_CombineBrust(ItemType combinetype, Action Complete);
};
