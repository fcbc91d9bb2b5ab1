/*
 * Draws the exit by its Defence value; a hit only calls Complete, taking no layer.
 */
#include "pieces/panels/WarpOutPanel.h"

void WarpOutPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    SetSprite(Defence);
}

void WarpOutPanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    if (Complete) Complete(true, this);
}
