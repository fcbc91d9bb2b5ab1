#pragma once
#include <string>
#include <vector>

class MatchManager;

// What must hold on a board at rest, after every turn: each cell that can hold a piece
// holds one, no run of three or 2 x 2 square of one colour is left, every piece stands on
// exactly one cell (and at that cell), and no cell is still marked busy.
class BoardInvariants {
public:
    // The violations found, one readable line each; empty when the board is sound.
    static std::vector<std::string> Check(const MatchManager& mgr);
};
