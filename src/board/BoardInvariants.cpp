#include "board/BoardInvariants.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "pieces/items/Item.h"
#include "stages/Stage.h"

#include <cmath>
#include <map>

namespace {
std::string At(const Board& b) { return std::to_string(b.X()) + ":" + std::to_string(b.Y()); }

// A cell that could ever receive a piece: it lets pieces in, and is not closed for good.
bool CanHoldPiece(const Board& b) { return b.IsPanelItemExist() && !b.IsPanelFixed() && !b.m_IsCreatorEmpty; }
} // namespace

std::vector<std::string> BoardInvariants::Check(const MatchManager& mgr) {
    std::vector<std::string> out;
    if (mgr.m_ListBoard.size() != 81) {
        out.push_back("the board has " + std::to_string(mgr.m_ListBoard.size()) + " cells");
        return out;
    }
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
        if (it && !b->IsItemExist()) out.push_back("cell " + At(*b) + " names an inactive piece");
        if (!b->IsItemExist()) {
            if (CanHoldPiece(*b)) out.push_back("cell " + At(*b) + " is empty");
            continue;
        }
        if (auto [pos, fresh] = owner.emplace(it, b); !fresh)
            out.push_back("one piece stands on " + At(*pos->second) + " and " + At(*b));
        if (it->board() != b)
            out.push_back("the piece on " + At(*b) + " names " + (it->board() ? At(*it->board()) : std::string("no cell")));
        const engine::Vec3 p = it->transform().position(), c = b->GetBoardPos();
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
            if (Item* it = go.GetComponent<Item>(); it && !owner.count(it))
                out.push_back("a live piece stands on no cell");
        }
    }
    return out;
}
