/*
 * Implements one cell of the board: the piece and panels it holds, the falls into it, the match
 * search from it and the bursts on it. WalkDropChain goes from a waiting cell upstream through its
 * suppliers and moves or makes pieces; a landing clears m_DropAnim and sets m_MatchingCheck. Brust
 * marks the cell, bursts the piece, hits the topmost panel and ends in routines that return the
 * turn to Matching. Kept neighbours and suppliers are trusted only while shared stamps stand
 * still, so code that changes cells, directions or panels must raise the matching stamp.
 */
#include "board/Board.h"

#include "board/MatchDefine.h"
#include "board/MatchManager.h"
#include "board/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "pieces/items/Item.h"
#include "pieces/items/ItemManager.h"
#include "pieces/items/NormalItem.h"
#include "pieces/panels/BottleCagePanel.h"
#include "pieces/panels/ConveyerBeltPanel.h"
#include "pieces/panels/EnemyJamPanel.h"
#include "pieces/panels/FoodArvPanel.h"
#include "pieces/panels/JamPanel.h"
#include "pieces/panels/Panel.h"
#include "pieces/panels/PanelManager.h"
#include "pieces/panels/RingPanel.h"
#include "pieces/panels/StelePanel.h"
#include "pvp/PVPCheck.h"
#include "stages/MissionManager.h"
#include "stages/Stage.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

// These lists serve the whole board and are filled by GenPanel and GenSpecialPanel. AddMgrVarClear
// only forgets the magic colour, bottle and ring entries, whose panels belong to their cells.
// SpecialPanelDestory hands the panels of the other lists back to the pool before it clears them.
std::vector<engine::Ref<Board>> Board::m_ListMagicColorBoard;
std::vector<engine::Ref<BottleCagePanel>> Board::m_ListBottlePanel;
std::vector<engine::Ref<RingPanel>> Board::m_ListRingPanel;
// Counts the warp entrances made. A piece that has passed as many warps as this no longer drops
// out of an entrance, which ends a loop of warps.
int Board::m_WarpCount = 0;
std::vector<engine::Ref<Panel>> Board::m_ListWarpPanel;
std::vector<engine::Ref<FoodArvPanel>> Board::m_ListFoodArvPanel;
std::vector<engine::Ref<Panel>> Board::m_ListBearStartPanel;
std::vector<engine::Ref<ConveyerBeltPanel>> Board::m_ListConveyerBeltPanel;
// While set, TopSpawnItem takes the colours of new pieces from the front of List_Seed. It is
// cleared when the last colour is taken.
bool Board::isTutorialSeed = false;
std::vector<ColorType> Board::List_Seed;

void Board::Start() {
    MatchMgr = MatchManager::Instance();
    ItemMgr = ItemManager::Instance();
    // Neighbours looked up earlier came through whatever mgr() answered then, so taking the
    // manager makes them stale.
    ++s_LayoutStamp;
}

// Falls back to the global instance before Start has run, and again when the kept manager is gone.
MatchManager* Board::mgr() const {
    if (MatchManager* m = MatchMgr.Get()) return m;
    return MatchManager::Instance();
}

Item* Board::item() const { return m_Item.Get(); }

// ---- neighbours ------------------------------------------------------------------------

namespace {
// The neighbours a cell keeps, in the order of Board::Near.
constexpr int kNearDx[] = {0, 0, 1, -1, -1, 1, -1, 1};
// Read in pairs with kNearDx: index 0 is (0, -1), the cell above, because rows count downwards,
// and index 4 is (1, -1), above and to the right. Both arrays and Board::Near have to keep one
// order.
constexpr int kNearDy[] = {-1, 1, 0, 0, -1, -1, 1, 1};
} // namespace

// A checking mode. When on, a kept neighbour is compared with a fresh lookup on use, a difference
// is counted in s_NeighbourFaults and logged, and the fresh cell is the one returned.
bool Board::s_CheckNeighbours = false;
int Board::s_NeighbourFaults = 0;

// A neighbour is the manager's cell beside this one. The manager and its cells move only with
// the layout stamp (a cell placed or destroyed, the cells made again, the manager made,
// destroyed or taken by the cell), so the lookups are made once per stamp.
Board* Board::NearLookedUp(int k) const {
    if (m_NearStamp != s_LayoutStamp) {
        // All the neighbours are looked up together under one stamp. Without a manager they become
        // null and are stamped as well, so they stay null until the layout stamp moves.
        const MatchManager* m = mgr();
        for (int i = 0; i < kNearCount; ++i) m_Near[i] = m ? m->GetBoard(m_X + kNearDx[i], m_Y + kNearDy[i]) : nullptr;
        m_NearStamp = s_LayoutStamp;
    } else if (s_CheckNeighbours) {
        const MatchManager* m = mgr();
        Board* fresh = m ? m->GetBoard(m_X + kNearDx[k], m_Y + kNearDy[k]) : nullptr;
        if (fresh != m_Near[k]) {
            ++s_NeighbourFaults;
            engine::LogError("The neighbours kept by " + std::to_string(m_X) + ":" + std::to_string(m_Y) +
                             " are out of date");
            return fresh;
        }
    }
    return m_Near[k];
}


Board* Board::operator[](SQR_DIR dir) const {
    switch (dir) {
    case SQR_DIR::TOP: return Top();
    case SQR_DIR::BOTTOM: return Bottom();
    case SQR_DIR::LEFT: return Left();
    case SQR_DIR::RIGHT: return Right();
    case SQR_DIR::TOPRIGHT: return TopRight();
    case SQR_DIR::TOPLEFT: return TopLeft();
    case SQR_DIR::BOTTOMLEFT: return BottomLeft();
    case SQR_DIR::BOTTOMRIGHT: return BottomRight();
    default: return nullptr;
    }
}

namespace {
// A cell's neighbour in a drop direction; the drop walk asks this of every cell it enters.
[[gnu::always_inline]] inline Board* Toward(const Board& b, DROP_DIR dir) {
    switch (dir) {
    case DROP_DIR::U: return b.Top();
    case DROP_DIR::D: return b.Bottom();
    case DROP_DIR::L: return b.Left();
    case DROP_DIR::R: return b.Right();
    default: return nullptr;
    }
}
} // namespace

Board* Board::operator[](DROP_DIR dir) const { return Toward(*this, dir); }

namespace {
// A cell's neighbour on a side: 0 top, 1 bottom, 2 right, 3 left.
[[gnu::always_inline]] inline Board* OnSide(const Board& b, int side) {
    switch (side) {
    case 0: return b.Top();
    case 1: return b.Bottom();
    case 2: return b.Right();
    case 3: return b.Left();
    default: return nullptr;
    }
}
} // namespace

Board* Board::operator[](int side) const { return OnSide(*this, side); }

// ---- drop directions ---------------------------------------------------------------------

DROP_DIR Board::Drop_Dir() const {
    if (SeleteDropIndex < 0 || SeleteDropIndex >= static_cast<int>(PossibleDrop_Dirs.size())) {
        // A cell whose stage list held only List has no direction of its own.
        return DROP_DIR::List;
    }
    return PossibleDrop_Dirs[static_cast<size_t>(SeleteDropIndex)];
}

// A direction the stage did not give this cell is ignored. The stamp is shared, so one changed
// cell makes all cells look their kept suppliers up again.
void Board::SetDrop_Dir(DROP_DIR dir) {
    auto it = std::find(PossibleDrop_Dirs.begin(), PossibleDrop_Dirs.end(), dir);
    if (it == PossibleDrop_Dirs.end()) return;
    SeleteDropIndex = static_cast<int>(it - PossibleDrop_Dirs.begin());
    ++s_DropDirStamp;
}

namespace {
[[gnu::always_inline]] inline Board* DropOf(const Board& b) { return Toward(b, b.Drop_Dir()); }
} // namespace

// The direction names the side a piece comes from and not the side it goes to: U answers Top(),
// the cell above, whose piece falls into this one. The result is therefore this cell's supplier,
// or null at the edge.
Board* Board::Drop() const { return DropOf(*this); }

// One entry for each possible direction, in the order of the list. An entry is null where the
// direction leads off the board, so callers have to allow for that.
std::vector<Board*> Board::Drops() const {
    std::vector<Board*> out;
    out.reserve(PossibleDrop_Dirs.size());
    for (DROP_DIR d : PossibleDrop_Dirs) out.push_back((*this)[d]);
    return out;
}

// The cell beside the supplier, seen as if the board were turned so that the supplier lies above.
// With U the cell (3, 4) has the supplier (3, 3), so DropLeft gives (2, 3) and DropRight gives (4,
// 3). With D the supplier lies below, and its right neighbour is the left one in this view.
Board* Board::DropLeft() const {
    Board* s = Drop();
    if (!s) return nullptr;
    switch (Drop_Dir()) {
    case DROP_DIR::U: return s->Left();
    case DROP_DIR::D: return s->Right();
    case DROP_DIR::L: return s->Bottom();
    case DROP_DIR::R: return s->Top();
    default: return nullptr;
    }
}

Board* Board::DropRight() const {
    Board* s = Drop();
    if (!s) return nullptr;
    switch (Drop_Dir()) {
    case DROP_DIR::U: return s->Right();
    case DROP_DIR::D: return s->Left();
    case DROP_DIR::L: return s->Top();
    case DROP_DIR::R: return s->Bottom();
    default: return nullptr;
    }
}

// fn(n) for each neighbour n that drops into this cell (once for each of its ways here);
// stops when fn returns false, and says whether it went to the end.
template <class Fn>
bool Board::EachDropReference(Fn&& fn) const {
    // A fixed cell has no piece to pass on, so no neighbour is visited and the walk counts as
    // finished.
    if (IsPanelFixed()) return true;
    for (int side = 0; side < 4; ++side) {
        Board* n = OnSide(*this, side);
        if (!n || n->IsPanelFixed()) continue;
        // Drop() is where n takes its piece from. A hit means that n lies downstream and a piece
        // leaving this cell can go to it.
        if (DropOf(*n) == this) {
            if (!fn(n)) return false;
        } else if (n->PossibleDrop_Dirs.size() > 1) {
            // With several directions n may draw on another cell now and still turn to this one
            // later, so its other ways are looked at too.
            for (Board* d : n->Drops())
                if (d == this && !fn(n)) return false;
        }
    }
    return true;
}

std::vector<Board*> Board::DropReference() const {
    std::vector<Board*> out;
    EachDropReference([&](Board* n) {
        out.push_back(n);
        return true;
    });
    return out;
}

// The cells downstream of this one, as in DropReference, but fixed panels are not looked at. A
// neighbour that is an empty creator is left out instead.
std::vector<Board*> Board::GravityReference() const {
    std::vector<Board*> out;
    for (int side = 0; side < 4; ++side) {
        Board* n = (*this)[side];
        if (!n || n->m_IsCreatorEmpty) continue;
        if (n->Drop() == this) {
            out.push_back(n);
        } else if (n->PossibleDrop_Dirs.size() > 1) {
            for (Board* d : n->Drops())
                if (d == this) out.push_back(n);
        }
    }
    return out;
}

// Points from the cell towards its supplier, so U gives up. GenItem sets a new piece out along it,
// which lets the piece fall into the cell. U is covered by the default.
engine::Vec3 Board::GetDropVector() const {
    switch (Drop_Dir()) {
    case DROP_DIR::D: return {0, -1, 0};
    case DROP_DIR::L: return {-1, 0, 0};
    case DROP_DIR::R: return {1, 0, 0};
    default: return {0, 1, 0};
    }
}

// Points the other way, onward along the fall, by one cell. WarpInItemDestroy adds it to let the
// old piece slide out of the entrance, and WarpOutItemCreate subtracts it so that the copy starts
// one cell before the exit.
engine::Vec3 Board::GetWarpDropVector() const {
    switch (Drop_Dir()) {
    case DROP_DIR::U: return {0, -MatchDefine::BoardHeight, 0.02f};
    case DROP_DIR::D: return {0, MatchDefine::BoardHeight, 0.02f};
    case DROP_DIR::L: return {MatchDefine::BoardWidth, 0, 0.02f};
    case DROP_DIR::R: return {-MatchDefine::BoardWidth, 0, 0.02f};
    default: return {0, 1, 0};
    }
}

