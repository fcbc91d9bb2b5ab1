#include "board/steps/MatchingStep.h"

#include "board/Board.h"
#include "board/CellStamp.h"
#include "board/MatchManager.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/tween/Tween.h"
#include "pieces/items/Item.h"
#include "pieces/items/JellyMon.h"
#include "pvp/PVPCheck.h"
#include "stages/MissionManager.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace {
// Whether lines of these lengths can make a match of this kind at all (see
// MatchingStep::SpecailItemCondition, which decides).
bool MayMake(ItemType kind, size_t h, size_t v) {
    switch (kind) {
    case ItemType::Rainbow: return h >= 4 || v >= 4;
    case ItemType::Bomb:
    case ItemType::Line_C: return h >= 2 && v >= 2;
    case ItemType::Line_Y: return v >= 3;
    case ItemType::Line_X: return h >= 3;
    case ItemType::Butterfly: return h == 3;
    case ItemType::Normal: return h == 2 || v == 2;
    default: return false;
    }
}
// The kinds the match search looks for, one pass each, in this order.
constexpr ItemType kPasses[] = {ItemType::Rainbow, ItemType::Bomb,      ItemType::Line_C, ItemType::Line_Y,
                                ItemType::Line_X,  ItemType::Butterfly, ItemType::Normal};
bool MayMakeAny(const std::vector<Board*>& x, const std::vector<Board*>& y, const std::vector<Board*>& sq) {
    return std::any_of(std::begin(kPasses), std::end(kPasses), [&](ItemType kind) {
        return kind == ItemType::Butterfly ? MayMake(kind, sq.size(), 0) : MayMake(kind, x.size(), y.size());
    });
}
bool Busy(const Board* c) { return c->m_ItemBrusting || c->m_PanelBrusting_Ctn > 0 || c->m_DropAnim; }
bool MayStartMatch(const Board* c) {
    return c->m_MatchingCheck && !c->m_DropAnim && !c->m_ItemBrusting && c->IsNowItemMatch();
}
} // namespace

bool MatchingStep::MatchBrust = false;
bool MatchingStep::s_CheckSkips = false;
int MatchingStep::s_SkipFaults = 0;


void MatchingStep::Step_Init() { MatchBrust = false; }

// Other steps ran since this one last walked: what its walks found quiet is looked at again.
void MatchingStep::Step_Play() { ForgetQuietWalks(); }

void MatchingStep::Step_Process() {
    if (MatchMgr->SpecialEffect) return;
    DefaultProcess();
}

// The kept answers below are asked for every frame: what keeps them valid is looked at here, and
// only when it moved is the work done.
inline const std::vector<Board*>& MatchingStep::LiveCells() {
    const auto& list = MatchMgr->m_ListBoard;
    if (m_CellsStamp == Board::s_LayoutStamp && m_CellsOf == list.data() && m_CellsCount == list.size() &&
        !s_CheckSkips)
        return m_Cells;
    return KeepLiveCells();
}

inline BoardMask MatchingStep::WaitingCells() {
    if (m_WaitingStamp == CellStamp::Now() && !s_CheckSkips) return m_Waiting;
    return ReadWaitingCells();
}

inline void MatchingStep::RefreshDropReach() {
    if (m_DropReachStamp == Board::s_LayoutStamp && m_DropReachStarts.size() == MatchMgr->m_ListDropStart.size() &&
        !s_CheckSkips)
        return;
    MakeDropReach();
}

void MatchingStep::DefaultProcess() {
    // Most stages have neither food arrivals nor rings: their passes are not entered then.
    if (!Board::m_ListFoodArvPanel.empty()) CheckFood();
    Drop();
    const std::vector<Board*>& cells = LiveCells();
    CheckMatchCondition(cells);
    if (!Board::m_ListRingPanel.empty()) CheckRing();
    // The cell found busy last frame mostly still is: it is looked at first.
    AllEnd = !(m_BusyAt < cells.size() && Busy(cells[m_BusyAt]));
    for (size_t k = 0; AllEnd && k < cells.size(); ++k)
        if (Busy(cells[k])) {
            AllEnd = false;
            m_BusyAt = k;
        }
    if (MatchBrust) {
        MatchMgr->ComboPlus(true);
        MatchBrust = false;
        if (MissionManager* mm = MissionManager::Instance()) mm->SequenceInit();
    }
    if (AllEnd) {
        MatchMgr->ComboText();
        MatchMgr->SetStep(StepType::TimeBomb);
        for (Board* b : cells)
            if (Item* it = b->m_Item.Get()) it->m_WarpPassCount = 0;
        ForgetQuietWalks();
    }
}

