#pragma once
#include "pieces/items/Item.h"

// The plain coloured piece that matches make and clear.
class NormalItem : public Item {
public:
    int GetDestoryScore(bool combo) override;
    void Brust(Action Complete, ItemType type) override;
    bool CheckCombine(ItemType combinetype) override { return false; }
    void CombineBrust(ItemType combinetype, Action Complete) override;
    void MissionApply() override;
    void Destroy() override { Item::Destroy(); }

private:
    engine::Routine Co_Complete(Action Complete);
};