// ---- areas and lookups ---------------------------------------------------------------------

std::vector<Board*> Board::GetBoardDir(SQR_DIR dir, int rimit) const {
    // This cell is the first entry, so rimit counts it: a limit of 3 gives this cell and two more.
    // Zero or less means as far as the board goes.
    std::vector<Board*> out;
    const Board* b = this;
    while (b) {
        out.push_back(const_cast<Board*>(b));
        if (rimit > 0 && static_cast<int>(out.size()) >= rimit) break;
        b = (*b)[dir];
    }
    return out;
}

namespace {
// Collects row by row from the top. Places where the manager has no cell are skipped, so the
// result can be shorter than the square. With onlyboundary a cell is dropped only when it lies on
// none of the four edges.
std::vector<Board*> Square(const MatchManager* m, int x0, int y0, int x1, int y1, bool onlyboundary) {
    std::vector<Board*> out;
    if (!m) return out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (onlyboundary && y != y0 && y != y1 && x != x0 && x != x1) continue;
            if (Board* b = m->GetBoard(x, y)) out.push_back(b);
        }
    return out;
}
} // namespace

std::vector<Board*> Board::GetBoardAround(int range, bool onlyboundary) const {
    return Square(mgr(), m_X - range, m_Y - range, m_X + range, m_Y + range, onlyboundary);
}

// Reaches one column and one row further to the right and down than GetBoardAround. Range 1 spans
// x - 1 to x + 2, a field of 4 by 4, with this cell as the top left of the middle four.
std::vector<Board*> Board::GetBoardAround2X2(int range, bool onlyboundary) const {
    return Square(mgr(), m_X - range, m_Y - range, m_X + range + 1, m_Y + range + 1, onlyboundary);
}

// The first live panel of the type in this cell's list. For a shared gem tree or stele it is the
// panel of the owner cell, so the part cells of a gem tree answer to GemvarTree_A.
Panel* Board::GetPanel(PanelType type) const {
    for (const auto& p : m_ListPanel)
        if (Panel* panel = p.Get(); panel && panel->m_PanelType == type) return panel;
    return nullptr;
}

// Belts stand in the shared list and not in m_ListPanel, so GetPanel does not find them. The
// belt's own m_Board says which cell it is on.
ConveyerBeltPanel* Board::GetConveyerBeltPanel() const {
    for (const auto& ref : m_ListConveyerBeltPanel)
        if (ConveyerBeltPanel* belt = ref.Get(); belt && belt->m_Board.Get() == this) return belt;
    return nullptr;
}

// Compares positions and not objects.
bool Board::Equals(const Board* other) const { return other && other->m_X == m_X && other->m_Y == m_Y; }

engine::Vec3 Board::GetBoardPos() const { return transform().position(); }

// ---- set-up and removal ----------------------------------------------------------------------

void Board::Init(int x, int y, std::shared_ptr<Stage> stage) {
    // Init also serves a cell that was used before, so it has to undo what an earlier stage left
    // as well as take the new directions. It ends with a random draw for Side_Dir, so each call
    // takes one number from the seeded sequence.
    ++s_LayoutStamp;
    m_X = x;
    m_Y = y;
    m_CSD = std::move(stage);
    PossibleDrop_Dirs.clear();
    // Cells are numbered row by row: (2, 1) reads entry MaxX + 2. An index beyond the stage's list
    // leaves the directions empty, and the fallback below steps in.
    const size_t index = static_cast<size_t>(x + MatchDefine::MaxX * y);
    if (m_CSD && index < m_CSD->DropDirs.size()) PossibleDrop_Dirs = m_CSD->DropDirs[index];
    SeleteDropIndex = 0;
    auto list = std::find(PossibleDrop_Dirs.begin(), PossibleDrop_Dirs.end(), DROP_DIR::List);
    isListDrop = list != PossibleDrop_Dirs.end();
    // List is a mark and not a direction, and Toward gives null for it. It is remembered in
    // isListDrop and taken out, so that SeleteDropIndex picks real directions only.
    std::erase(PossibleDrop_Dirs, DROP_DIR::List);
    if (PossibleDrop_Dirs.empty()) {
        // A stage that gives a cell no direction but List leaves nothing to fall from;
        // the neutral direction is straight down.
        engine::LogWarning("Board " + std::to_string(x) + ":" + std::to_string(y) + " has no drop direction");
        PossibleDrop_Dirs.push_back(DROP_DIR::U);
    }
    transform().SetLocalPosition(RestLocalPosition());
    transform().SetLocalScale({1, 1, 1});
    // The routines stop before the turn state is cleared; one still running could mark the cell
    // busy again after the reset.
    StopAllRoutines();
    ClearTurnState();
    ItemDestroy();
    PanelDestroy();
    m_IsWarpOutBoard = m_IsWarpInBoard = false;
    m_WarpOutBoard.Reset();
    m_WarpInBoard.Reset();
    m_FoodArrive.Reset();
    m_IsCreatorEmpty = m_IsCreatorFood = m_IsCreatorSprial = m_IsCreatorTimeBomb = false;
    m_IsCreatorFoodSprial = m_IsCreatorFoodTimeBomb = m_IsCreatorSprialTimeBomb = false;
    m_IsCreatorKey = m_IsCreatorKeyFood = m_IsCreatorKeyTimeBomb = false;
    m_IsConveyerBeltBoard = m_IsCakeBoard = m_IsJamBoard = m_IsRingBoard = false;
    // m_isEnemyJamBoard is the versus reset's to clear.
    Side_Dir = engine::Random::Range(0, 2) == 0 ? SQR_DIR::TOPLEFT : SQR_DIR::TOPRIGHT;
}

// Removes the piece without reporting it to the goals, so callers that want it counted use
// ApplyMission first. The receiving mark goes with the piece: left set, it would keep the match
// search and the drops away from the cell.
void Board::ItemDestroy() {
    if (Item* it = m_Item.Get()) it->Destroy();
    m_Item.Reset();
    m_DropAnim = false;
}

void Board::PanelDestroy() {
    if (Panel* floor = m_DefaultPanel.Get())
        if (ObjectPool::Instance()) ObjectPool::Instance()->Restore(&floor->gameObject());
    m_DefaultPanel.Reset();
    for (auto& p : m_ListPanel)
        if (Panel* panel = p.Get())
            if (ObjectPool::Instance()) ObjectPool::Instance()->Restore(&panel->gameObject());
    m_ListPanel.clear();
    // Raised after the list has changed, because suppliers are kept on the strength of this stamp.
    CellStamp::BumpPanels();
}

// Takes the panel out of this cell's list only; other cells that share it keep their entry. With
// null it clears out the entries whose panel is gone.
void Board::PanelDestroy(Panel* panel) {
    if (panel && ObjectPool::Instance()) ObjectPool::Instance()->Restore(&panel->gameObject());
    std::erase_if(m_ListPanel, [panel](const engine::Ref<Panel>& p) { return p.Get() == panel; });
    CellStamp::BumpPanels();
}

void Board::PanelDestroy(PanelType type) {
    if (Panel* p = GetPanel(type)) PanelDestroy(p);
}

// Gives a bare panel under this cell's transform, or null. The caller still has to place it, call
// Init and put it in a list. An object that turns out to carry no Panel goes back to the pool.
Panel* Board::MakePanel(PanelType type) {
    if (!PanelManager::Instance()) return nullptr;
    engine::GameObject* go = PanelManager::Instance()->CreatePanel(type, &transform());
    if (!go) {
        engine::LogError(std::string("No panel template for ") + ToString(type) + " at " + std::to_string(m_X) +
                         ":" + std::to_string(m_Y));
        return nullptr;
    }
    Panel* p = go->GetComponent<Panel>();
    if (!p) {
        engine::LogError(std::string("Panel template without a panel: ") + ToString(type));
        if (ObjectPool::Instance()) ObjectPool::Instance()->Restore(go);
    }
    return p;
}

void Board::DefaultPanel(PanelType type, int def, int val, const std::string& addInfo) {
    Panel* p = MakePanel(type);
    if (!p) return;
    p->transform().SetPosition(GetBoardPos() + engine::Vec3(0, 0, Panel::Depth(type)));
    p->Init(this, type, def, val, addInfo);
    // The floor stays outside m_ListPanel, so the panel queries and PanelBrust never see it.
    m_DefaultPanel = p;
}

// A new panel goes to the back of the list, and the back is the top: PanelBrust and
// IsPanelBrustDestroy look from there, so the order of the calls is the order of the layers. For
// shared panels the owner cell has to be generated before its parts, or the part finds nothing to
// share.
void Board::GenPanel(PanelType type, int def, int val, const std::string& addInfo) {
    // Shared parts of a gem tree or a stele use their owner's panel.
    if (type == PanelType::GemvarTree_B || type == PanelType::GemvarTree_C || type == PanelType::GemvarTree_D) {
        // Part B looks left, C up and D up and left, so the owner is the top left cell of a block
        // of two by two.
        Board* owner = type == PanelType::GemvarTree_B ? Left() : type == PanelType::GemvarTree_C ? Top() : TopLeft();
        Panel* shared = owner ? owner->GetPanel(PanelType::GemvarTree_A) : nullptr;
        if (shared) m_ListPanel.emplace_back(shared), CellStamp::BumpPanels();
        else engine::LogError("GemvarTree part without its owner at " + std::to_string(m_X) + ":" + std::to_string(m_Y));
        return;
    }
    // For a stele, val is the index of the owner cell: the remainder by MaxX gives its column and
    // the quotient its row. The cell whose own index equals val goes on and makes the panel.
    if (type == PanelType::Stele && val != Index()) {
        Board* owner = mgr() ? mgr()->GetBoard(val % MatchDefine::MaxX, val / MatchDefine::MaxX) : nullptr;
        Panel* shared = owner ? owner->GetPanel(PanelType::Stele) : nullptr;
        if (shared) m_ListPanel.emplace_back(shared), CellStamp::BumpPanels();
        else engine::LogError("Stele part without its owner at " + std::to_string(m_X) + ":" + std::to_string(m_Y));
        return;
    }
    Panel* p = MakePanel(type);
    if (!p) return;
    p->transform().SetPosition(GetBoardPos() + engine::Vec3(0, 0, Panel::Depth(type)));
    p->Init(this, type, def, val, addInfo);
    m_ListPanel.emplace_back(p);
    CellStamp::BumpPanels();
    // The flags and shared lists set here have to follow the panels. PanelDestroy leaves them as
    // they are; Init and the jam cases reset them.
    switch (type) {
    case PanelType::Cake_A:
    case PanelType::Cake_B:
    case PanelType::Cake_C:
    case PanelType::Cake_D: m_IsCakeBoard = true; break;
    case PanelType::MagicColor: m_ListMagicColorBoard.emplace_back(this); break;
    case PanelType::Ring:
        m_IsRingBoard = true;
        if (auto* ring = dynamic_cast<RingPanel*>(p)) m_ListRingPanel.emplace_back(ring);
        break;
    case PanelType::Bottle_Cage:
        if (auto* cage = dynamic_cast<BottleCagePanel*>(p)) m_ListBottlePanel.emplace_back(cage);
        break;
    case PanelType::Stele:
        if (auto* stele = dynamic_cast<StelePanel*>(p)) stele->SetSteleBoards(def);
        break;
    // The two kinds of jam exclude each other, so adding one removes the other's panel and turns
    // both flags. JamPanelCreate and its routine read these flags and not the list.
    case PanelType::EnemyJam:
        PanelDestroy(PanelType::Jam);
        m_isEnemyJamBoard = true;
        m_IsJamBoard = false;
        break;
    case PanelType::Jam:
        PanelDestroy(PanelType::EnemyJam);
        m_IsJamBoard = true;
        m_isEnemyJamBoard = false;
        break;
    case PanelType::Creator_Empty: m_IsCreatorEmpty = true; break;
    case PanelType::Creator_Food: m_IsCreatorFood = true; break;
    case PanelType::Creator_Sprial: m_IsCreatorSprial = true; break;
    case PanelType::Creator_TimeBomb: m_IsCreatorTimeBomb = true; break;
    case PanelType::Creator_Food_Sprial: m_IsCreatorFoodSprial = true; break;
    case PanelType::Creator_Food_TimeBomb: m_IsCreatorFoodTimeBomb = true; break;
    case PanelType::Creator_Sprial_TimeBomb: m_IsCreatorSprialTimeBomb = true; break;
    case PanelType::Creator_Key: m_IsCreatorKey = true; break;
    case PanelType::Creator_Key_Food: m_IsCreatorKeyFood = true; break;
    case PanelType::Creator_Key_TimeBomb: m_IsCreatorKeyTimeBomb = true; break;
    default: break;
    }
}

