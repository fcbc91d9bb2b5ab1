#pragma once
#include "board/steps/BaseStep.h"

class Board;

// After a move: records a time bomb that ran out, then the obstacles advance.
class TimeBombStep : public BaseStep {
public:
    // The cell being examined.
    Board* board = nullptr;

    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
};
