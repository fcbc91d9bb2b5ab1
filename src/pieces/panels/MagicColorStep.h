#pragma once
#include "board/steps/BaseStep.h"

// After a move: the piece on every magic-colour tile takes another colour.
// With none of its obstacles on the board the step hands over at once; else it waits until
// every change it started has ended.
class MagicColorStep : public BaseStep {
public:
    // The recolourings still running.
    int AnimCnt = 0;

    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
};
