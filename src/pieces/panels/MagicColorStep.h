#pragma once
#include "board/steps/BaseStep.h"

// After a move: magic-colour panels recolour their pieces.
class MagicColorStep : public BaseStep {
public:
    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
};
