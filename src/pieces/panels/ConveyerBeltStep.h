#pragma once
#include "board/steps/BaseStep.h"

// After a move: the conveyor belts carry their pieces on.
class ConveyerBeltStep : public BaseStep {
public:
    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
};