namespace {
// The first cell (index order) whose stage entries hold a panel of `type` with `value`.
int FindPanelEntry(const Stage& stage, PanelType type, int value) {
    for (int i = 0; i < Stage::CellCount; ++i)
        for (const PanelData& d : stage.panels[static_cast<size_t>(i)].listinfo)
            if (d.paneltype == type && d.value == value) return i;
    return -1;
}
} // namespace

// The panels made here go into the shared lists and not into m_ListPanel. They neither block nor
// cover the cell, the panel queries do not count them, and SpecialPanelDestory is what gives them
// back.
void Board::GenSpecialPanel(PanelType type, int def, int val, const std::string& addInfo) {
    switch (type) {
    case PanelType::FoodArrive: {
        Panel* p = MakePanel(type);
        auto* arrive = dynamic_cast<FoodArvPanel*>(p);
        // A template of another class gives null here, and the object made for it goes back to the
        // pool.
        if (!arrive) {
            if (p && ObjectPool::Instance()) ObjectPool::Instance()->Restore(&p->gameObject());
            return;
        }
        arrive->Init(this, type, def, val, addInfo);
        arrive->transform().SetLocalPosition(GetDropPanelPostion(type, false, 0, 0));
        m_ListFoodArvPanel.emplace_back(arrive);
        m_FoodArrive = arrive;
        SetDropRotation(arrive->transform());
        return;
    }
    case PanelType::JellyBearStart:
    case PanelType::Warp_Out:
    case PanelType::Warp_In: {
        Panel* p = MakePanel(type);
        if (!p) return;
        p->Init(this, type, def, val, addInfo);
        // Only the bear start is shifted: with U its y is -0.36 + 0.08 = -0.28, closer to the
        // middle of the cell than the -0.36 of the warps.
        engine::Vec3 local = GetDropPanelPostion(type, false, type == PanelType::JellyBearStart ? -0.08f : 0,
                                                 type == PanelType::JellyBearStart ? -0.08f : 0);
        // The exit sits on the opposite edge from the entrance. With U, (0, -0.36) becomes (0,
        // 0.36), the side from which the piece comes in.
        if (type == PanelType::Warp_Out) local = {-local.x, -local.y, local.z};
        p->transform().SetLocalPosition(local);
        SetDropRotation(p->transform());
        if (type == PanelType::JellyBearStart) {
            m_ListBearStartPanel.emplace_back(p);
        } else {
            m_ListWarpPanel.emplace_back(p);
            const bool out = type == PanelType::Warp_Out;
            if (out) m_IsWarpOutBoard = true;
            else m_IsWarpInBoard = true;
            // A warp exit changes which cell LookUpDropBoard answers with, so the suppliers kept
            // so far have to be looked up again.
            ++s_LayoutStamp;
            if (m_CSD) {
                // Partners carry the same value and the opposite kind. The partner is looked for
                // in the stage data, so it is found even when its panel has not been made yet.
                const int partner = FindPanelEntry(*m_CSD, out ? PanelType::Warp_In : PanelType::Warp_Out, val);
                if (partner >= 0 && mgr()) {
                    Board* b = mgr()->GetBoard(partner % MatchDefine::MaxX, partner / MatchDefine::MaxX);
                    if (out) m_WarpInBoard = b;
                    else m_WarpOutBoard = b;
                }
            }
            if (!out) m_WarpCount += 1;
        }
        return;
    }
    case PanelType::ConveyerBelt: {
        auto* belt = dynamic_cast<ConveyerBeltPanel*>(MakePanel(type));
        if (!belt) return;
        belt->transform().SetPosition(GetBoardPos() + engine::Vec3(0, 0, 0.23f));
        belt->Init(this, type, def, val, addInfo);
        // A belt without info is given back before it is listed, and the cell is not marked as a
        // belt cell.
        if (!belt->HasInfo()) {
            if (ObjectPool::Instance()) ObjectPool::Instance()->Restore(&belt->gameObject());
            return;
        }
        m_ListConveyerBeltPanel.emplace_back(belt);
        m_IsConveyerBeltBoard = true;
        return;
    }
    default: engine::LogError("특수한 패널 추가 .."); return;
    }
}

void Board::SetDropRotation(engine::Transform& trans) const {
    switch (Drop_Dir()) {
    case DROP_DIR::U: trans.SetLocalRotationZ(0); break;
    case DROP_DIR::D: trans.SetLocalRotationZ(180); break;
    case DROP_DIR::L: trans.SetLocalRotationZ(90); break;
    case DROP_DIR::R: trans.SetLocalRotationZ(-90); break;
    default: break;
    }
}

engine::Vec3 Board::GetDropPanelPostion(PanelType type, bool rotate, float offsetX, float offsetY) const {
    const float z = Panel::Depth(type);
    switch (Drop_Dir()) {
    case DROP_DIR::U: return rotate ? engine::Vec3(0, offsetY + 0.36f, z) : engine::Vec3(0, -0.36f - offsetY, z);
    case DROP_DIR::D: return rotate ? engine::Vec3(0, -0.36f - offsetY, z) : engine::Vec3(0, offsetY + 0.36f, z);
    case DROP_DIR::L: return rotate ? engine::Vec3(-0.36f - offsetX, 0, z) : engine::Vec3(offsetX + 0.36f, 0, z);
    case DROP_DIR::R: return rotate ? engine::Vec3(offsetX + 0.36f, 0, z) : engine::Vec3(-0.36f - offsetX, 0, z);
    default: return {0, 0, 0};
    }
}

void Board::AddMgrVarClear() {
    m_ListMagicColorBoard.clear();
    m_ListBottlePanel.clear();
    m_ListRingPanel.clear();
}

void Board::SpecialPanelDestory() {
    m_WarpCount = 0;
    for (auto* list : {&m_ListWarpPanel, &m_ListBearStartPanel}) {
        for (auto& ref : *list)
            if (Panel* p = ref.Get(); p && ObjectPool::Instance()) ObjectPool::Instance()->Restore(&p->gameObject());
        list->clear();
    }
    for (auto& ref : m_ListFoodArvPanel)
        if (FoodArvPanel* p = ref.Get(); p && ObjectPool::Instance()) ObjectPool::Instance()->Restore(&p->gameObject());
    m_ListFoodArvPanel.clear();
    for (auto& ref : m_ListConveyerBeltPanel)
        if (ConveyerBeltPanel* p = ref.Get(); p && ObjectPool::Instance())
            ObjectPool::Instance()->Restore(&p->gameObject());
    m_ListConveyerBeltPanel.clear();
}

// ---- jam ---------------------------------------------------------------------------------------

engine::Vec3 Board::RestLocalPosition() const {
    // Rows count downwards while y grows upwards, hence the minus: row 2 lies two cell heights
    // below row 0.
    return {MatchDefine::BoardWidth * m_X, -MatchDefine::BoardHeight * m_Y, 0};
}

bool Board::IsJamPanelPossible() const {
    return !IsPanelFixed() && IsPanelItemExist() && IsPanelItemBrust() && !IsPanelNeverMission();
}

// Only ordinary jam already on the cell is turned away here. The rest is judged in the routine.
void Board::JamPanelCreate(float delay, bool isEnemyJam, bool withoutEffect, bool _isReverseBoard,
                           bool _isPvpPlayerTurn) {
    (void)withoutEffect;
    if (m_IsJamBoard) return;
    StartRoutine(Co_JamPanelCreate(delay, isEnemyJam, _isReverseBoard, _isPvpPlayerTurn));
}

engine::Routine Board::Co_JamPanelCreate(float delay, bool isEnemyJam, bool _isReverseBoard, bool _isPvpPlayerTurn) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    // Asked after the wait, because the panels and flags may have changed since the jam was
    // ordered.
    if (!IsJamPanelPossible()) co_return;
    auto* pvp = PlayingPVPManager();
    if (!m_IsJamBoard && !isEnemyJam) {
        GenPanel(PanelType::Jam, -1, 0, "");
        if (auto* jam = dynamic_cast<JamPanel*>(GetPanel(PanelType::Jam))) {
            jam->Create(!_isReverseBoard);
            if (pvp) {
                if (_isReverseBoard) jam->SwapSprite(!_isPvpPlayerTurn);
                else if (!pvp->isMyTurn) jam->SwapSprite(true);
            }
        }
    } else if (!m_isEnemyJamBoard && isEnemyJam) {
        GenPanel(PanelType::EnemyJam, -1, 0, "");
        if (auto* jam = dynamic_cast<EnemyJamPanel*>(GetPanel(PanelType::EnemyJam))) {
            jam->Create(!_isReverseBoard);
            if (pvp && _isReverseBoard) jam->SwapSprite(_isPvpPlayerTurn);
        }
    }
}

// With a source that has jam, the answer is true when this cell takes jam, which is ordered at
// once, and also when a panel on it is neither destroyable nor counted together. Without such a
// source it is false and nothing is ordered.
bool Board::JamPanelCreateCountinue(bool jam) {
    if (!jam) return false;
    const bool possible = IsJamPanelPossible();
    if (possible) JamPanelCreate(0, false, false, false, false);
    return possible || IsPanelNeverMission();
}

void Board::PointJamPanel(float delay) {
    // A pop still running is stopped first, so that two routines never write the same scale and
    // place.
    if (PointJamPanelRoutine) StopRoutine(PointJamPanelRoutine);
    PointJamPanelRoutine = StartRoutine(PointJamPanelInternal(delay));
}

// The pop ends at the cell's rest, not at whatever scale and place the cell had when it was
// asked: a second pop during the first would otherwise leave the cell enlarged or shifted.
engine::Routine Board::PointJamPanelInternal(float delay) {
    const engine::Vec3 restScale{1, 1, 1};
    const engine::Vec3 restPos = RestLocalPosition();
    const engine::Vec3 startScale{1.2f, 1.2f, 1.2f};
    const engine::Vec3 startPos = restPos + engine::Vec3(0, 0, -2);
    if (delay > 0) co_await engine::WaitSeconds(delay);
    float t = 0;
    while (t < 0.3f) {
        // A straight line from start to rest over 0.3 s: after 0.15 s k is 0.5, the scale is 1.1
        // and the cell is still 1 in front of its place.
        const float k = t / 0.3f;
        transform().SetLocalScale(startScale + (restScale - startScale) * k);
        transform().SetLocalPosition(startPos + (restPos - startPos) * k);
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime;
    }
    // The loop ends once t passes 0.3, and the last k written was below 1, so the exact rest is
    // set here. The handle is cleared last, which tells PointJamPanel that no pop is running.
    transform().SetLocalScale(restScale);
    transform().SetLocalPosition(restPos);
    PointJamPanelRoutine = {};
}

// ---- state queries -----------------------------------------------------------------------------

namespace {
// A cell's piece, read the way its handle reads it: the match search and the drop walk read
// the piece of every cell they pass, and the handle's own read is not inlined there.
[[gnu::always_inline]] inline Item* PieceOf(const Board& b) {
    // The pointer is followed only after the weak handle has said that the object still exists.
    Item* it = b.m_Item.raw();
    return it && !b.m_Item.weak().expired() && !it->IsDestroyed() ? it : nullptr;
}
// Whether a cell holds a live piece that is shown; the drop walk asks it of every cell it enters.
[[gnu::always_inline]] inline bool HoldsPiece(const Board& b) {
    // A piece that is not active in the scene does not count as held, although the flag queries
    // below still read its flags.
    const Item* it = PieceOf(b);
    return it && it->gameObject().activeInHierarchy();
}
} // namespace

