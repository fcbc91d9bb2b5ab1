#pragma once
#include "board/steps/BaseStep.h"

#include <vector>

class Board;
class Panel;

// After a move: ice cream grows. Moves that hit no ice cream are counted; when the stage's
// interval is reached, one block or creator grows into one neighbouring plain piece.
class IceCreamStep : public BaseStep {
public:
    int IceCream_Interval = 0;
    int IceCreamCreator_Interval = 0;

    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;

    // A neighbour ice cream may grow into: on the board, a plain piece that could burst now,
    // every panel destructible, no belt.
    static bool isCopyPossible(const Board* b);
    // The eligible neighbours of a source cell, above, below, left, right.
    static std::vector<Board*> GetCopyPossibleNeighbor(const Board* source);

private:
    void Grow();
};
