#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "pieces/panels/Panel.h"

#include <vector>

// A stele: a picture of 2 to 6 cells under covers. One object serves every covered cell (its
// m_Board is the owner cell, at the top left); when no cover has a hit left the stele is
// found, counts once for the stele goal and leaves the board. No cell burst reaches it (its
// template takes no hit); the covers ask it to look.
class StelePanel : public Panel {
public:
    std::vector<engine::Ref<Board>> m_ListSteleBoard;

    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    // The find test. Whatever it finds, it answers "no hit": the stele itself never loses
    // defence, and a burst that reached it must not wait for ever.
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    void MissionApply() override;
    // Where the picture sits from the owner cell so that it centres over its cells.
    static engine::Vec3 GetCorrectPos(int steletype);
    void SetSteleBoards(int steleType);
};
