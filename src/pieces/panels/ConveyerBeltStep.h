#pragma once
#include "board/steps/BaseStep.h"

// After a move: every conveyor belt carries its pieces one cell on. All pieces are lifted
// before any moves, so the order of the moves does not matter.
class ConveyerBeltStep : public BaseStep {
public:
    // Belt cells whose move has not reported its end yet.
    int MoveCnt = 0;

    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
};
