#pragma once
#include "board/steps/BaseStep.h"

// After a move: chameleon pieces change colour.
class ChameleonStep : public BaseStep {
public:
    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
};
