#pragma once
#include "stages/ItemData.h"

#include <vector>

// A list of piece entries; a plain holder that no stage file uses.
struct Items {
    std::vector<ItemData> listinfo;
};
