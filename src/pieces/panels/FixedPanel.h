#pragma once
#include "pieces/panels/Panel.h"

// A fixed block in place of a piece: it shows one of its pictures and takes no hit.
class FixedPanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
};
