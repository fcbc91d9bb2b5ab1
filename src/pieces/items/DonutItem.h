#pragma once
#include "pieces/items/LiveCountedItem.h"

// The donut: a colourless piece the stage's donut goal counts; it clears when a match or an
// effect reaches it.
class DonutItem : public LiveCountedItem<DonutItem> {
public:
    void Brust(Action Complete, ItemType type) override;
    void MissionApply() override;

private:
    engine::Routine Co_Brust(Action Complete, ItemType type);
};
