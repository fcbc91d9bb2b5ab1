/*
 * Tests a settled board for leftovers of the turn and describes each violation as text. LiveReach
 * translates the live cells into DropReach cells and gets back which of them a falling piece could
 * fill. Check and SealedCells read that same answer, so an empty cell is either a violation or
 * sealed, not both. Check also records which cell claims which piece, then uses the record to find
 * strays under the game field. Run it only at rest, since a burst or fall in progress is reported
 * too.
 */
#include "board/BoardInvariants.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "pieces/items/Item.h"
#include "stages/DropReach.h"
#include "stages/Stage.h"

#include <array>
#include <cmath>
#include <map>

namespace {
std::string At(const Board& b) { return std::to_string(b.X()) + ":" + std::to_string(b.Y()); }

// A cell that could ever receive a piece: it lets pieces in, and is not closed for good.
bool CanHoldPiece(const Board& b) { return b.IsPanelItemExist() && !b.IsPanelFixed() && !b.m_IsCreatorEmpty; }

// The empty creator counts here although CanHoldPiece refuses it: it feeds the chain but is not
// itself expected to hold a piece.
bool IsCreator(const Board& b) {
    return b.m_IsCreatorEmpty || b.m_IsCreatorFood || b.m_IsCreatorSprial || b.m_IsCreatorTimeBomb ||
           b.m_IsCreatorFoodSprial || b.m_IsCreatorFoodTimeBomb || b.m_IsCreatorSprialTimeBomb || b.m_IsCreatorKey ||
           b.m_IsCreatorKeyFood || b.m_IsCreatorKeyTimeBomb;
}

// The live cells as the drop chains see them at rest: a piece that can drop supplies the
// cells downstream, as do creators and warps; a cell whose panels let no piece in passes
// none, and a cage keeps its own.
std::array<bool, Stage::CellCount> LiveReach(const MatchManager& mgr) {
    DropReach::Cells cells;
    for (const auto& ref : mgr.m_ListBoard) {
        const Board* b = ref.Get();
        // The index addresses a fixed-size array, so a cell outside it is passed over; its slot
        // keeps the DropReach defaults.
        if (!b || b->Index() < 0 || b->Index() >= Stage::CellCount) continue;
        DropReach::Cell& cell = cells[static_cast<size_t>(b->Index())];
        const Stage* stage = b->m_CSD.get();
        if (stage && stage->isUseGravity) cell.dirs = b->PossibleDrop_Dirs;
        cell.hole = b->IsHole();
        const bool warp = b->m_IsWarpInBoard || b->m_IsWarpOutBoard;
        // Tested before the panels, so a creator or warp supplies pieces whatever its panel says,
        // and its wall and keeps stay at their defaults.
        if (IsCreator(*b) || warp) {
            cell.supplier = true;
        } else if (!cell.hole) {
            cell.wall = !b->IsPanelItemExist() || b->IsPanelFixed();
            // A piece that cannot drop makes its cell keep it and so supply nothing. An empty cell
            // that lets pieces drop is neither keeper nor supplier: it only hands on what reaches
            // it.
            cell.keeps = !b->IsPanelItemDrop() || (b->IsItemExist() && !b->IsItemDrop());
            cell.supplier = b->IsItemExist() && !cell.keeps;
        }
        const size_t x = static_cast<size_t>(b->X()), y = static_cast<size_t>(b->Y());
        // Under gravity both the column and the row must be marked as spawn lines; otherwise the
        // column alone decides. With column 4 marked and row 2 not, cell 4:2 spawns only without
        // gravity.
        cell.spawns = stage && stage->defaultSpawnLine[x] && (!stage->isUseGravity || stage->defaultSpawnLineY[y]);
    }
    return DropReach::Filled(cells);
}
} // namespace

std::vector<int> BoardInvariants::SealedCells(const MatchManager& mgr) {
    std::vector<int> out;
    const auto reach = LiveReach(mgr);
    for (const auto& ref : mgr.m_ListBoard) {
        const Board* b = ref.Get();
        if (b && !b->IsItemExist() && CanHoldPiece(*b) && !reach[static_cast<size_t>(b->Index())])
            out.push_back(b->Index());
    }
    return out;
}

std::vector<std::string> BoardInvariants::Check(const MatchManager& mgr) {
    std::vector<std::string> out;
    // The later checks assume a full board, so a wrong cell count is reported alone.
    if (mgr.m_ListBoard.size() != static_cast<size_t>(Stage::CellCount)) {
        out.push_back("the board has " + std::to_string(mgr.m_ListBoard.size()) + " cells");
        return out;
    }
    const auto reach = LiveReach(mgr);
    std::map<const Item*, const Board*> owner;
    for (const auto& ref : mgr.m_ListBoard) {
        Board* b = ref.Get();
        if (!b) {
            out.push_back("a cell is gone");
            continue;
        }
        if (b->m_ItemBrusting || b->m_DropAnim || b->m_PanelBrusting_Ctn > 0 || b->m_PanelBrusting)
            out.push_back("cell " + At(*b) + " is still busy");
        if (b->m_NextItemType != ItemType::None) out.push_back("cell " + At(*b) + " still waits for a special piece");
        if (b->ScoreShowing || b->m_BrustScore != 0) out.push_back("cell " + At(*b) + " still holds a score");
        Item* it = b->m_Item.Get();
        // The reference is set but the piece does not count as existing. The same cell can also be
        // reported as empty just below.
        if (it && !b->IsItemExist()) out.push_back("cell " + At(*b) + " names an inactive piece");
        if (!b->IsItemExist()) {
            if (CanHoldPiece(*b) && reach[static_cast<size_t>(b->Index())]) out.push_back("cell " + At(*b) + " is empty");
            continue;
        }
        // emplace keeps the first cell recorded for a piece, so a second or third claimant is
        // reported against that first one.
        if (auto [pos, fresh] = owner.emplace(it, b); !fresh)
            out.push_back("one piece stands on " + At(*pos->second) + " and " + At(*b));
        if (it->board() != b)
            out.push_back("the piece on " + At(*b) + " names " + (it->board() ? At(*it->board()) : std::string("no cell")));
        const engine::Vec3 p = it->transform().position(), c = b->GetBoardPos();
        // Only x and y are compared, with a little slack for rounding: 0.005 off passes, 0.02 is
        // reported.
        if (std::fabs(p.x - c.x) > 0.01f || std::fabs(p.y - c.y) > 0.01f)
            out.push_back("the piece of " + At(*b) + " is not at its cell");
        if (b->IsNowItemMatch() && !b->FindMatchesAround(2).empty())
            out.push_back("cell " + At(*b) + " is part of a match");
    }
    // A live piece on no cell is lost to the board (a swap or a fall that went wrong).
    if (const engine::GameObject* field = mgr.GameField.Get()) {
        const engine::Transform& t = field->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            const engine::Transform* child = t.GetChild(i);
            engine::GameObject& go = child->gameObject();
            if (!go.activeInHierarchy()) continue;
            // This needs the finished owner map, so it must follow the cell loop. Only active
            // direct children of the field are looked at.
            if (Item* it = go.GetComponent<Item>(); it && !owner.count(it))
                out.push_back("a live piece stands on no cell");
        }
    }
    return out;
}