// The piece is looked up once for each of these.
bool Board::IsItemExist() const { return HoldsPiece(*this); }
bool Board::IsItemMatch() const { const Item* it = PieceOf(*this); return it && it->Match; }
bool Board::IsItemSwitch() const { const Item* it = PieceOf(*this); return it && it->Switch; }
bool Board::IsItemDrop() const { const Item* it = PieceOf(*this); return it && it->Drop; }
bool Board::IsItemBrust() const { const Item* it = PieceOf(*this); return it && it->m_Brust; }
bool Board::IsItemArountBrust() const { const Item* it = PieceOf(*this); return it && it->ArountBrust; }
bool Board::IsItemHaveNextItem() const { const Item* it = PieceOf(*this); return it && it->HaveNextItem; }

namespace {
// True for an empty list, so a cell without panels puts no limit on its piece. Handles whose panel
// is gone are passed over.
template <class Pred>
bool AllPanels(const std::vector<engine::Ref<Panel>>& list, Pred pred) {
    for (const auto& r : list)
        if (const Panel* p = r.Get(); p && !pred(*p)) return false;
    return true;
}
// The counterpart for single objections: false for an empty list, true as soon as one live panel
// fits.
template <class Pred>
bool AnyPanel(const std::vector<engine::Ref<Panel>>& list, Pred pred) {
    for (const auto& r : list)
        if (const Panel* p = r.Get(); p && pred(*p)) return true;
    return false;
}
} // namespace

bool Board::IsPanelItemExist() const { return AllPanels(m_ListPanel, [](const Panel& p) { return p.ItemExist; }); }
bool Board::IsPanelItemDrop() const { return AllPanels(m_ListPanel, [](const Panel& p) { return p.ItemDrop; }); }
bool Board::IsPanelItemMatch() const { return AllPanels(m_ListPanel, [](const Panel& p) { return p.ItemMatch; }); }
bool Board::IsPanelItemSwitch() const { return AllPanels(m_ListPanel, [](const Panel& p) { return p.ItemSwitch; }); }
bool Board::IsPanelItemBrust() const { return AllPanels(m_ListPanel, [](const Panel& p) { return p.ItemBrust; }); }
bool Board::IsPanelAllBrust() const { return AllPanels(m_ListPanel, [](const Panel& p) { return p.PanelBrust; }); }
bool Board::IsPanelDestory() const { return AllPanels(m_ListPanel, [](const Panel& p) { return p.PanelDestroy; }); }
bool Board::IsPanelArountBrust() const { return AnyPanel(m_ListPanel, [](const Panel& p) { return p.ArountBrust; }); }
bool Board::IsPanelTogetherMission() const {
    return AnyPanel(m_ListPanel, [](const Panel& p) { return p.TogetherMission; });
}
bool Board::IsPanelCage() const {
    return AnyPanel(m_ListPanel, [](const Panel& p) { return p.ItemExist && !p.ItemDrop; });
}
// A panel that leaves no room for a piece and can never be removed. The drop walk turns back at
// such a cell, and nothing is passed on from it.
bool Board::IsPanelFixed() const {
    return AnyPanel(m_ListPanel, [](const Panel& p) { return !p.ItemExist && !p.PanelDestroy; });
}
bool Board::IsPanelNeverMission() const {
    return AnyPanel(m_ListPanel, [](const Panel& p) { return !p.TogetherMission && !p.PanelDestroy; });
}
bool Board::IsPanelBrustDestroy() const {
    // Only the panel on top is asked. A cell without panels gives false here, while
    // IsPanelAllBrust gives true for it.
    if (m_ListPanel.empty()) return false;
    const Panel* top = m_ListPanel.back().Get();
    return top && top->PanelBrust && top->PanelDestroy;
}
// Waiting for a piece: none is shown and no panel forbids one to stand here. A bare cell under a
// blocking panel is not empty in this sense.
bool Board::IsNowItemEmpty() const { return !IsItemExist() && IsPanelItemExist(); }
bool Board::IsNowItemMatch() const { return IsItemMatch() && IsPanelItemMatch(); }
bool Board::IsNowItemSwitch() const { return IsItemSwitch() && IsPanelItemSwitch(); }
bool Board::IsNowMatchSwitch() const { return IsItemMatch() && IsNowItemSwitch(); }
bool Board::IsNowItemBrust() const { return IsItemExist() && IsPanelItemBrust() && IsItemBrust() && !m_ItemBrusting; }
bool Board::IsNowPanelBrustDestroy() const { return IsPanelBrustDestroy() && !m_PanelBrusting; }
bool Board::IsNowBoardBrust() const { return IsNowItemBrust() || (IsPanelBrustDestroy() && !m_PanelBrusting); }
bool Board::IsNowItemDrop() const {
    // A piece that is bursting or still landing stays where it is.
    if (m_ItemBrusting || m_DropAnim) return false;
    // On a board with two entrances, a piece that has passed two warps stays at the next entrance
    // it reaches.
    if (m_IsWarpInBoard && IsItemExist() && m_Item->m_WarpPassCount >= m_WarpCount) return false;
    return IsItemDrop() && IsPanelItemDrop();
}
// The drop walk asks this of every cell it passes, every frame: the piece is read once and
// the panels walked once.
bool Board::IsCondItemDrop() const {
    // Unlike IsNowItemDrop this is also true for an empty cell and does not read the burst and
    // landing marks: it asks whether the cell lets pieces through at all, not whether one can
    // leave now.
    if (const Item* it = PieceOf(*this); it && it->gameObject().activeInHierarchy()) {
        if (!it->Drop) return false;
        if (m_IsWarpInBoard && it->m_WarpPassCount >= m_WarpCount) return false;
    }
    for (const auto& r : m_ListPanel)
        if (const Panel* p = r.Get(); p && !(p->ItemExist && p->ItemDrop)) return false;
    return true;
}

// ---- match finding -------------------------------------------------------------------------------

// Asked of every cell the match search passes: written out where it is asked.
[[gnu::always_inline]] inline bool Board::ContinuesMatch(const Board* n, ColorType color) {
    // The cell's own marks first: a busy cell is passed without a look at its piece and panels.
    if (!n || n->m_ItemBrusting || n->m_DropAnim) return false;
    // A piece of another colour, the usual answer, is turned away before a look at the panels.
    const Item* it = PieceOf(*n);
    return it && it->Match && it->m_Color == color && n->IsPanelItemMatch();
}

// The match search's lines are walked here, once per side: it is written out in them.
[[gnu::always_inline]] inline void Board::FindMatches_Dir_Recursive(ColorType color, std::vector<Board*>& list,
                                                                    SQR_DIR dir) {
    // Gathers the cells beyond this one; the cell itself is not listed. NextBoard is left at the
    // cell that broke the line, or null at the edge of the board.
    Board* next = NearToward(dir);
    while (ContinuesMatch(next, color)) {
        list.push_back(next);
        next = next->NearToward(dir);
    }
    NextBoard = next;
}

int Board::FindMatches_Dir_Recursive(ColorType color, SQR_DIR dir, bool& isJam, int count) {
    // The same walk with a count in place of a list. count is a starting value, so two directions
    // can be added up in turn. isJam is only ever set to true, so the caller has to clear it
    // beforehand.
    Board* next = NearToward(dir);
    while (ContinuesMatch(next, color)) {
        if (next->m_IsJamBoard) isJam = true;
        ++count;
        next = next->NearToward(dir);
    }
    NextBoard = next;
    return count;
}

[[gnu::always_inline]] inline bool Board::CheckColorMatch(ColorType color, SQR_DIR dir) {
    checkboard = NearToward(dir);
    return ContinuesMatch(checkboard, color);
}

void Board::FindMatchesHorizontal(std::vector<Board*>& listx) {
    listx.clear();
    Item* it = PieceOf(*this);
    if (!it) return;
    FindMatches_Dir_Recursive(it->m_Color, listx, SQR_DIR::LEFT);
    FindMatches_Dir_Recursive(it->m_Color, listx, SQR_DIR::RIGHT);
    // The list holds the others of the line, so two are enough for a match of three: one fitting
    // cell on each side is kept, a single one on either side is not.
    if (listx.size() < 2) listx.clear();
}

void Board::FindMatchesVertical(std::vector<Board*>& listy) {
    listy.clear();
    Item* it = PieceOf(*this);
    if (!it) return;
    FindMatches_Dir_Recursive(it->m_Color, listy, SQR_DIR::TOP);
    FindMatches_Dir_Recursive(it->m_Color, listy, SQR_DIR::BOTTOM);
    if (listy.size() < 2) listy.clear();
}

// Looks for a block of two by two in one colour with this cell as a corner, and lists the other
// three cells of the first one found. The order is top left, top right, bottom left, bottom right,
// so the upper blocks win when several fit.
void Board::FindMatchesSquare(std::vector<Board*>& listsquare) {
    listsquare.clear();
    Item* it = PieceOf(*this);
    if (!it) return;
    const ColorType c = it->m_Color;
    c_top = CheckColorMatch(c, SQR_DIR::TOP);
    c_bottom = CheckColorMatch(c, SQR_DIR::BOTTOM);
    c_left = CheckColorMatch(c, SQR_DIR::LEFT);
    c_right = CheckColorMatch(c, SQR_DIR::RIGHT);
    struct Sq {
        bool v, h;
        SQR_DIR vd, hd, dd;
    };
    const Sq squares[] = {
        {c_top, c_left, SQR_DIR::TOP, SQR_DIR::LEFT, SQR_DIR::TOPLEFT},
        {c_top, c_right, SQR_DIR::TOP, SQR_DIR::RIGHT, SQR_DIR::TOPRIGHT},
        {c_bottom, c_left, SQR_DIR::BOTTOM, SQR_DIR::LEFT, SQR_DIR::BOTTOMLEFT},
        {c_bottom, c_right, SQR_DIR::BOTTOM, SQR_DIR::RIGHT, SQR_DIR::BOTTOMRIGHT},
    };
    for (const Sq& s : squares) {
        // A diagonal is looked at only when both of its straight sides fit.
        if (!s.v || !s.h || !CheckColorMatch(c, s.dd)) continue;
        listsquare.push_back((*this)[s.vd]);
        listsquare.push_back((*this)[s.hd]);
        listsquare.push_back((*this)[s.dd]);
        return;
    }
}

// Joins row, column and square into the cell's own MatchItemList, each cell once and this cell not
// among them. The returned reference is overwritten by the next call. With matches 2, two fitting
// cells to the right and one above give the two of the row only, unless the diagonal completes a
// square.
std::vector<Board*>& Board::FindMatchesAround(int matches) {
    MatchItemList.clear();
    Item* it = m_Item.Get();
    if (!it || !it->Match) return MatchItemList;
    auto addNew = [this] {
        for (Board* b : TempList)
            if (std::find(MatchItemList.begin(), MatchItemList.end(), b) == MatchItemList.end())
                MatchItemList.push_back(b);
    };
    TempList.clear();
    FindMatches_Dir_Recursive(it->m_Color, TempList, SQR_DIR::LEFT);
    FindMatches_Dir_Recursive(it->m_Color, TempList, SQR_DIR::RIGHT);
    if (static_cast<int>(TempList.size()) >= matches) addNew();
    TempList.clear();
    FindMatches_Dir_Recursive(it->m_Color, TempList, SQR_DIR::TOP);
    FindMatches_Dir_Recursive(it->m_Color, TempList, SQR_DIR::BOTTOM);
    if (static_cast<int>(TempList.size()) >= matches) addNew();
    FindMatchesSquare(TempList);
    if (TempList.size() > 2) addNew();
    return MatchItemList;
}

// ---- drops, refills and spawning -------------------------------------------------------------