// The manager's cells change only when the board is made again (their places move the layout
// stamp) or a cell is destroyed (which moves it too).
const std::vector<Board*>& MatchingStep::KeepLiveCells() {
    const auto& list = MatchMgr->m_ListBoard;
    if (m_CellsStamp != Board::s_LayoutStamp || m_CellsOf != list.data() || m_CellsCount != list.size()) {
        m_CellsStamp = Board::s_LayoutStamp;
        m_CellsOf = list.data();
        m_CellsCount = list.size();
        m_Cells.clear();
        for (const auto& ref : list)
            if (Board* b = ref.Get()) m_Cells.push_back(b);
        std::fill(std::begin(m_CellAt), std::end(m_CellAt), nullptr);
        m_CellsByIndex = true;
        for (Board* b : m_Cells) {
            const int k = b->Index();
            if (k < 0 || k >= BoardMask::kCells || m_CellAt[k]) m_CellsByIndex = false;
            else m_CellAt[k] = b;
        }
    }
    if (s_CheckSkips) {
        size_t k = 0;
        bool same = true;
        for (const auto& ref : list)
            if (Board* b = ref.Get()) same = same && k < m_Cells.size() && m_Cells[k++] == b;
        if (!same || k != m_Cells.size()) {
            ++s_SkipFaults;
            engine::LogError("The kept list of the board's cells is out of date");
        }
    }
    return m_Cells;
}

// A walk changes the board only where it meets a cell waiting for a piece (see
// Board::WalkDropChain): a chain none of whose reachable cells waits is not walked. What
// waits is read again after every walk that changed the board, since a walk may take a
// piece from a cell of another chain.
void MatchingStep::Drop() {
    auto& starts = MatchMgr->m_ListDropStart;
    const int n = static_cast<int>(starts.size());
    RefreshDropReach();
    BoardMask empty = WaitingCells();
    if (!empty.Any() && !s_CheckSkips) {
        // No cell waits: every chain would be skipped; the order moves on as if walked.
        if (ticTok && n % 2 != 0) ticTok2 = !ticTok2;
        ticTok = !ticTok;
        return;
    }
    const bool checking = s_CheckSkips;
    // Whether a chain reaches no waiting cell (most do not, so this is asked before the walk),
    // or its last walk changed nothing and nothing it reads moved since.
    WalkInputs now = ReadWalkInputs();
    const auto quiet = [&](int j) {
        const auto k = static_cast<size_t>(j);
        return m_QuietKept[k] && m_QuietWalk[k] == now;
    };
    const auto skips = [&](int j) { return !(m_DropReach[static_cast<size_t>(j)] & empty).Any() || quiet(j); };
    const auto walk = [&](int j, bool skip) {
        Board* b = starts[static_cast<size_t>(j)].Get();
        if (!b) return;
        const int effects = Board::s_DropWalkEffects;
        const bool wasQuiet = skip && quiet(j);
        const engine::RandomSource draws = engine::Random::Source();
        Board::s_DropTouched = BoardMask();
        b->GravityDropItemRow(nullptr);
        const WalkInputs before = now;
        now = ReadWalkInputs();
        if (Board::s_DropWalkEffects == effects) return;
        // The source's state is compared byte for byte: a walk that drew changed the game.
        const bool changed = !(now == before) || std::memcmp(&draws, &engine::Random::Source(), sizeof draws) != 0;
        m_QuietKept[static_cast<size_t>(j)] = !changed;
        m_QuietWalk[static_cast<size_t>(j)] = now;
        if (!changed) return;
        if (skip) {
            ++s_SkipFaults;
            engine::LogError("The drop chain from " + std::to_string(b->X()) + ":" + std::to_string(b->Y()) +
                             (wasQuiet ? " changed the board walked again on what it found quiet"
                                       : " changed the board with no cell waiting on its way"));
        }
        ReadWaitingCellsAfterWalk();
        empty = m_Waiting;
    };
    if (!ticTok) {
        for (int i = 0; i < n; ++i)
            if (const bool skip = skips(i); !skip || checking) walk(i, skip);
        ticTok = true;
        return;
    }
    for (int i = 0; i < n; ++i) {
        const bool p = ticTok2;
        ticTok2 = !p;
        int j = p ? i + 1 : i - 1;
        if (j < 0 || j >= n) j = i;
        if (const bool skip = skips(j); !skip || checking) walk(j, skip);
    }
    ticTok = false;
}

