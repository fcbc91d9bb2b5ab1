#pragma once
#include "engine/Routine.h"
#include "pieces/panels/JamBasePanel.h"

// Own jam: a coat under the piece that matches and effects spread; every cell it reaches counts
// for the jam goal. A burst passes over it to the panel below.
class JamPanel : public JamBasePanel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Create(bool _isEffectOn) override;
    void MissionApply() override;
    void SwapSprite(bool _isRed) override;

private:
    engine::Routine Co_Spread();
};
