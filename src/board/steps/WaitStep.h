#pragma once
#include "board/steps/BaseStep.h"

// Waits for the player's move: offers hints when idle and replays the gravity arrows.
class WaitStep : public BaseStep {
public:
    bool focuscheck = true;
    float hinttime = 0;
    float GravityShowTime = 0;

    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
};
