#pragma once
#include "pieces/panels/Panel.h"

// A tile under a piece that gives the piece another colour after every move (the magic-
// colour step does the spinning). It takes no hits and never goes away.
class MagicColorPanel : public Panel {
public:
    // Cleared when a recolouring of the tile's piece ends; writing true is ignored.
    bool IsRotate() const { return m_IsRotate; }
    void SetIsRotate(bool) { m_IsRotate = false; }

    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    // The tile's own frames twice, then the first one.
    void CreateAnimation();

private:
    bool m_IsRotate = false;
};
