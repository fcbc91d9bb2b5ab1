#pragma once
#include "board/steps/BaseStep.h"

// After a move: every piece on a belt moves one cell along it.
// With none of its obstacles on the board the step hands over at once; else it waits until
// every change it started has ended.
class ConveyerBeltStep : public BaseStep {
public:
    // The belt cells whose move has not reported its end yet.
    int MoveCnt = 0;

    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
};
