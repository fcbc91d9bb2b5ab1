#pragma once
#include "engine/Math.h"
#include "engine/tween/SequenceHandle.h"
#include "board/BoardMask.h"
#include "board/steps/BaseStep.h"
#include "engine/Ref.h"
#include "stages/ItemType.h"

#include <functional>
#include <vector>

class Board;
class Item;
class JellyMon;

// The board in motion: drops and refills, the match search with the choice of special
// pieces, the bursts and the combo count; hands over once every cell is idle.
class MatchingStep : public BaseStep {
public:
    static bool MatchBrust;
    // Checking mode (tests): the work a shortcut of this step skips is done all the same, and
    // s_SkipFaults counts the skips that would have changed the board.
    static bool s_CheckSkips;
    static int s_SkipFaults;
    bool AllEnd = true;
    bool ticTok = true;
    bool ticTok2 = true;
    bool IsJamBoard = false;
    std::vector<Board*> list_x;
    std::vector<Board*> list_y;
    int var = 0;
    bool m_IsJellyMon = false;
    engine::Ref<JellyMon> m_JellyMon;

    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;

    void DefaultProcess();
    void Drop();
    void CheckMatchCondition(const std::vector<Board*>& boards);
    bool SpecailItemCondition(Board* bd, ItemType type, std::vector<Board*>& list_x, std::vector<Board*>& list_y);
    void specialEffect(Board* bd, const std::vector<Board*>& list_b, const char* sound);

private:
    // Per drop start (MatchManager::m_ListDropStart), the cells its walk can reach; made
    // again when the layout (Board::s_LayoutStamp, which the manager moves with its starts)
    // changes.
    std::vector<BoardMask> m_DropReach;
    std::vector<const Board*> m_DropReachStarts;
    int m_DropReachStamp = -1;
    BoardMask DropReach(const Board* start) const;
    // The live cells waiting for a piece, kept while the cell stamp stays.
    BoardMask m_Waiting;
    unsigned m_WaitingStamp = 0;
    BoardMask WaitingCells();
    BoardMask ReadWaitingCells();
    void ReadWaitingCellsAfterWalk();
    void RefreshDropReach();
    void MakeDropReach();
    // Everything a drop walk reads moves one of these: what the cells hold (CellStamp), their
    // turn flags, their drop directions (Board::s_DropDirStamp), side turns and the rest the walk
    // does (Board::s_DropStamp), the layout. A piece's own flags come with its kind and the walk
    // reads no clock, so a walk that moved none of them and drew nothing changed nothing.
    struct WalkInputs {
        unsigned cells, flags, dirs, drops;
        int layout;
        bool operator==(const WalkInputs&) const = default;
    };
    static WalkInputs ReadWalkInputs();
    // Per drop start, the inputs its last walk left unchanged: walked again on the same inputs
    // it would change nothing again, so it is not walked until one of them moves.
    std::vector<WalkInputs> m_QuietWalk;
    std::vector<char> m_QuietKept;
    void ForgetQuietWalks() { m_QuietKept.assign(m_QuietKept.size(), 0); }
    // The cells marked to be checked when the match search began.
    std::vector<Board*> m_Marked;
    void CheckNoNewMarks(const std::vector<Board*>& boards);
    // Per marked cell, its lines (x, y) and square as last looked for, while still true, and
    // whether it may start a match of any kind.
    struct Shapes {
        bool candidate = false;
        std::vector<Board*> x, y, sq;
    };
    std::vector<Shapes> m_Shapes;
    // The marked cells (by place in m_Marked, in order) that may start a match.
    std::vector<size_t> m_Candidates;
    void CheckShapes(Board* c, bool square);
    void CheckPassedOver(Board* c, const Shapes& found, bool versus, bool squares);
    struct Flight {
        float moveTime, endScale, scaleTime;
    };
    Item* FlyingCopy(Board* b, engine::SequenceHandle& seq, engine::Vec3 target, Flight flight, Item* real);
    void Eat(JellyMon& monster, const std::vector<Board*>& list_b);

    // The board's live cells in cell order, kept across frames.
    std::vector<Board*> m_Cells;
    const void* m_CellsOf = nullptr;
    size_t m_CellsCount = 0;
    int m_CellsStamp = -1;
    // The live cells by index, while no two of them share one.
    Board* m_CellAt[BoardMask::kCells] = {};
    bool m_CellsByIndex = false;
    const std::vector<Board*>& LiveCells();
    const std::vector<Board*>& KeepLiveCells();
    void CheckNoBurstMarks(const std::vector<Board*>& boards, bool taken);
    // Where in the live cells a busy cell was last found.
    size_t m_BusyAt = 0;
};
