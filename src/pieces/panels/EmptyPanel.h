#pragma once
#include "pieces/panels/Panel.h"

// A hole: a cell outside the playing field. No piece lies on it; pieces fall through it.
class EmptyPanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
};