MatchingStep::WalkInputs MatchingStep::ReadWalkInputs() {
    return {CellStamp::Now(), TurnFlag::Changes(), Board::s_DropDirStamp, Board::s_DropStamp,
            Board::s_LayoutStamp};
}

// Which cells wait for a piece changes only with what the cells hold (CellStamp) or with the
// cells themselves (read again with the reach sets).
BoardMask MatchingStep::ReadWaitingCells() {
    if (m_WaitingStamp != CellStamp::Now()) {
        m_Waiting = Board::NowItemEmptyCells(LiveCells());
        m_WaitingStamp = CellStamp::Now();
    } else if (s_CheckSkips && Board::NowItemEmptyCells(LiveCells()) != m_Waiting) {
        ++s_SkipFaults;
        engine::LogError("The kept set of cells waiting for a piece is out of date");
    }
    return m_Waiting;
}

// A walk changes what the cells it touched hold (Board::s_DropTouched), and nothing else: only
// they are read again (all of them when the cells or the layout changed under the walk).
void MatchingStep::ReadWaitingCellsAfterWalk() {
    const std::vector<Board*>& cells = LiveCells();
    if (!m_CellsByIndex || m_DropReachStamp != Board::s_LayoutStamp) {
        m_Waiting = Board::NowItemEmptyCells(cells);
    } else {
        const BoardMask touch = Board::s_DropTouched;
        m_Waiting = BoardMask(m_Waiting.bits() & ~touch.bits()) | Board::NowItemEmptyCells(m_CellAt, touch);
        if (s_CheckSkips && m_Waiting != Board::NowItemEmptyCells(cells)) {
            ++s_SkipFaults;
            engine::LogError("A drop walk changed which cells wait for a piece beyond the cells it may touch");
            m_Waiting = Board::NowItemEmptyCells(cells);
        }
    }
    m_WaitingStamp = CellStamp::Now();
}

// Every cell a walk from `start` may visit, whatever directions its cells have picked: the
// cells along any of their directions, holes included, and a warp's exit. A cell of another
// board than this step's could not be told apart by index: such a chain reaches everything.
BoardMask MatchingStep::DropReach(const Board* start) const {
    BoardMask reach;
    if (!start) return reach;
    std::vector<const Board*> todo{start};
    reach.Set(start->Index());
    while (!todo.empty()) {
        const Board* b = todo.back();
        todo.pop_back();
        if (MatchMgr->GetBoard(b->X(), b->Y()) != b) return BoardMask(~BoardMask::Bits{0});
        const auto visit = [&](const Board* next) {
            if (!next || reach.Test(next->Index())) return;
            reach.Set(next->Index());
            todo.push_back(next);
        };
        for (DROP_DIR d : b->PossibleDrop_Dirs) visit((*b)[d]);
        if (b->m_IsWarpOutBoard) visit(b->m_WarpInBoard.Get());
    }
    return reach;
}

void MatchingStep::MakeDropReach() {
    const auto& starts = MatchMgr->m_ListDropStart;
    // The manager makes its drop starts again only with a move of the layout stamp.
    if (m_DropReachStamp == Board::s_LayoutStamp && m_DropReachStarts.size() == starts.size()) {
        if (!s_CheckSkips) return;
        const auto kept = [](const Board* b, const engine::Ref<Board>& ref) { return b == ref.raw(); };
        if (std::equal(m_DropReachStarts.begin(), m_DropReachStarts.end(), starts.begin(), kept)) return;
        ++s_SkipFaults;
        engine::LogError("The drop starts changed with the layout stamp kept");
    }
    m_DropReachStamp = Board::s_LayoutStamp;
    // The cells may have changed with the layout: which of them wait is read again.
    m_WaitingStamp = CellStamp::Now() - 1;
    m_DropReachStarts.clear();
    m_DropReach.clear();
    m_QuietWalk.assign(starts.size(), WalkInputs{});
    m_QuietKept.assign(starts.size(), 0);
    for (const auto& ref : starts) {
        m_DropReachStarts.push_back(ref.raw());
        m_DropReach.push_back(DropReach(ref.Get()));
    }
}

