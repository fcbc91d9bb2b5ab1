#pragma once
#include "stages/PanelType.h"

#include <string>

// One obstacle entry of a cell's stack. What defence and value mean depends on the panel;
// addData carries panel settings as JSON text (a conveyor belt's ConveyerBeltInfo).
struct PanelData {
    PanelType paneltype = PanelType::Default_Full;
    int defence = 0;
    int value = 0;
    std::string addData;

    bool operator==(const PanelData&) const = default;
};
