#pragma once
#include "pieces/items/Item.h"

// The bomb: its burst blows up the cells around it; its cell goes on when the bomb goes off.
class BombItem : public Item {
public:
    void Init(Board* board, ItemType type, ColorType color, int val, bool copy) override;
    void Brust(Action Complete, ItemType type) override;
    bool CheckCombine(ItemType combinetype) override;
    void CombineBrust(ItemType combinetype, Action Complete) override;
    void MissionApply() override;
    void SetSprite(int index) override { Item::SetSprite(index); }

private:
    engine::Routine Co_CombineBrust(Action Complete);
};