void MatchingStep::CheckMatchCondition(const std::vector<Board*>& boards) {
    // Only a cell marked to be checked can start a match, and nothing the search does marks
    // another one: the passes walk the cells marked at the start, in cell order.
    // A cell's lines and square stay as found until a match is taken (only that changes the
    // board here), so each is looked for once per cell between two matches.
    m_Marked.clear();
    // Every mark set is counted: once that many cells are found marked, no other one is (and
    // with none marked anywhere there is nothing to look for).
    const auto marks = static_cast<size_t>(TurnFlag::Marked());
    if (marks == 0 && !s_CheckSkips) return;
    for (Board* c : boards) {
        if (!c->m_MatchingCheck) continue;
        m_Marked.push_back(c);
        if (m_Marked.size() >= marks && !s_CheckSkips) break;
    }
    if (s_CheckSkips && m_Marked.size() > marks) {
        ++s_SkipFaults;
        engine::LogError("The count of cells marked to be checked says fewer than are");
    }
    if (m_Shapes.size() < m_Marked.size()) m_Shapes.resize(m_Marked.size());
    // Outside a versus game a kind the lines cannot make has nothing to do (in one, the look
    // reports the piece a cell is to become), so a cell that can make none is passed over.
    const bool versus = PlayingPVPManager() != nullptr;
    // The cells from `from` on are looked at, for squares too while a pass for them is to come.
    const auto look = [this, versus](size_t from, bool squares) {
        m_Candidates.clear();
        for (size_t k = 0; k < m_Marked.size(); ++k) {
            Board* c = m_Marked[k];
            Shapes& found = m_Shapes[k];
            found.candidate = false;
            if (k < from || !MayStartMatch(c)) continue;
            c->FindMatchesHorizontal(found.x);
            c->FindMatchesVertical(found.y);
            if (squares) c->FindMatchesSquare(found.sq);
            else found.sq.clear();
            found.candidate = versus || MayMakeAny(found.x, found.y, found.sq);
            if (found.candidate) m_Candidates.push_back(k);
        }
    };
    look(0, true);
    bool taken = false;
    const bool checking = s_CheckSkips;
    bool squaresToCome = true;
    for (size_t pass = 0; pass < std::size(kPasses); ++pass) {
        const ItemType kind = kPasses[pass];
        const bool square = kind == ItemType::Butterfly;
        const bool last = pass + 1 == std::size(kPasses);
        // In checking mode every marked cell is visited, and one passed over is looked at again.
        for (size_t i = 0; i < (checking ? m_Marked.size() : m_Candidates.size());) {
            const size_t k = checking ? i : m_Candidates[i];
            ++i;
            Board* c = m_Marked[k];
            Shapes& found = m_Shapes[k];
            if (checking) CheckPassedOver(c, found, versus, squaresToCome);
            if (!found.candidate) continue;
            const bool may = square ? MayMake(kind, found.sq.size(), 0) : MayMake(kind, found.x.size(), found.y.size());
            if (!may && !versus) continue;
            if (square) {
                list_x = found.sq;
                list_y.clear();
            } else {
                list_x = found.x;
                list_y = found.y;
            }
            if (checking) CheckShapes(c, square);
            if (!SpecailItemCondition(c, kind, list_x, list_y)) continue;
            taken = true;
            IsJamBoard = std::any_of(list_x.begin(), list_x.end(), [](Board* b) { return b->m_IsJamBoard; });
            for (Board* b : list_x) {
                b->m_MatchingCheck = false;
                b->m_isMatchBrust = true;
            }
            // A match that touches jam spreads it over the whole match.
            if (IsJamBoard)
                for (Board* b : list_x)
                    if (!b->m_IsJamBoard) b->JamPanelCreate(0, false, false, false, false);
            MatchBrust = true;
            if (auto* pvp = PlayingPVPManager())
                for (Board* b : list_x) pvp->SendItemBurst(b, 0);
            // A match taken changes what every marked cell may make: those still to be visited
            // are looked at again, and this pass goes on after the cell that took it.
            look(last ? k + 1 : 0, squaresToCome);
            if (!checking)
                i = static_cast<size_t>(std::upper_bound(m_Candidates.begin(), m_Candidates.end(), k) -
                                        m_Candidates.begin());
        }
        if (checking) CheckNoNewMarks(boards);
        if (square) squaresToCome = false;
    }
    // Only the cells marked at the start can still be marked, and only a match taken here
    // marks a cell to burst (the burst pass clears every mark it sets).
    for (Board* b : m_Marked) b->m_MatchingCheck = false;
    if (s_CheckSkips) CheckNoBurstMarks(boards, taken);
    // The marked cells burst in cell order, whatever order their matches were found in.
    if (taken) MatchMgr->MatchBrust(boards);
}

