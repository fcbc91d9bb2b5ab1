#pragma once
#include "board/steps/BaseStep.h"

// After a move: ice cream spreads.
class IceCreamStep : public BaseStep {
public:
    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
};
