#pragma once
#include "stages/PanelData.h"

#include <vector>

// One cell's obstacle stack, bottom entry first. A loaded stage gives every cell at least
// its Default_Full or Default_Empty entry.
struct Pannels {
    std::vector<PanelData> listinfo;

    bool operator==(const Pannels&) const = default;
};