void MatchingStep::CheckNoBurstMarks(const std::vector<Board*>& boards, bool taken) {
    for (Board* b : boards)
        if (b->m_MatchingCheck || (!taken && b->m_isMatchBrust)) {
            ++s_SkipFaults;
            engine::LogError("The match search left " + std::to_string(b->X()) + ":" + std::to_string(b->Y()) +
                             " marked");
        }
}

void MatchingStep::CheckPassedOver(Board* c, const Shapes& found, bool versus, bool squares) {
    bool candidate = false;
    if (MayStartMatch(c)) {
        std::vector<Board*> x, y, sq;
        c->FindMatchesHorizontal(x);
        c->FindMatchesVertical(y);
        if (squares) c->FindMatchesSquare(sq);
        candidate = versus || MayMakeAny(x, y, sq);
    }
    if (candidate == found.candidate) return;
    ++s_SkipFaults;
    engine::LogError("Whether " + std::to_string(c->X()) + ":" + std::to_string(c->Y()) +
                     " may make a match was kept out of date");
}

void MatchingStep::CheckShapes(Board* c, bool square) {
    std::vector<Board*> x, y;
    if (square) {
        c->FindMatchesSquare(x);
    } else {
        c->FindMatchesHorizontal(x);
        c->FindMatchesVertical(y);
    }
    if (x == list_x && y == list_y) return;
    ++s_SkipFaults;
    engine::LogError("The match shapes kept for " + std::to_string(c->X()) + ":" + std::to_string(c->Y()) +
                     " are out of date");
}

void MatchingStep::CheckNoNewMarks(const std::vector<Board*>& boards) {
    for (Board* b : boards)
        if (b->m_MatchingCheck && std::find(m_Marked.begin(), m_Marked.end(), b) == m_Marked.end()) {
            ++s_SkipFaults;
            engine::LogError("The match search marked " + std::to_string(b->X()) + ":" + std::to_string(b->Y()) +
                             " to be checked");
        }
}

bool MatchingStep::SpecailItemCondition(Board* bd, ItemType type, std::vector<Board*>& lx, std::vector<Board*>& ly) {
    const size_t h = lx.size(), v = ly.size();
    bool ok = MayMake(type, h, v);
    const char* sound = nullptr;
    ItemType made = type;
    switch (type) {
    case ItemType::Rainbow: sound = "5m"; break;
    case ItemType::Bomb:
        if (ok) {
            var = 0;
            for (Board* b : lx) var |= b->X() < bd->X() ? 1 : 2;
            for (Board* b : ly) var |= b->Y() < bd->Y() ? 8 : 4;
            ok = var == 5 || var == 6 || var == 9 || var == 10;
        }
        sound = "6m";
        break;
    case ItemType::Line_C: sound = "6m"; break;
    case ItemType::Line_Y:
        made = ItemType::Line_X;
        sound = "4m";
        break;
    case ItemType::Line_X:
        made = ItemType::Line_Y;
        sound = "4m";
        break;
    case ItemType::Butterfly: sound = "4m"; break;
    default: break;
    }
    Board* receiver = bd;
    if (ok) {
        if (type == ItemType::Butterfly) {
            lx.push_back(bd);
        } else {
            lx.push_back(bd);
            lx.insert(lx.end(), ly.begin(), ly.end());
        }
        if (type == ItemType::Normal) {
            specialEffect(nullptr, lx, nullptr);
            bd->m_NextItemType = ItemType::None;
        } else {
            specialEffect(bd, lx, sound);
            receiver = nullptr;
            if (bd->IsItemBrust() && !bd->IsItemHaveNextItem()) {
                receiver = bd;
            } else {
                for (Board* b : lx)
                    if (b->IsItemBrust()) {
                        receiver = b;
                        break;
                    }
            }
            if (receiver) receiver->m_NextItemType = made;
        }
    }
    if (auto* pvp = PlayingPVPManager()) {
        Board* r = receiver ? receiver : bd;
        if (r->m_NextItemType != ItemType::None) pvp->SendItemMaked(r);
    }
    return ok;
}

