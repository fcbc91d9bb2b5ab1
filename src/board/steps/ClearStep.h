#pragma once
#include "board/steps/BaseStep.h"

// Goals reached: bonus time starts.
class ClearStep : public BaseStep {
public:
    void Step_Init() override { BaseStep::Step_Init(); }
    void Step_Play() override;
    void Step_Process() override { BaseStep::Step_Process(); }
};
