#pragma once
#include "pieces/panels/Panel.h"

// An ice cage over a piece: it holds the piece in place until its hits are used up.
class IceCagePanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    void MissionApply() override;
};
