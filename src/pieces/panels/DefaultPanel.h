#pragma once
#include "pieces/panels/Panel.h"

// The floor tile of a playable cell: a checkerboard of the template's first two sprites.
class DefaultPanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    void SetSprite(int def) override;
};
