#pragma once
#include "pieces/panels/JamBasePanel.h"

// The opponent's jam in a versus game. While it lies on top no burst reaches a panel below it.
class EnemyJamPanel : public JamBasePanel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Create(bool _isEffectOn) override;
    void MissionApply() override;
    // The opposite meaning of the flag from own jam: true shows the versus set.
    void SwapSprite(bool _isRed) override;
};
