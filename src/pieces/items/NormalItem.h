#pragma once
#include "pieces/items/Item.h"

// The plain coloured piece that matches make and clear.
class NormalItem : public Item {
public:
    int GetDestoryScore(bool combo) override;
    void Brust(Action Complete, ItemType type) override;
    // Brust without its callback: does the burst's work and tells whether the burst completed
    // (a skipped or refused one does not), for a caller that completes it in place.
    bool BrustInPlace(ItemType type);
    bool CheckCombine(ItemType combinetype) override { return false; }
    void CombineBrust(ItemType combinetype, Action Complete) override;
    void MissionApply() override;
    void Destroy() override { Item::Destroy(); }

private:
    engine::Routine Co_Complete(Action Complete);
};
