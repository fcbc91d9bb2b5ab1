#pragma once
#include "pieces/panels/Panel.h"

// The exit of the food pieces: an idle food piece on this cell is taken off the board. It
// lies in the shared food-arrival list, not the cell's, and takes no hit.
class FoodArvPanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    // The arrival flourish, just before the cell takes the piece.
    void ArvAnim();
};
