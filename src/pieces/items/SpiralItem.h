#pragma once
#include "pieces/items/LiveCountedItem.h"

// The spiral: a colourless piece the stage's spiral goal counts; its burst completes at once.
class SpiralItem : public LiveCountedItem<SpiralItem> {
public:
    void Brust(Action Complete, ItemType type) override;
    void MissionApply() override;
};