int Board::s_DropPass = 0;
// Raised when the walk picks a direction for an empty cell or works on filling one. A walk that
// leaves it unchanged met neither.
int Board::s_DropWalkEffects = 0;
// Collects the indexes of the cells whose piece a filling may have changed: the waiting cell, its
// supplier and the side cell that gave a piece.
BoardMask Board::s_DropTouched;

// Moves when cells, their manager or the warps change; the direction stamp below moves when a cell
// chooses its side. Each cell keeps the stamps its stored answers were made under and looks again
// when they differ.
int Board::s_LayoutStamp = 0;
unsigned Board::s_DropDirStamp = 0;
unsigned Board::s_DropStamp = 0;

// Other cells keep plain pointers to this one. The new stamp makes them look up again before they
// would follow one.
Board::~Board() { ++s_LayoutStamp; }

BoardMask Board::NowItemEmptyCells(const std::vector<Board*>& cells) {
    BoardMask empty;
    for (const Board* b : cells)
        if (b->IsNowItemEmpty()) empty.Set(b->Index());
    return empty;
}

// cellAt is indexed by cell number and may hold nulls. Only the cells in among are asked.
BoardMask Board::NowItemEmptyCells(Board* const* cellAt, BoardMask among) {
    BoardMask empty;
    among.ForEach([&](int k) {
        if (const Board* b = cellAt[k]; b && b->IsNowItemEmpty()) empty.Set(k);
    });
    return empty;
}

namespace {
[[gnu::noinline]] void WarnDropLoop(int x, int y) {
    engine::LogWarning("Drop chain loops back to " + std::to_string(x) + ":" + std::to_string(y));
}
} // namespace

bool Board::EnterDropPass(Board* pb) {
    if (!pb) ++s_DropPass; // a drop start begins a new pass
    // A cell that already carries the current number was entered earlier in this walk, so the
    // suppliers run in a circle. If A draws on B and B on A, a walk from A marks both with, say,
    // 5, comes back to A and is refused there instead of running on for ever.
    if (m_DropPassMark == s_DropPass) {
        ++s_DropStamp;
        WarnDropLoop(m_X, m_Y);
        return false;
    }
    m_DropPassMark = s_DropPass;
    return true;
}

// While all three stamps stand, a call looks the supplier up again only to check the kept one, and
// counts, logs and replaces it if it differs. Once a stamp has moved, the new answer is kept
// together with the stamps it was made under.
Board* Board::KeepDropBoard() const {
    if (m_DropBoardLayout == s_LayoutStamp && m_DropBoardDirs == s_DropDirStamp &&
        m_DropBoardPanels == CellStamp::Panels()) {
        Board* fresh = LookUpDropBoard();
        if (fresh != m_DropBoard) {
            ++s_NeighbourFaults;
            engine::LogError("The supplier kept by " + std::to_string(m_X) + ":" + std::to_string(m_Y) +
                             " is out of date");
            m_DropBoard = fresh;
        }
        return m_DropBoard;
    }
    m_DropBoard = LookUpDropBoard();
    m_DropBoardLayout = s_LayoutStamp;
    m_DropBoardDirs = s_DropDirStamp;
    m_DropBoardPanels = CellStamp::Panels();
    return m_DropBoard;
}

Board* Board::LookUpDropBoard() const {
    // At a warp exit the supplier is the entrance, wherever that lies, and the direction plays no
    // part.
    if (m_IsWarpOutBoard) return m_WarpInBoard.Get();
    const Board* b = this;
    // Holes that lead round in a circle would never end, so the search gives up after as many
    // steps as the board has cells.
    for (int guard = 0; guard < MatchDefine::CellCount; ++guard) {
        Board* d = DropOf(*b);
        if (!d) return nullptr;
        if (!d->IsHole()) return d;
        Board* dd = DropOf(*d);
        // Holes are passed over, except one whose own supplier has several directions: then the
        // hole itself is the answer. In a plain column with holes at rows 2 and 3, the cell at row
        // 4 gets the cell at row 1.
        if (dd && dd->PossibleDrop_Dirs.size() > 1) return d;
        b = d;
    }
    return nullptr;
}

// The supplier without the stage's own gravity: the nearest cell straight above that is not a
// hole, whatever direction this cell has. Null means there is none and new pieces come in here.
Board* Board::GetTopBoard() const {
    if (m_IsWarpOutBoard) return m_WarpInBoard.Get();
    Board* t = Top();
    while (t && t->IsHole()) t = t->Top();
    return t;
}

// pb is the downstream cell the walk comes from; null starts a new pass.
bool Board::GravityDropItemRow(Board* pb) { return WalkDropChain(pb, true); }

bool Board::DropItemRow(Board* pb) { return WalkDropChain(pb, false); }

namespace {
// What the drop walk needs of a cell's panels, in one look: whether one holds the cell fixed
// (IsPanelFixed) and whether they all let a piece stand in it (IsPanelItemExist).
struct DropPanelLook {
    bool fixed = false;
    bool holds = true;
};
DropPanelLook LookAtPanels(const std::vector<engine::Ref<Panel>>& list) {
    DropPanelLook look;
    for (const auto& r : list) {
        const Panel* p = r.Get();
        if (!p || p->ItemExist) continue;
        look.holds = false;
        // Once one panel holds the cell fixed both answers are settled, so the rest of the list is
        // not read.
        if (!p->PanelDestroy) {
            look.fixed = true;
            break;
        }
    }
    return look;
}
// With the stage's own gravity the walk goes on only into single-direction suppliers.
bool WalksOn(const Board* supplier, bool gravity) { return !gravity || supplier->PossibleDrop_Dirs.size() == 1; }
} // namespace

// Whether the walk comes into this cell from `pb` (a cell entered already in this pass, a
// fixed cell or a warp entrance reached from elsewhere stop it); `empty` says whether the
// cell waits for a piece. A cell entered picks its supplier.
[[gnu::always_inline]] inline bool Board::EntersDropWalk(Board* pb, bool gravity, bool& empty) {
    const DropPanelLook look = LookAtPanels(m_ListPanel);
    if (look.fixed) return false;
    if (m_IsWarpInBoard && pb != m_WarpOutBoard.Get()) return false;
    // Comes after the two refusals because it marks the cell. A warp entrance turned away here
    // stays unmarked and can still be entered through its exit in the same pass.
    if (!EnterDropPass(pb)) return false;
    empty = look.holds && !HoldsPiece(*this);
    if (gravity && PossibleDrop_Dirs.size() > 1) {
        // A full cell with several directions keeps the one it has, and the walk ends at it.
        if (!empty) return false;
        ++s_DropWalkEffects;
        ChangeDropDir(nullptr);
    }
    // Looked up after the choice of direction, since the supplier depends on it.
    _drop = gravity ? GetDropBoard() : GetTopBoard();
    IsCrtItemExist = false;
    IsTopDropPossible = false;
    return true;
}

// One pass of a drop chain, from this cell upstream. With the stage's own gravity a cell may
// have several directions (it picks one while empty), its supplier is its drop neighbour
// (holes passed over) and the walk goes on only into single-direction suppliers; without it
// the supplier is the cell above and the side suppliers are the upper diagonals.
bool Board::WalkDropChain(Board* pb, bool gravity) {
    // The answer tells the waiting cell downstream whether a piece can be expected from here; if
    // not, that cell looks to its sides.
    bool empty = false;
    if (!EntersDropWalk(pb, gravity, empty)) return false;
    if (empty) return FillFromSupplier(gravity);
    // A full cell only passes the walk on to its supplier, and what a full cell answers is
    // read by a waiting cell below it alone: the run of full cells above this one is walked
    // in a loop, each asked nothing.
    Board* below = this;
    Board* next = _drop;
    while (next && WalksOn(next, gravity)) {
        bool nextEmpty = false;
        if (!next->EntersDropWalk(below, gravity, nextEmpty)) break;
        if (nextEmpty) {
            // FillFromSupplier carries the walk on upstream by itself, so the loop has nothing
            // left to do after it.
            next->FillFromSupplier(gravity);
            break;
        }
        next->IsCrtItemExist = true;
        below = next;
        next = next->_drop;
    }
    IsCrtItemExist = true;
    return IsCondItemDrop();
}

// The walk at a cell waiting for a piece: its supplier's piece, a new one or a side
// neighbour's falls into it, and the walk goes on upstream.
bool Board::FillFromSupplier(bool gravity) {
    // Takes the supplier's piece first and walks into the supplier afterwards, so the supplier is
    // entered empty and fills itself in turn. With pieces at rows 0 and 1 and a gap at row 2, the
    // piece of row 1 goes to row 2, then that of row 0 to row 1, and row 0 asks for a new one, all
    // in one call.
    ++s_DropWalkEffects;
    s_DropTouched.Set(Index());
    // No supplier means the chain begins here, so the piece has to be a new one.
    if (!_drop) {
        ++s_DropStamp;
        IsCrtItemExist = TopSpawnItem();
    } else {
        Board* drop = _drop;
        s_DropTouched.Set(drop->Index());
        // Creators and warps come before the plain fall: an exit needs a copy made and a creator
        // makes a piece, so neither may be handled by moving the handle.
        if (CreatorSpawnItem(drop)) {
            IsCrtItemExist = true;
        } else if (drop->IsNowItemDrop()) {
            IsCrtItemExist = true;
            ItemDrop(drop, false);
        }
        if (WalksOn(drop, gravity)) {
            IsTopDropPossible = drop->WalkDropChain(this, gravity);
            // The sides are asked only when nothing came in and nothing can be expected from
            // upstream. Otherwise a side piece would take a place that the straight fall is about
            // to fill.
            if (!IsTopDropPossible && !HoldsPiece(*this)) {
                Side = SideDrop(this);
                // A side piece is taken only when it has come to the end of its own fall. One that
                // can still go straight on is left to do so.
                if (Side && Side->CheckLastDrop()) {
                    s_DropTouched.Set(Side->Index());
                    IsCrtItemExist = true;
                    ItemDrop(Side, true);
                } else if (!Side) {
                    Board* straight = Neighbor(Drop_Dir());
                    if (straight && straight->IsHole() && !m_IsWarpInBoard) {
                        Board* l = gravity ? DropLeft() : TopLeft();
                        Board* r = gravity ? DropRight() : TopRight();
                        ++s_DropStamp;
                        // The creator beside the hole is asked only when no side cell has a piece
                        // to give. The or stops at the first success, so at most one piece is
                        // made.
                        if ((l && CreatorSpawnItem_Side(l)) || (r && CreatorSpawnItem_Side(r))) IsCrtItemExist = true;
                    }
                }
            }
        }
    }
    return (IsTopDropPossible || IsCrtItemExist) && IsCondItemDrop();
}

bool Board::TopSpawnItem() {
    if (!m_CSD) return false;
    // The column and, with the stage's own gravity, the row are those of the waiting cell. A false
    // here leaves the cell empty.
    if (!m_CSD->defaultSpawnLine[static_cast<size_t>(m_X)]) return false;
    if (m_CSD->isUseGravity && !m_CSD->defaultSpawnLineY[static_cast<size_t>(m_Y)]) return false;
    Item* made = nullptr;
    if (isTutorialSeed && List_Seed.empty()) {
        // A seeded tutorial page that ran out of colours: the spawn follows the rules again.
        engine::LogWarning("Tutorial seed list is empty");
        isTutorialSeed = false;
    }
    if (isTutorialSeed) {
        const ColorType c = List_Seed.front();
        List_Seed.erase(List_Seed.begin());
        if (List_Seed.empty()) isTutorialSeed = false;
        // The piece is made falling but is not moved yet; ItemDropAnim at the end starts the fall.
        made = GenItem(ItemType::Normal, c, 0, true, false, false);
    } else if (MissionManager::Instance() && MissionManager::Instance()->CreatFoodItem(this, true)) {
        // CreatFoodItem puts the piece into this cell itself, so it is read from m_Item rather
        // than returned.
        made = m_Item.Get();
    } else {
        // The rules are asked in the order below and the first that agrees decides, so the later
        // ones are not asked at all. When none agrees, a plain piece with the Rnd colour comes.
        ItemType type = ItemType::Normal;
        ColorType color = ColorType::Rnd;
        ItemManager* im = ItemManager::Instance();
        // Most stages let none of these kinds in: then none of the rules is asked.
        if (im && !im->StageSpawnsAnyKind()) im = nullptr;
        if (im && im->IsCreateSpiral(this, true)) type = ItemType::Spiral, color = ColorType::None;
        else if (im && im->IsCreateDonut(this)) type = ItemType::Donut, color = ColorType::None;
        else if (im && im->IsCreateTimeBomb(this, true)) type = ItemType::TimeBomb;
        else if (im && im->IsCreateMystery(this)) type = ItemType::Mystery;
        else if (im && im->IsCreateChameleon(this)) type = ItemType::Chameleon;
        else if (im && im->IsCreateKey(this, true)) type = ItemType::Key;
        made = GenItem(type, color, 0, true, false, false);
    }
    if (!made) return false;
    ItemDropAnim(true, false);
    return true;
}

