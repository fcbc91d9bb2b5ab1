#pragma once
#include "board/steps/BaseStep.h"

// After a move: jelly bears jump towards their goal.
class BearJumpStep : public BaseStep {
public:
    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
};
