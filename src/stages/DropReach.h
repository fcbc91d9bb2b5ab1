#pragma once
#include "stages/DROP_DIR.h"
#include "stages/Stage.h"

#include <array>
#include <vector>

// Which cells a drop chain can ever fill: a cell is filled when one of its drop directions
// leads (through holes) off the board at a cell that may spawn, to a supplier, or to a cell
// that is filled itself; or when a side drop can reach it from a filled cell beside its
// supplier. The stage rules ask it of a stage record, the board's invariant check of the
// live cells at rest.
class DropReach {
public:
    DropReach() = delete;

    struct Cell {
        std::vector<DROP_DIR> dirs; // where its pieces come from; empty reads as from above
        bool hole = false;          // holds nothing, pieces pass through
        bool wall = false;          // holds no piece and passes none
        bool keeps = false;         // may be filled, but passes none of its pieces on (a cage)
        bool supplier = false;      // gives pieces by itself (a creator, a warp, a piece that can drop)
        bool spawns = false;        // a fresh piece appears here when the chain runs off the board
    };
    using Cells = std::array<Cell, Stage::CellCount>;

    // Per cell: whether a chain reaches it (suppliers count as reached).
    static std::array<bool, Stage::CellCount> Filled(const Cells& cells);
    // The neighbour of a cell one step the way `dir` points, or -1 off the board.
    static int Neighbor(int cell, DROP_DIR dir);
};
