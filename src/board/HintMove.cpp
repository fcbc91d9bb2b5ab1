#include "board/HintMove.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "pieces/items/Item.h"

std::optional<HintMove> HintMove::Find(MatchManager& mgr) {
    const std::vector<Board*> cells = mgr.GetHintBoard();
    if (cells.empty()) return std::nullopt;
    // A combination is the pair itself; a match move lists the pieces it lines up with and
    // the piece to move last.
    if (cells.size() == 2 && mgr.IsPossibleCombin(cells[0], cells[1])) return HintMove{cells[0], cells[1]};
    Board* from = cells.back();
    struct Side {
        SQR_DIR dir, back;
    };
    static constexpr Side order[] = {{SQR_DIR::TOP, SQR_DIR::BOTTOM},
                                     {SQR_DIR::LEFT, SQR_DIR::RIGHT},
                                     {SQR_DIR::BOTTOM, SQR_DIR::TOP},
                                     {SQR_DIR::RIGHT, SQR_DIR::LEFT}};
    for (const Side& s : order) {
        Board* to = (*from)[s.dir];
        if (!mgr.GetPossibleMatch(to, from->m_Item->m_Color, s.back).empty()) return HintMove{from, to};
    }
    return std::nullopt;
}
