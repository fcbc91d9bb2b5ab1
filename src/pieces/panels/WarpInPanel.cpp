/*
 * Draws the entrance by its Defence value and answers a hit at once, layers untouched.
 */
#include "pieces/panels/WarpInPanel.h"

void WarpInPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    SetSprite(Defence);
}

void WarpInPanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    if (Complete) Complete(true, this);
}
