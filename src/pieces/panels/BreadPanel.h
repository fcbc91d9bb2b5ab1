#pragma once
#include "pieces/panels/Panel.h"

// A bread block in place of a piece: one to five hits, each crumbles a part of it.
class BreadPanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    void MissionApply() override;
};
