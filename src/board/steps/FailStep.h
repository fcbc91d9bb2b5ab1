#pragma once
#include "board/steps/BaseStep.h"

// The stage failed: the board manager opens the popup of the fail type.
class FailStep : public BaseStep {
public:
    void Step_Init() override { BaseStep::Step_Init(); }
    void Step_Play() override;
    void Step_Process() override { BaseStep::Step_Process(); }
    void FailPopupSetting() {}
};
