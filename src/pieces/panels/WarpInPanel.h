#pragma once
#include "pieces/panels/Panel.h"

// The entrance of a warp: pieces leaving this cell come out at its Warp_Out partner. It lies in the
// shared warp list, not the cell's, so no burst reaches it; a hit is answered without change.
class WarpInPanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
};
