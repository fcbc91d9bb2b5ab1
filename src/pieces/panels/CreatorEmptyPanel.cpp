/*
 * Sets up through the base class and answers each hit with false at once.
 */
#include "pieces/panels/CreatorEmptyPanel.h"

void CreatorEmptyPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
}

void CreatorEmptyPanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    if (Complete) Complete(false, this);
}
