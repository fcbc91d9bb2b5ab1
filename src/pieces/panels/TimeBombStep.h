#pragma once
#include "board/steps/BaseStep.h"

// After a move: records a time bomb that ran out, then the obstacles advance.
class TimeBombStep : public BaseStep {
public:
    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
};
