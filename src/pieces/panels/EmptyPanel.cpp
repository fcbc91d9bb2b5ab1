/*
 * Sets up through the base class and answers each hit with false immediately.
 */
#include "pieces/panels/EmptyPanel.h"

void EmptyPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
}

void EmptyPanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    if (Complete) Complete(false, this);
}