namespace {
// Whether a cell holds a creator of the stage's own kinds (food, spirals, time bombs, keys).
bool MakesOwnKinds(const Board& top) {
    return top.m_IsCreatorFood || top.m_IsCreatorSprial || top.m_IsCreatorTimeBomb || top.m_IsCreatorFoodSprial ||
           top.m_IsCreatorFoodTimeBomb || top.m_IsCreatorSprialTimeBomb || top.m_IsCreatorKey ||
           top.m_IsCreatorKeyFood || top.m_IsCreatorKeyTimeBomb;
}
} // namespace

// Fills this cell from a supplier that is special, and returns false when the supplier has to be
// treated as an ordinary cell or its rule made nothing. A warp entrance passes its piece on, an
// empty creator makes one by the rules of TopSpawnItem, and the other creators choose among their
// own kinds.
bool Board::CreatorSpawnItem(Board* top) {
    if (!top) return false;
    // Most cells above a waiting one are no creator: they leave before anything is set up.
    if (!m_IsWarpOutBoard && !top->m_IsCreatorEmpty && !MakesOwnKinds(*top)) return false;
    if (m_IsWarpOutBoard) {
        if (!top->IsNowItemDrop()) return false;
        // The copy reads the old piece, so it has to be made before the entrance lets that piece
        // go.
        WarpOutItemCreate(top);
        WarpInItemDestroy(top);
        return true;
    }
    if (top->m_IsCreatorEmpty) return TopSpawnItem();
    // Most cells above a waiting one make nothing: the managers are looked up only by a creator.
    auto food = [this] {
        MissionManager* mm = MissionManager::Instance();
        return mm && mm->CreatFoodItem(this, false);
    };
    auto rule = [this](bool (ItemManager::*creates)(Board*, bool)) {
        ItemManager* im = ItemManager::Instance();
        return im && (im->*creates)(this, false);
    };
    auto spiral = [&rule] { return rule(&ItemManager::IsCreateSpiral); };
    auto bomb = [&rule] { return rule(&ItemManager::IsCreateTimeBomb); };
    auto key = [&rule] { return rule(&ItemManager::IsCreateKey); };
    ItemType type = ItemType::Normal;
    ColorType color = ColorType::Rnd;
    PanelType creator;
    bool madeFood = false;
    if (top->m_IsCreatorFood) {
        creator = PanelType::Creator_Food;
        madeFood = food();
    } else if (top->m_IsCreatorSprial) {
        creator = PanelType::Creator_Sprial;
        if (spiral()) type = ItemType::Spiral, color = ColorType::None;
    } else if (top->m_IsCreatorTimeBomb) {
        creator = PanelType::Creator_TimeBomb;
        if (bomb()) type = ItemType::TimeBomb;
    } else if (top->m_IsCreatorFoodSprial) {
        creator = PanelType::Creator_Food_Sprial;
        // The spiral is asked only when no food was made. The other mixed creators work the same
        // way, with the first kind named in the branch taking precedence.
        if (!(madeFood = food()) && spiral()) type = ItemType::Spiral, color = ColorType::None;
    } else if (top->m_IsCreatorFoodTimeBomb) {
        creator = PanelType::Creator_Food_TimeBomb;
        if (!(madeFood = food()) && bomb()) type = ItemType::TimeBomb;
    } else if (top->m_IsCreatorSprialTimeBomb) {
        creator = PanelType::Creator_Sprial_TimeBomb;
        if (spiral()) type = ItemType::Spiral, color = ColorType::None;
        else if (bomb()) type = ItemType::TimeBomb;
    } else if (top->m_IsCreatorKey) {
        creator = PanelType::Creator_Key;
        if (key()) type = ItemType::Key;
    } else if (top->m_IsCreatorKeyFood) {
        creator = PanelType::Creator_Key_Food;
        if (key()) type = ItemType::Key;
        else madeFood = food();
    } else if (top->m_IsCreatorKeyTimeBomb) {
        creator = PanelType::Creator_Key_TimeBomb;
        if (key()) type = ItemType::Key;
        else if (bomb()) type = ItemType::TimeBomb;
    } else {
        return false;
    }
    // Food already stands in the cell at this point, and GenItem would replace it.
    if (!madeFood && !GenItem(type, color, 0, true, false, false)) return false;
    if (Panel* p = top->GetPanel(creator)) p->AddAction();
    ItemDropAnim(true, false);
    return true;
}

bool Board::CreatorSpawnItem_Side(Board* side) { return side && side->m_IsCreatorEmpty && TopSpawnItem(); }

// The piece itself does not travel. A copy of the same kind, colour and value starts before the
// exit and falls in, while the old piece slides out of the entrance. The copy carries the number
// of warps passed plus one, which IsNowItemDrop compares with m_WarpCount.
void Board::WarpOutItemCreate(Board* top) {
    Item* src = top ? top->m_Item.Get() : nullptr;
    if (!src) return;
    Item* it = GenItem(src->m_ItemType, src->m_Color, src->m_Value, false, false, true);
    if (!it) return;
    it->m_ItemDrop->Copy(*src->m_ItemDrop);
    it->m_WarpPassCount = src->m_WarpPassCount + 1;
    it->transform().SetPosition(GetBoardPos() - GetWarpDropVector());
    // Set after GenItem, because replacing an old piece there clears this mark.
    m_DropAnim = true;
    // The handles read as null once the cell or the piece is gone, so a landing that comes too
    // late does nothing.
    engine::Ref<Board> self(this);
    engine::Ref<Item> piece(it);
    const engine::Vec3 des = GetBoardPos() + engine::Vec3(0, 0, 0.02f);
    StartRoutine(it->DropAnim(des, false, false, this,
                              [self, piece] {
                                  Board* b = self.Get();
                                  if (!b) return;
                                  b->m_DropAnim = false;
                                  b->m_MatchingCheck = true;
                                  if (Item* p = piece.Get()) p->transform().SetPosition(b->GetBoardPos());
                              },
                              Drop_Dir()));
}

void Board::WarpInItemDestroy(Board* top) {
    Item* it = top ? top->m_Item.Get() : nullptr;
    if (!it) return;
    // The entrance is freed at once and can take its next piece while the old one is still sliding
    // out. From here on only the routine knows the old piece, and its end destroys it.
    top->m_Item.Reset();
    it->transform().SetPosition(top->GetBoardPos() + engine::Vec3(0, 0, 0.02f));
    engine::Ref<Item> piece(it);
    StartRoutine(it->DropAnim(top->GetBoardPos() + top->GetWarpDropVector(), false, false, nullptr,
                              [piece] {
                                  if (Item* p = piece.Get()) p->Destroy();
                              },
                              Drop_Dir()));
}

Board* Board::SideDrop(Board* bd) {
    Board* first = DropLeft();
    Board* second = DropRight();
    // Side_Dir says which side is asked first, and the swap puts that one in front.
    if (Side_Dir != SQR_DIR::TOPLEFT) std::swap(first, second);
    // A side piece may come over when it can drop now and either both cells have one and the same
    // single direction, or the side cell lies on this cell's own line of supply.
    auto usable = [this](Board* s) {
        if (!s || !s->IsNowItemDrop()) return false;
        const bool sameSingle = s->PossibleDrop_Dirs.size() == 1 && PossibleDrop_Dirs.size() == 1 &&
                                s->Drop_Dir() == Drop_Dir();
        return sameSingle || IsCheckDropLine(s);
    };
    if (usable(first)) return first;
    if (usable(second)) {
        ++s_DropStamp;
        // The side that gave a piece becomes the one asked first. With TOPLEFT set, nothing usable
        // on the left and a piece on the right, the right one is taken and TOPRIGHT is asked first
        // next time. When the first side gives, nothing changes.
        Side_Dir = Side_Dir == SQR_DIR::TOPLEFT ? SQR_DIR::TOPRIGHT : SQR_DIR::TOPLEFT;
        return second;
    }
    return nullptr;
}

// Whether the side cell is two steps upstream, that is, whether one of this cell's possible
// suppliers could itself draw on it.
bool Board::IsCheckDropLine(Board* side) const {
    for (Board* d : Drops()) {
        if (!d) continue;
        for (Board* dd : d->Drops())
            if (dd == side) return true;
    }
    return false;
}

bool Board::CheckLastDropOf(const Board* n) const {
    // True means that a piece cannot go on into n. A missing cell, or one that is busy or lets
    // nothing through, ends the fall; a waiting cell does not, since the piece will move into it.
    // A full warp entrance passes the question on to its exit, and any other full cell ends the
    // fall.
    if (!n) return true;
    const bool hole = n->IsHole();
    if (!hole && (!n->IsCondItemDrop() || n->m_ItemBrusting)) return true;
    if (n->IsNowItemEmpty()) return false;
    if (n->m_IsWarpInBoard) return n->CheckLastDrop();
    return true;
}

void Board::FindDropFrom(Board* (&out)[4], int& count) const {
    // Finds the neighbours that draw on this cell now or could by another of their directions.
    // Each is listed once, even with several ways here, so the four places of out are enough.
    count = 0;
    for (int side = 0; side < 4; ++side) {
        Board* n = OnSide(*this, side);
        if (!n) continue;
        bool into = DropOf(*n) == this;
        if (!into && n->PossibleDrop_Dirs.size() > 1)
            for (DROP_DIR d : n->PossibleDrop_Dirs) into = into || Toward(*n, d) == this;
        if (into) out[count++] = n;
    }
}

// Asked on every landing. Like EachDropReference, but with the cells that drop here kept: what
// is asked of each of them reads the board only, so asking once for a neighbour with several
// ways here answers for all of them.
bool Board::CheckLastDrop() const {
    // From an entrance a piece goes on to the exit and nowhere else.
    if (m_IsWarpInBoard) return CheckLastDropOf(m_WarpOutBoard.Get());
    if (IsPanelFixed()) return true;
    // The list depends on the layout and the directions only. Panels are asked afresh for each
    // neighbour below, so a change of panels needs no new list.
    if (m_DropFromLayout != s_LayoutStamp || m_DropFromStamp != s_DropDirStamp) {
        FindDropFrom(m_DropFrom, m_DropFromCount);
        m_DropFromLayout = s_LayoutStamp;
        m_DropFromStamp = s_DropDirStamp;
    } else if (s_CheckNeighbours) {
        Board* fresh[4];
        int count = 0;
        FindDropFrom(fresh, count);
        if (count != m_DropFromCount || !std::equal(fresh, fresh + count, m_DropFrom)) {
            ++s_NeighbourFaults;
            engine::LogError("The cells kept as dropping into " + std::to_string(m_X) + ":" + std::to_string(m_Y) +
                             " are out of date");
            std::copy(fresh, fresh + count, m_DropFrom);
            m_DropFromCount = count;
        }
    }
    for (int i = 0; i < m_DropFromCount; ++i) {
        const Board* n = m_DropFrom[i];
        if (!n->IsPanelFixed() && !CheckLastDropOf(n)) return false;
    }
    return true;
}

