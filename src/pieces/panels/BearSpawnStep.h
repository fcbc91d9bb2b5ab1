#pragma once
#include "board/steps/BaseStep.h"

// After a move: a jelly bear spawns when one is due.
class BearSpawnStep : public BaseStep {
public:
    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
};
