#pragma once
#include "board/steps/BaseStep.h"

// The decision at the end of every turn: match again, clear, fail or wait.
class MissionStep : public BaseStep {
public:
    void Step_Init() override { BaseStep::Step_Init(); }
    void Step_Play() override;
    void Step_Process() override { BaseStep::Step_Process(); }
};