void Board::ChangeDropDir(Board* drop) {
    Board* d = drop ? drop : this;
    // A cell with a single direction leaves before the draw and takes no number from the random
    // sequence.
    if (d->PossibleDrop_Dirs.size() < 2) return;
    const int n = static_cast<int>(d->PossibleDrop_Dirs.size());
    ++s_DropDirStamp;
    d->SeleteDropIndex = engine::Random::Range(0, n);
    Board* supplier = d->Drop();
    // The drawn side stands when it has a piece to give, and also when it leads off the board.
    if (!supplier || supplier->IsNowItemDrop()) return;
    int chosen = d->SeleteDropIndex;
    for (int i = 0; i < n; ++i) {
        Board* s = (*d)[d->PossibleDrop_Dirs[static_cast<size_t>(i)]];
        // Each fitting side overwrites the one before, so the last wins. With U, L and R where U
        // was drawn but has nothing to give, and both L and R have a piece, R is chosen. If no
        // side has one, the draw stands.
        if (s && s->IsNowItemDrop()) chosen = i;
    }
    d->SeleteDropIndex = chosen;
}

// Moves the piece from drop into this cell at once; only the picture follows later, in the fall.
// An empty drop leaves this cell empty as well.
void Board::ItemDrop(Board* drop, bool side) {
    if (!drop) return;
    Item* it = drop->m_Item.Get();
    // The piece's handle moves over as it is, rather than a new one made from the piece.
    if (it) m_Item = std::move(drop->m_Item);
    else m_Item.Reset();
    drop->m_Item.Reset();
    // Set before ItemDropAnim, which takes over the piece's handle of its cell when it points
    // here.
    if (it) it->m_Board = this;
    ItemDropAnim(false, side);
}

void Board::ItemDropAnim(bool create, bool side) {
    Item* it = m_Item.Get();
    // From here to the landing the cell counts as receiving: the match search passes it by and its
    // piece cannot drop on.
    m_DropAnim = true;
    // The piece's handle of its cell is this cell's own when it has it: copied, not made again.
    engine::Ref<Board> self = it && it->m_Board.Get() == this ? it->m_Board : engine::Ref<Board>(this);
    // The landing. A cell with several directions picks its next one, then the cell is free again
    // and asks to be checked for matches.
    auto complete = [self] {
        Board* b = self.Get();
        if (!b) return;
        b->ChangeDropDir(nullptr);
        b->m_DropAnim = false;
        b->m_MatchingCheck = true;
    };
    MatchManager* m = mgr();
    if (!it || !m) {
        engine::LogError("ItemDropAnim without a piece at " + std::to_string(m_X) + ":" + std::to_string(m_Y));
        // With nothing to move, the landing is done at once, so that the mark set above does not
        // stay.
        complete();
        return;
    }
    // The fall runs on a long-lived host, so stopping the cell's routines does not stop it.
    try {
        // A piece out of its create animation falls at once: the waiting routine would start
        // the fall in its first step and end.
        engine::Component& host = m->RoutineHost();
        if (!it->m_CreateAnim && host.CanStartRoutine())
            it->StartFall(GetBoardPos(), create, side, self, complete, Drop_Dir());
        else
            host.StartRoutine(it->DropAnim(GetBoardPos(), create, side, this, complete, Drop_Dir()));
    } catch (const std::exception& e) {
        // A cell left marked as receiving would hold the turn for ever.
        engine::LogError(std::string("ItemDropAnim: ") + e.what());
        complete();
    }
}

void Board::ItemDropPause() {
    // Stopped before the state is cleared, so that no routine of this cell sets a mark again. The
    // piece is then shown and put on its place as if it had landed.
    StopAllRoutines();
    ClearTurnState();
    if (Item* it = m_Item.Get()) {
        it->BonusSkip();
        it->SetVisible(true);
        it->transform().SetPosition(GetBoardPos());
    }
}

// Puts a new piece into the cell and returns it, or null when the kind is None or has no template.
// In the second case the old piece is already gone and the cell stays empty. With falling set, the
// caller still has to start the fall.
Item* Board::GenItem(ItemType type, ColorType color, int val, bool falling, bool score, bool copy) {
    if (type == ItemType::None) return nullptr;
    if (Item* old = m_Item.Get()) {
        // The old piece is reported to the goals before it goes, except when a plain piece
        // replaces a jelly bear or another kind replaces a time bomb.
        const bool skip = (type == ItemType::Normal && old->m_ItemType == ItemType::JellyBear) ||
                          (type != ItemType::Normal && old->m_ItemType == ItemType::TimeBomb);
        if (!skip) ApplyMission(old);
        ItemDestroy();
    }
    ItemManager* im = ItemManager::Instance();
    engine::GameObject* go = im ? im->CreateItem(type) : nullptr;
    Item* it = go ? go->GetComponent<Item>() : nullptr;
    if (!it) {
        engine::LogError(std::string("No piece template for ") + ToString(type) + " at " + std::to_string(m_X) + ":" +
                         std::to_string(m_Y));
        if (go && ObjectPool::Instance()) ObjectPool::Instance()->Restore(go);
        return nullptr;
    }
    m_Item = it;
    it->Init(this, type, color, val, copy);
    if (falling) {
        // The piece starts one cell width towards the supplier at scale 0.3 and grows to full size
        // in 0.13 s. m_CreateAnim stays set until then, which makes ItemDropAnim use the waiting
        // routine instead of starting the fall at once.
        it->transform().SetPosition(GetBoardPos() + GetDropVector() * MatchDefine::BoardWidth);
        it->m_CreateAnim = true;
        it->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
        engine::Ref<Item> piece(it);
        engine::DOScale(it->transform(), 1.0f, 0.13f).OnComplete([piece] {
            if (Item* p = piece.Get()) p->m_CreateAnim = false;
        });
    } else {
        it->transform().SetPosition(GetBoardPos());
    }
    if (score && mgr()) mgr()->ScoreTextShow(it->CreateScore, this, color);
    return it;
}

// Makes a piece at this cell's place without putting it into m_Item. The piece the cell holds
// stays, and keeping track of the new one is up to the caller.
Item* Board::CreateItem(ItemType type, ColorType color) {
    ItemManager* im = ItemManager::Instance();
    engine::GameObject* go = im ? im->CreateItem(type) : nullptr;
    Item* it = go ? go->GetComponent<Item>() : nullptr;
    if (!it) return nullptr;
    it->Init(this, type, color, 0, false);
    it->transform().SetPosition(GetBoardPos());
    return it;
}

// Replaces a mystery piece by the drawn outcome: a piece, a piece under a cage panel, or a block
// panel with no piece. Without an ItemManager it becomes a plain piece of the given colour.
void Board::MysteryChange(ColorType color) {
    ItemManager* im = ItemManager::Instance();
    const MysteryItemType outcome = im ? im->DrawMysteryOutcome(m_IsConveyerBeltBoard) : MysteryItemType::Normal;
    // A drawn piece kind without a template on this board turns plain instead of leaving a hole.
    auto piece = [&](ItemType type, ColorType c) {
        if (!im || !im->HasTemplate(type)) type = ItemType::Normal, c = color;
        GenItem(type, c, 0, false, false, false);
    };
    auto line = [&] { return engine::Random::Range(0, 2) == 0 ? ItemType::Line_X : ItemType::Line_Y; };
    switch (outcome) {
    case MysteryItemType::Normal: piece(ItemType::Normal, color); break;
    case MysteryItemType::Line: piece(line(), color); break;
    case MysteryItemType::Bomb: piece(ItemType::Bomb, color); break;
    case MysteryItemType::XLine: piece(ItemType::Line_X, color); break;
    case MysteryItemType::Rainbow: piece(ItemType::Rainbow, ColorType::None); break;
    case MysteryItemType::Normal_Ice:
        piece(ItemType::Normal, color);
        GenPanel(PanelType::Ice_Cage, 1, 0, "");
        break;
    case MysteryItemType::Line_Ice:
        piece(line(), color);
        GenPanel(PanelType::Ice_Cage, 1, 0, "");
        break;
    case MysteryItemType::Bomb_Ice:
        piece(ItemType::Bomb, color);
        GenPanel(PanelType::Ice_Cage, 1, 0, "");
        break;
    case MysteryItemType::XLine_Ice:
        piece(ItemType::Line_X, color);
        GenPanel(PanelType::Ice_Cage, 1, 0, "");
        break;
    case MysteryItemType::Rainbow_Ice:
        piece(ItemType::Rainbow, ColorType::None);
        GenPanel(PanelType::Ice_Cage, 1, 0, "");
        break;
    case MysteryItemType::Bread1:
    case MysteryItemType::Bread2:
    case MysteryItemType::Bread3:
    case MysteryItemType::Bread4:
    case MysteryItemType::Bread5:
        // A block takes the place of the piece, so the piece goes first.
        ItemDestroy();
        // Relies on the five bread kinds following one another in the enum: Bread1 gives 1 and
        // Bread3 gives 3.
        GenPanel(PanelType::Bread_Block, static_cast<int>(outcome) - static_cast<int>(MysteryItemType::Bread1) + 1, 0,
                 "");
        break;
    case MysteryItemType::IceCream:
        ItemDestroy();
        GenPanel(PanelType::IceCream_Block, 1, 0, "");
        break;
    case MysteryItemType::JellyBear: piece(ItemType::JellyBear, color); break;
    case MysteryItemType::Spiral: piece(ItemType::Spiral, ColorType::None); break;
    case MysteryItemType::TimeBomb: piece(ItemType::TimeBomb, color); break;
    case MysteryItemType::Normal_Lolly:
        piece(ItemType::Normal, color);
        GenPanel(PanelType::Lolly_Cage, 1, 0, "");
        break;
    case MysteryItemType::Chameleon: piece(ItemType::Chameleon, color); break;
    default: piece(ItemType::Normal, color); break;
    }
}

// ---- bursts, takes and score popups -------------------------------------------------------------

void Board::Brust(bool rangebrust, float delay, bool sound, bool comboscore, ItemType type) {
    // There are two kinds of waiting. A range burst waits unmarked and comes back here without a
    // delay, while any other delayed burst goes through Co_Brust, which marks the cell before it
    // waits and so keeps other bursts off.
    if (delay > 0 && rangebrust) {
        // Until the delay has passed the cell is not marked, so another burst may take it.
        engine::Ref<Board> self(this);
        engine::Tweens::Delay(delay, [self, sound, comboscore, type] {
            if (Board* b = self.Get()) b->Brust(false, 0, sound, comboscore, type);
        }).SetTarget(this);
        return;
    }
    // Without a delay nothing waits, so the burst is done in the call, as a routine would do it
    // in its first step; a cell switched off refuses it as it refuses any routine, with the
    // same warning.
    if (delay > 0 || !CanStartRoutine()) {
        StartRoutine(Co_Brust(delay, sound, comboscore, type));
        return;
    }
    try {
        FinishBrust(MarkItemBrust(), sound, comboscore, type);
    } catch (const std::exception& e) {
        engine::LogError(std::string("routine failed: ") + e.what());
    } catch (...) {
        engine::LogError("routine failed");
    }
}

engine::Routine Board::Co_Brust(float delay, bool sound, bool comboscore, ItemType type) {
    const bool item = MarkItemBrust();
    if (delay > 0) co_await engine::WaitSeconds(delay);
    FinishBrust(item, sound, comboscore, type);
}

// Claims the piece for one burst; false means there is none to burst now, and only the panel will
// be hit. The score delay has to be set before ShowSore_Init, because the popup routine waits only
// while a delay is set.
bool Board::MarkItemBrust() {
    if (!IsNowItemBrust()) return false;
    m_ItemScoreDelay = true;
    m_ItemBrusting = true;
    ShowSore_Init(this, m_Item->m_Color);
    return true;
}

