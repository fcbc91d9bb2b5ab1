#pragma once
#include "board/steps/BaseStep.h"

#include <functional>

class Board;

// After a move: every chameleon plays its change and takes another colour. The changes run
// side by side; the step moves on once all have ended.
class ChameleonStep : public BaseStep {
public:
    // The cell being examined.
    Board* board = nullptr;
    // Changes still running.
    int AnimCnt = 0;

    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
    void ChameleonAbility(Board* board, std::function<void()> Complete);
};
