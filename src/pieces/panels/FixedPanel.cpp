/*
 * Picks its picture from Defence at Init and answers each hit with false.
 */
#include "pieces/panels/FixedPanel.h"

void FixedPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    SetSprite(Defence);
}

void FixedPanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    if (Complete) Complete(false, this);
}
