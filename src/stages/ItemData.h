#pragma once
#include "stages/ColorType.h"
#include "stages/ItemType.h"

// A piece entry (kind, colour, value); a plain holder that no stage file uses.
struct ItemData {
    ItemType items = ItemType::Normal;
    ColorType colors = ColorType::None;
    int value = 0;
};
