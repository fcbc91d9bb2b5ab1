#pragma once
#include "board/steps/BaseStep.h"

#include <functional>
#include <vector>

class Board;

// After a move: when the stage's bear interval of counted moves has passed and fewer bears
// than its maximum are on the board, one jelly bear appears on a random bear-start cell.
// Hands over to the mission step.
class BearSpawnStep : public BaseStep {
public:
    std::vector<int> List_PanelIndex;
    int SpwanCnt = 0;
    int Bear_Interval = 0;

    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
    void JellyBearSpawn(Board* board, std::function<void()> Complete);

private:
    // The start cell that takes this move's bear, or none.
    Board* PickStartCell();
};
