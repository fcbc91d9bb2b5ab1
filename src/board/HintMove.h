#pragma once
#include <optional>

class Board;
class MatchManager;

// The move the hint shows: the piece to drag and the neighbour it goes to. Match moves come
// first, lowest cells first, as the hint finds them; a combinable pair is moved from the
// cell the hint found onto its partner. None when the board has no move.
struct HintMove {
    Board* from = nullptr;
    Board* to = nullptr;

    static std::optional<HintMove> Find(MatchManager& mgr);
};
