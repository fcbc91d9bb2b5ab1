#pragma once
#include "pieces/panels/Panel.h"

// The cover over one cell of a stele: it takes hits, and when its last hit goes it asks the
// stele under it whether every cover is gone.
class SteleHidePanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    void CheckSteleClear();
};
