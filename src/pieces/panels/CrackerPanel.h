#pragma once
#include "pieces/panels/Panel.h"
#include "stages/ColorType.h"

// A cracker in place of a piece: it breaks at once by a burst on its own cell, or by a
// burst beside it of a piece of its colour.
class CrackerPanel : public Panel {
public:
    ColorType m_Color = ColorType::None;
    bool _ok = false;

    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    void MissionApply() override;
    // The colour that breaks it: 1 to 6, or 7 for one of the stage's appearing colours.
    void SetColorSprite(int def);
};
