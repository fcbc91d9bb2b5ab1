#pragma once
#include "pieces/panels/Panel.h"
#include "stages/ColorType.h"
#include "stages/ItemType.h"

class S_TreeData;

// A tree on one cell that breaks after `Defence` hits, each counting one for the S_Tree goal;
// broken, it leaves a piece drawn from the stage's row of the tree weight table.
class S_TreePanel : public Panel {
public:
    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    void MissionApply() override;
    void S_TreeItemCreate();

    // The piece a weight row gives for a draw r in [0, the row's total): kind and colour.
    struct Outcome {
        ItemType type;
        ColorType color;
    };
    static Outcome Draw(const S_TreeData& data, int row, int r);
};