// The real piece leaves quietly without its effect and score while a copy of it, put into
// `seq`, grows, then flies to `target` shrinking to its end scale.
Item* MatchingStep::FlyingCopy(Board* b, engine::SequenceHandle& seq, engine::Vec3 target, Flight flight, Item* real) {
    real->m_BrustSound = false;
    real->ItemDestoryTime = 0.5f;
    real->m_BrustEffect = false;
    real->m_BrustScore = false;
    Item* copy = b->CreateItem(real->m_ItemType, real->m_Color);
    if (!copy) return nullptr;
    copy->transform().SetPosition(b->GetBoardPos() + engine::Vec3(0, 0, -1));
    seq.Insert(0, engine::DOScale(copy->transform(), 1.5f, 0.1f).SetEase(engine::Ease::Linear));
    seq.Insert(0.15f, engine::DOMove(copy->transform(), target, flight.moveTime).SetEase(engine::Ease::Linear));
    seq.Insert(0.15f, engine::DOScale(copy->transform(), flight.endScale, flight.scaleTime).SetEase(engine::Ease::Linear));
    if (EffectManager::Instance()) EffectManager::Instance()->BlockEffect(copy->transform().position());
    return copy;
}

// The gather of a special shape: copies of the pieces fly into the receiving cell while the
// real pieces burst in place.
void MatchingStep::specialEffect(Board* bd, const std::vector<Board*>& list_b, const char* sound) {
    // The first jelly monster of the match decides: a hungry one eats the match.
    JellyMon* monster = nullptr;
    for (Board* b : list_b)
        if ((monster = dynamic_cast<JellyMon*>(b->m_Item.Get()))) break;
    m_JellyMon = monster;
    m_IsJellyMon = monster && !monster->m_IsFull();
    if (m_IsJellyMon) {
        Eat(*monster, list_b);
        return;
    }
    if (!bd || !bd->m_Item) return;
    const engine::Vec3 target = bd->m_Item->transform().position() + engine::Vec3(0, 0, -1);
    engine::SequenceHandle seq = engine::Tweens::Sequence();
    std::vector<engine::Ref<Item>> copies;
    for (Board* b : list_b) {
        Item* real = b->m_Item.Get();
        if (!real || !b->IsNowItemDrop()) continue;
        if (real->m_ItemType != ItemType::Normal && real->m_ItemType != ItemType::JellyBear &&
            real->m_ItemType != ItemType::Chameleon)
            continue;
        if (Item* copy = FlyingCopy(b, seq, target, {0.15f, 1.0f, 0.05f}, real)) copies.emplace_back(copy);
    }
    const engine::Vec3 at = bd->GetBoardPos();
    std::string clip = sound ? sound : "";
    seq.AppendInterval(0.1f);
    seq.AppendCallback([clip, at] {
        if (!clip.empty()) SoundManager::Instance()->PlayEffect(clip, false, 1);
        if (EffectManager::Instance()) EffectManager::Instance()->ItemChangeEffect(at);
    });
    seq.AppendInterval(0.1f);
    seq.OnComplete([copies] {
        for (const auto& c : copies)
            if (Item* it = c.Get()) it->Destroy();
    });
}

// A hungry jelly monster in the match eats the other pieces: copies fly into it while the
// real pieces leave without their effect and score.
void MatchingStep::Eat(JellyMon& monster, const std::vector<Board*>& list_b) {
    monster.Animation_Eat();
    const engine::Vec3 target = monster.transform().position();
    engine::SequenceHandle seq = engine::Tweens::Sequence();
    std::vector<engine::Ref<Item>> copies;
    for (Board* b : list_b) {
        Item* real = b->m_Item.Get();
        if (!real || !b->IsNowItemDrop() || dynamic_cast<JellyMon*>(real)) continue;
        monster.EatCount();
        if (Item* copy = FlyingCopy(b, seq, target, {0.25f, 0.5f, 0.2f}, real)) copies.emplace_back(copy);
    }
    seq.AppendInterval(0.15f);
    seq.OnComplete([copies] {
        for (const auto& c : copies)
            if (Item* it = c.Get()) it->Destroy();
    });
}
