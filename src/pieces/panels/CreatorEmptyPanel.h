#pragma once
#include "pieces/panels/Panel.h"

// A spawner tile that makes plain pieces; the cell flag it sets decides the spawn. No hit.
class CreatorEmptyPanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
};
