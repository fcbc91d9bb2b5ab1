#pragma once
#include "pieces/panels/Panel.h"

// Wafer layers under a piece: each hit takes one layer and counts for the wafer goal.
class WaferPanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    void MissionApply() override;
    // The variant of the break effect for the layers left after a hit.
    static int EffectVariant(int left);
};
