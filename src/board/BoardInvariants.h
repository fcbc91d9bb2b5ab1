#pragma once
#include <string>
#include <vector>

class MatchManager;

// What must hold on a board at rest, after every turn: each cell that can hold a piece
// holds one unless no drop chain can reach it (sealed by cells that pass no piece, its
// supplier a blocked creator or a drop direction that leads nowhere), no run of three or 2 x 2 square of one colour is left, every piece stands on
// exactly one cell (and at that cell), and no cell is still marked busy.
class BoardInvariants {
public:
    // The violations found, one readable line each; empty when the board is sound.
    static std::vector<std::string> Check(const MatchManager& mgr);
    // Board indices of the empty cells that could hold a piece but that no live drop chain
    // can fill: left empty at the end of a turn, and no violation.
    static std::vector<int> SealedCells(const MatchManager& mgr);
};
