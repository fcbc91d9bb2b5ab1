#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "pieces/panels/Panel.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

// A tree on a 2 x 2 block of cells (the GemvarTree_A cell, top left, owns the panel; the
// other three list the same one). Every hit grows a gem, unless the stage's goals are all
// met; the fourth gem sends four pieces the stage names flying onto plain pieces of the
// board. The tree never breaks, counts for no goal and always answers "no hit".
class GemvarTreePanel : public Panel {
public:
    static constexpr int GemCount = 4;

    int GemvarCnt = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> m_ListGemvar;
    float _ScaleValue = 0.5f;
    bool isCo_Gemvar = false;

    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    void Gemvar_Init();

private:
    engine::Routine Co_GemvarProcess(CompleteFn Complete);
};
