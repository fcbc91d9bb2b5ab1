#pragma once
#include "pieces/panels/Panel.h"

// A lolly cage over a piece: it holds the piece in place until its hits are used up.
class LollyCagePanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    void MissionApply() override;
    // The variant of the break effect for the layers left after a hit.
    static int EffectVariant(int left);
};
