#pragma once
#include "pieces/panels/Panel.h"

// The exit of a warp: pieces that left its Warp_In partner come in here. A hit is answered
// without change.
class WarpOutPanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
};
