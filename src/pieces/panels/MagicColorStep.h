#pragma once
#include "board/steps/BaseStep.h"

#include <functional>

class Board;

// After a move: every piece on a magic-colour tile spins and takes another colour. The
// recolourings run side by side; the step moves on once all have ended.
class MagicColorStep : public BaseStep {
public:
    // Recolourings still running.
    int AnimCnt = 0;

    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
    void MagicColorAbility(Board* board, std::function<void()> Complete);
};