void Board::FinishBrust(bool item, bool sound, bool comboscore, ItemType type) {
    if (!item) {
        PanelBrust(nullptr);
    } else if (Item* it = m_Item.Get()) {
        it->SetBrustSound(sound);
        // Releases the score delay just before PanelBrust, which sets a delay of its own in the
        // same call. The popup looks once a frame and so sees no gap: a piece worth 60 on a panel
        // worth 100 shows one 160.
        auto complete = [comboscore](Board* b, Item* piece) {
            if (piece) b->m_BrustScore += piece->GetDestoryScore(comboscore);
            b->m_ItemScoreDelay = false;
            b->PanelBrust(nullptr);
            b->StartRoutine(b->Co_ItemBrustComplete());
        };
        // Asks for the exact class, so a class derived from NormalItem takes the general way with
        // its own Brust.
        if (typeid(*it) == typeid(NormalItem)) {
            // A plain piece bursts in the call: its completion follows here, with no callback
            // to build, once the cell and the piece are still in play.
            if (static_cast<NormalItem*>(it)->BrustInPlace(type) && !IsDestroyed())
                complete(this, it->IsDestroyed() ? nullptr : it);
        } else {
            engine::Ref<Board> self(this);
            engine::Ref<Item> piece(it);
            it->Brust(
                [self, piece, complete] {
                    if (Board* b = self.Get()) complete(b, piece.Get());
                },
                type);
        }
    } else {
        // The piece went away during the delay; nothing is left to complete.
        m_ItemScoreDelay = false;
        m_ItemBrusting = false;
    }
    if (auto* pvp = PlayingPVPManager())
        if (Item* it = m_Item.Get(); it && it->m_CombineType == ItemType::None) pvp->SendItemBurst(this, m_BrustScore);
}

void Board::CombineBrust(ItemType combinetype) { StartRoutine(Co_CombineBrust(combinetype)); }

engine::Routine Board::Co_CombineBrust(ItemType combinetype) {
    Item* it = m_Item.Get();
    // Only a burst under way or a missing piece refuses. Unlike MarkItemBrust, this does not ask
    // whether the panels or the piece allow a burst.
    if (m_ItemBrusting || !it) co_return;
    m_ItemScoreDelay = true;
    m_ItemBrusting = true;
    ShowSore_Init(this, it->m_Color);
    engine::Ref<Board> self(this);
    engine::Ref<Item> piece(it);
    it->CombineBrust(combinetype, [self, piece] {
        Board* b = self.Get();
        if (!b) return;
        if (Item* p = piece.Get()) b->m_BrustScore += p->GetDestoryScore(false);
        b->m_ItemScoreDelay = false;
        b->PanelBrust(nullptr);
        b->StartRoutine(b->Co_ItemBrustComplete());
    });
}

engine::Routine Board::Co_ItemBrustComplete() {
    Item* it = m_Item.Get();
    if (it) {
        // The neighbours are hit while the piece is still here. A piece that itself bursts from
        // its neighbours passes nothing on, so such pieces do not set each other off in a chain.
        if (it->m_BrustArround && !IsItemArountBrust()) AroundBrust();
        // A mystery piece turns into its outcome, unless a special piece is due in this cell; then
        // it is removed like any other.
        if (it->m_ItemType == ItemType::Mystery && m_NextItemType == ItemType::None) {
            const ColorType c = it->m_Color;
            co_await engine::WaitSeconds(0.2f);
            MysteryChange(c);
            m_MatchingCheck = true;
        } else {
            // The colour and a handle are taken before the wait, since the piece may be gone after
            // it. The piece is hidden but keeps its place until its time is up.
            engine::Ref<Item> piece(it);
            const ColorType c = it->m_Color;
            it->SetVisible(false);
            co_await engine::WaitSeconds(it->ItemDestoryTime);
            if (Item* p = piece.Get()) ApplyMission(p);
            // The listed kinds take over the colour of the piece that burst and ask for a match
            // check. A rainbow has no colour to match. None leaves the cell empty for the drop
            // walk.
            switch (m_NextItemType) {
            case ItemType::Normal:
            case ItemType::Butterfly:
            case ItemType::Line_X:
            case ItemType::Line_Y:
            case ItemType::Line_C:
            case ItemType::Bomb:
                GenItem(m_NextItemType, c, 0, false, true, false);
                m_MatchingCheck = true;
                break;
            case ItemType::Rainbow: GenItem(ItemType::Rainbow, ColorType::None, 0, false, true, false); break;
            case ItemType::None: ItemDestroy(); break;
            default: break;
            }
            // Used up here, or the next burst on this cell would make the special piece again.
            m_NextItemType = ItemType::None;
        }
    }
    if (MatchManager* m = mgr(); m && m->m_StepType != StepType::Matching) m->SetStep(StepType::Matching);
    // Released last: until the outcome stands, the mark keeps the cell from being matched, dropped
    // from or burst again.
    m_ItemBrusting = false;
}

void Board::AroundBrust() {
    List_Around.clear();
    for (Board* n : {Top(), Bottom(), Left(), Right()})
        if (n) List_Around.push_back(n);
    // The loop runs over a copy, so it stays valid even if a burst leads back here and fills
    // List_Around anew.
    const auto around = List_Around;
    for (Board* n : around) {
        if (n->IsNowItemBrust() && n->IsItemArountBrust()) {
            // The neighbour is marked by hand, with the same marks in the same order as in
            // MarkItemBrust, because its burst is not started through Brust. Its panels are left
            // alone: the completion does not call PanelBrust.
            n->m_ItemBrusting = true;
            n->m_ItemScoreDelay = true;
            n->ShowSore_Init(n, n->m_Item->m_Color);
            engine::Ref<Board> self(this);
            engine::Ref<Board> cell(n);
            engine::Ref<Item> piece(n->m_Item.Get());
            n->m_Item->Brust(
                [self, cell, piece] {
                    Board* b = cell.Get();
                    Board* host = self.Get();
                    if (!b || !host) return;
                    if (Item* p = piece.Get()) b->m_BrustScore += p->GetDestoryScore(false);
                    b->m_ItemScoreDelay = false;
                    host->StartRoutine(b->Co_ItemBrustComplete());
                },
                ItemType::None);
        } else if (n->IsPanelArountBrust()) {
            // Passing this cell says that the hit comes from beside, which PanelBrust accepts only
            // for a panel that allows it.
            n->PanelBrust(this);
        }
    }
}

// One hit reaches one panel: the topmost that is not jam. If that one refuses, the panels below it
// are not tried. arroundRoot is null for a direct hit and otherwise the neighbour that caused it.
void Board::PanelBrust(Board* arroundRoot) {
    if (m_PanelBrusting || m_ListPanel.empty()) return;
    Panel* target = nullptr;
    for (auto it = m_ListPanel.rbegin(); it != m_ListPanel.rend(); ++it) {
        Panel* p = it->Get();
        if (!p) continue;
        if (p->m_PanelType == PanelType::Jam) continue; // jam lies over the cell and is never hit
        target = p;
        break;
    }
    if (!target) return;
    // Refused when the panel cannot burst or has no defence left, when a hit from beside meets a
    // panel that takes direct hits only, or when the piece here bursts from its neighbours and the
    // panel's type is numbered above zero.
    if (!target->PanelBrust || target->Defence <= 0 || (arroundRoot && !target->ArountBrust) ||
        (static_cast<int>(target->m_PanelType) > 0 && IsItemArountBrust()))
        return;
    m_PanelBrusting = true;
    m_PanelScoreDelay = true;
    // Counts the hits still being finished. It outlasts m_PanelBrusting, which is cleared earlier
    // so that the next hit can come in.
    m_PanelBrusting_Ctn += 1;
    ShowSore_Init(this, ColorType::None);
    engine::Ref<Board> self(this);
    target->Brust(arroundRoot, [self](bool isbrust, Panel* panel) {
        Board* b = self.Get();
        if (!b) return;
        if (isbrust && panel) b->m_BrustScore += panel->DestoryScore;
        b->m_PanelScoreDelay = false;
        // Defence is read now, at the end of the hit: 0 means this was the last one and the panel
        // is to be removed.
        b->StartRoutine(b->Co_PanelBrustComplete(engine::Ref<Panel>(panel), isbrust, panel && panel->Defence == 0));
    });
}

engine::Routine Board::Co_PanelBrustComplete(engine::Ref<Panel> panel, bool isbrust, bool destroy) {
    if (!isbrust) {
        m_PanelBrusting = false;
        // A count cleared by a stopped turn must not go below zero.
        m_PanelBrusting_Ctn = std::max(0, m_PanelBrusting_Ctn - 1);
        co_return;
    }
    if (destroy)
        if (Panel* p = panel.Get()) p->SetVisible(false);
    co_await engine::WaitSeconds(0.15f);
    // After 0.15 s the panel can be hit again, while the count stays raised until this hit has
    // been reported.
    m_PanelBrusting = false;
    // The 0.15 s already waited are taken off: a PanelDestoryTime of 0.5 leaves 0.35. A panel that
    // is gone leaves a short wait of 0.1.
    const float rest = panel ? panel->PanelDestoryTime - 0.15f : 0.1f;
    co_await engine::WaitSeconds(rest);
    if (Panel* p = panel.Get()) {
        // A goal report that throws must not skip the lines below; the panel would stay, the count
        // would never fall and the turn would not go on.
        try {
            p->MissionApply();
        } catch (const std::exception& e) {
            engine::LogError("Panel goal report failed at " + std::to_string(m_X) + ":" + std::to_string(m_Y) + ": " +
                             e.what());
        }
        if (destroy) PanelDestroy(p);
    }
    m_MatchingCheck = true;
    m_PanelBrusting_Ctn = std::max(0, m_PanelBrusting_Ctn - 1);
    if (MatchManager* m = mgr(); m && m->m_StepType != StepType::Matching) m->SetStep(StepType::Matching);
}

// Removes the piece without a burst: no panel is hit and no neighbour reacts. The burst mark keeps
// other bursts off until Co_Take has emptied the cell.
void Board::Take() {
    if (m_ItemBrusting || !m_Item) return;
    m_ItemBrusting = true;
    engine::Ref<Board> self(this);
    m_Item->Take([self] {
        if (Board* b = self.Get()) b->StartRoutine(b->Co_Take());
    });
}

engine::Routine Board::Co_Take() {
    if (Item* it = m_Item.Get()) {
        it->SetVisible(false);
        // Reported to the goals and scored while the piece still exists; the cell is emptied only
        // after the piece's own time has passed.
        ApplyMission(it);
        if (MatchManager* m = mgr()) m->ScoreTextShow(it->GetDestoryScore(false), this, it->m_Color);
        co_await engine::WaitSeconds(it->ItemDestoryTime);
    }
    ItemDestroy();
    m_ItemBrusting = false;
}

// Assigns a fresh base part, so each field of BoardTurnState returns to its default, and a field
// added there later is covered without a change here.
void Board::ClearTurnState() { static_cast<BoardTurnState&>(*this) = BoardTurnState{}; }

// Tells the goals about a piece that goes away. An exception is logged and ends here with false,
// so the burst or replacement around it still finishes. Null counts as done.
bool Board::ApplyMission(Item* it) {
    if (!it) return true;
    try {
        it->MissionApply();
        return true;
    } catch (const std::exception& e) {
        engine::LogError("머지??" + std::to_string(m_X) + ":" + std::to_string(m_Y) + "andjt");
        engine::LogError(e.what());
    } catch (...) {
        engine::LogError("머지??" + std::to_string(m_X) + ":" + std::to_string(m_Y) + "andjt");
    }
    return false;
}

void Board::ShowSore_Init(Board* db, ColorType Color) {
    // One popup routine at a time: while it waits, later scores of this cell add to m_BrustScore
    // and are shown in its sum.
    if (ScoreShowing) return;
    StartRoutine(Co_ShowScore(db, Color));
}

engine::Routine Board::Co_ShowScore(Board* db, ColorType Color) {
    ScoreShowing = true;
    // A handle, because the cell to show the score at may be gone by the end of the wait.
    engine::Ref<Board> target(db);
    while (m_ItemScoreDelay || m_PanelScoreDelay) co_await engine::NextFrame{};
    if (m_BrustScore > 0)
        if (MatchManager* m = mgr()) m->ScoreTextShow(m_BrustScore, target.Get(), Color);
    ScoreShowing = false;
    // Cleared even when nothing was shown, so that the next popup starts from zero.
    m_BrustScore = 0;
}
