#pragma once
#include "board/steps/BaseStep.h"

// After a move: every chameleon piece takes another colour.
// With none of its obstacles on the board the step hands over at once; else it waits until
// every change it started has ended.
class ChameleonStep : public BaseStep {
public:
    // The colour changes still running.
    int AnimCnt = 0;

    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;

private:
    static bool AnyChameleon();
};
