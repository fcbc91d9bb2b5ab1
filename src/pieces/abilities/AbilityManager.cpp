/*
 * Runs the special-piece effects of the match board as coroutines: straight and diagonal shots,
 * ring explosions, colour strikes, butterfly flights and the swap combinations built from them.
 * Most public methods only start a routine, which shows its look, waits out the animation, then
 * hits cells through Board::Brust and spreads jam if it began on jam. Combinations read their
 * cells from the shared Item::Swap_A and Item::Swap_B, so those must be set beforehand. Cells and
 * pieces can vanish during a wait, so what is needed afterwards is held as Ref and looked up
 * again. Completions passed in let the source cell go on.
 */
#include "pieces/abilities/AbilityManager.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "effects/EffectManager.h"
#include "effects/LineEffect.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "pieces/panels/CakePanel.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "board/ObjectPool.h"
#include "pieces/items/ButterFlyItem.h"
#include "pieces/items/GhostItem.h"
#include "pieces/items/Item.h"
#include "pieces/items/NormalItem.h"
#include "pieces/panels/Panel.h"
#include "pvp/PVPCheck.h"
#include "stages/MissionManager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace {
void Play(const char* clip) { SoundManager::Instance()->PlayEffect(clip, false, 1); }

// Looks and sounds must never keep an effect from reaching the cells it hits, nor a bomb
// from letting its cell go on.
template <class F>
void Safely(const char* what, F&& f) {
    try {
        // The body runs to its end before Safely returns, so lambdas may capture a coroutine's
        // locals by reference. Nothing in such a body can wait; waits belong between the calls.
        f();
    } catch (const std::exception& e) {
        engine::LogError(std::string(what) + ": " + e.what());
    } catch (...) {
        engine::LogError(std::string(what) + ": unknown error");
    }
}

// A shot stops on the cell it could not pass: a spiral piece or a tree.
bool StopsShot(const Board* b) {
    // The shot routines ask this after bursting the cell, so the stopping cell still takes its hit
    // and only the cells behind it are spared. The cell must not be null.
    const Item* it = b->m_Item.Get();
    if (it && it->m_ItemType == ItemType::Spiral) return true;
    return b->HasPanel(PanelType::S_Tree);
}
} // namespace

void AbilityManager::Start() {
    m_MatchMgr = MatchManager::Instance();
    m_EffectMgr = EffectManager::Instance();
}

// Uses the reference cached by Start while it still resolves, otherwise asks the singleton, for
// example before Start has run. Callers test the result for null before they use it.
MatchManager* AbilityManager::Mgr() const {
    if (MatchManager* m = m_MatchMgr.Get()) return m;
    return MatchManager::Instance();
}

EffectManager* AbilityManager::Fx() const {
    if (EffectManager* fx = m_EffectMgr.Get()) return fx;
    return EffectManager::Instance();
}

// ---- single special pieces ----------------------------------------------------------------

void AbilityManager::Ability_LineX(Board* board, ColorType color) { StartRoutine(Co_Ability_LineX(board, color)); }
void AbilityManager::Ability_LineY(Board* board, ColorType color) { StartRoutine(Co_Ability_LineY(board, color)); }
void AbilityManager::Ability_Cross(Board* board, ColorType color) { StartRoutine(Co_Ability_Cross(board, color)); }

void AbilityManager::Ability_Bomb(Board* board, Item* item, int range, Action complete) {
    StartRoutine(Co_Ability_Bomb(board, item, range, std::move(complete)));
}

void AbilityManager::StartShots(Board* board, std::initializer_list<SQR_DIR> dirs, ItemType type) {
    // The piece's own cell is already bursting; each shot starts at its neighbour.
    const bool jam = board->m_IsJamBoard;
    // At the board's edge the neighbour can be null, and Shot_Dir then ends at once. The -1
    // selects the default step time there. Each shot gets its own copy of the jam flag, so one
    // direction losing or gaining jam does not affect another.
    for (SQR_DIR dir : dirs) StartRoutine(Shot_Dir((*board)[dir], dir, jam, -1, type));
}

engine::Routine AbilityManager::Co_Ability_LineX(Board* board, ColorType color) {
    if (!board) co_return;
    Safely("LineX effect", [&] {
        if (EffectManager* fx = Fx())
            if (LineEffect* line = fx->GetLineEffect()) line->LineXEffect(board->GetBoardPos(), color);
        Play("line");
    });
    // The shots are routines of their own, so this one ends a frame later while they are still
    // running along the row. Waiting for this routine is therefore not waiting for the line to
    // finish.
    StartShots(board, {SQR_DIR::LEFT, SQR_DIR::RIGHT}, ItemType::Line_X);
    co_await engine::NextFrame{};
}

engine::Routine AbilityManager::Co_Ability_LineY(Board* board, ColorType color) {
    if (!board) co_return;
    Safely("LineY effect", [&] {
        if (EffectManager* fx = Fx())
            if (LineEffect* line = fx->GetLineEffect()) line->LineYEffect(board->GetBoardPos(), color);
        Play("line");
    });
    StartShots(board, {SQR_DIR::TOP, SQR_DIR::BOTTOM}, ItemType::Line_Y);
    co_await engine::NextFrame{};
}

engine::Routine AbilityManager::Co_Ability_Cross(Board* board, ColorType color) {
    if (!board) co_return;
    Safely("Cross effect", [&] {
        if (EffectManager* fx = Fx())
            if (LineEffect* line = fx->GetLineEffect()) line->LineCEffect(board->GetBoardPos(), color, false);
        Play("line");
    });
    // The same pattern as the straight lines, but with four shots that leave through the diagonal
    // neighbours.
    StartShots(board, {SQR_DIR::TOPLEFT, SQR_DIR::TOPRIGHT, SQR_DIR::BOTTOMLEFT, SQR_DIR::BOTTOMRIGHT},
               ItemType::Line_C);
    co_await engine::NextFrame{};
}

// Timeline: the sign shows at 0 s, the blast effect at 0.3 s, and at 0.6 s come the completion,
// the shake, the sound and the first ring. The colour is read before the first wait because the
// piece may be gone when the blast effect needs it.
engine::Routine AbilityManager::Co_Ability_Bomb(Board* board, Item* item, int range, Action complete) {
    engine::Ref<Board> cell(board);
    engine::Ref<Item> bomb(item);
    const ColorType color = item ? item->m_Color : ColorType::None;
    Safely("Bomb sign", [&] {
        if (EffectManager* fx = Fx(); fx && item) fx->SignEffect(item->m_SpriteRender.Get(), 1, 0.5f);
    });
    co_await engine::WaitSeconds(0.3f);
    Safely("Bomb effect", [&] {
        if (EffectManager* fx = Fx(); fx && cell) fx->BombEffect(cell->GetBoardPos(), color);
    });
    co_await engine::WaitSeconds(0.3f);
    // From here on the bomb's own cell finishes its burst; a failing completion must not
    // keep the rings from going off.
    if (complete) Safely("Bomb complete", complete);
    else engine::LogError("Ability_Bomb without a completion");
    StartRoutine(Co_Shake(0.05f));
    Safely("Bomb sound", [] { Play("bomb"); });
    // If the cell vanished during the waits, this passes null and the ring routine ends without
    // hitting anything; the completion has been called by then all the same.
    co_await Co_BrustRings(cell.Get(), range, SerialBrustDelay, ItemType::Bomb);
}

engine::Routine AbilityManager::Co_BrustRings(Board* centre, int range, float interval, ItemType type) {
    if (!centre) co_return;
    std::vector<std::vector<engine::Ref<Board>>> rings;
    for (int r = 1; r <= range; ++r) {
        std::vector<engine::Ref<Board>> ring;
        for (Board* b : centre->GetBoardAround(r, true)) ring.emplace_back(b);
        rings.push_back(std::move(ring));
    }
    // A bomb on jam spreads it over every cell it bursts.
    const bool jam = centre->m_IsJamBoard;
    for (const auto& ring : rings) {
        for (const auto& ref : ring)
            if (Board* b = ref.Get()) {
                b->Brust(true, 0, true, false, type);
                if (jam) b->JamPanelCreate(0, false, false, false, false);
            }
        co_await engine::WaitSeconds(interval);
    }
}

// ---- swap combinations ---------------------------------------------------------------------

namespace {
// Clears the board's running-effect mark however the effect's routine ends: a
// stopped effect must not leave the matching step frozen.
struct SpecialEffectMark {
    // Kept as a Ref because the manager may be destroyed while an effect is still waiting; the
    // destructor then has nothing to clear.
    engine::Ref<MatchManager> mgr;
    explicit SpecialEffectMark(MatchManager* m) : mgr(m) {
        if (m) m->SpecialEffect = true;
    }
    ~SpecialEffectMark() {
        if (MatchManager* m = mgr.Get()) m->SpecialEffect = false;
    }
    // Copying is forbidden because the copy's destructor would clear the mark while the effect
    // that set it is still running.
    SpecialEffectMark(const SpecialEffectMark&) = delete;
    SpecialEffectMark& operator=(const SpecialEffectMark&) = delete;
};
} // namespace


// The order of the pair matters: the stronger piece has to be the host. Bomb with Line_X gives
// true, while Line_X with Bomb gives false, so a caller that does not know the order has to ask
// both ways. Butterfly counts among the line partners, which is why a line, a cross or a bomb can
// host it, while a butterfly hosts only another butterfly.
bool AbilityManager::CombinationBuilt(ItemType host, ItemType partner) {
    const bool line = partner == ItemType::Line_X || partner == ItemType::Line_Y || partner == ItemType::Butterfly;
    switch (host) {
    case ItemType::Line_X:
    case ItemType::Line_Y: return line;
    case ItemType::Line_C: return line || partner == ItemType::Line_C;
    case ItemType::Bomb: return line || partner == ItemType::Line_C || partner == ItemType::Bomb;
    case ItemType::Butterfly: return partner == ItemType::Butterfly;
    default: return false;
    }
}

void AbilityManager::Ability_LineLine() { StartRoutine(Co_Ability_LineLine()); }
void AbilityManager::Ability_CrossLine() { StartRoutine(Co_Ability_CrossLine()); }

namespace {
// Finds the cell through the piece, so it gives the piece's present cell rather than the one it
// had when the swap was recorded. Null when the slot is empty or its piece is gone.
Board* SwapCell(const engine::Ref<Item>& piece) {
    Item* it = piece.Get();
    return it ? it->board() : nullptr;
}

// The other cell of the swap, seen from `own`.
Board* OtherSwapCell(const Board* own) {
    // If own is A's cell the answer is B's cell; for any other own, null included, it is A's cell.
    Board* a = SwapCell(Item::Swap_A);
    return a == own ? SwapCell(Item::Swap_B) : a;
}

ColorType ColorOf(const Board* b) {
    const Item* it = b ? b->m_Item.Get() : nullptr;
    return it ? it->m_Color : ColorType::None;
}

// Brings a piece `towards` units nearer the viewer and grows it to `scale` over `time`.
void Enlarge(Item* it, float towards, float scale, float time) {
    if (!it) return;
    // Running tweens on the piece are ended first, so an older scale or move cannot fight with the
    // new one.
    engine::Tweens::Kill(&it->transform());
    engine::Vec3 p = it->transform().position();
    p.z -= towards;
    it->transform().SetPosition(p);
    engine::DOScale(it->transform(), scale, time);
}
} // namespace

// Bursts both swapped cells, then fires a row and a column through B's cell, so the crossing point
// is where the second piece stands. The colour is read after the bursts and falls back to None if
// the cell no longer holds a piece.
engine::Routine AbilityManager::Co_Ability_LineLine() {
    Board* a = SwapCell(Item::Swap_A);
    Board* b = SwapCell(Item::Swap_B);
    if (a) a->CombineBrust(ItemType::None);
    if (b) b->CombineBrust(ItemType::None);
    if (b) {
        const Item* it = b->m_Item.Get();
        const ColorType color = it ? it->m_Color : ColorType::None;
        StartRoutine(Co_Ability_LineX(b, color));
        StartRoutine(Co_Ability_LineY(b, color));
    }
    co_await engine::NextFrame{};
}

// Works like the line pair with the diagonal cross added, so eight shots leave B's cell, one
// towards each neighbour.
engine::Routine AbilityManager::Co_Ability_CrossLine() {
    Board* a = SwapCell(Item::Swap_A);
    Board* b = SwapCell(Item::Swap_B);
    if (a) a->CombineBrust(ItemType::None);
    if (b) b->CombineBrust(ItemType::None);
    if (b) {
        const Item* it = b->m_Item.Get();
        const ColorType color = it ? it->m_Color : ColorType::None;
        StartRoutine(Co_Ability_LineX(b, color));
        StartRoutine(Co_Ability_LineY(b, color));
        StartRoutine(Co_Ability_Cross(b, color));
    }
    co_await engine::NextFrame{};
}

void AbilityManager::Ability_BombLine(ColorType color, Action complete) {
    StartRoutine(Co_Ability_BombLine(color, std::move(complete)));
}
void AbilityManager::Ability_BombCross(ColorType color, Action complete) {
    StartRoutine(Co_Ability_BombCross(color, std::move(complete)));
}
void AbilityManager::Ability_BombBomb(Board* board, int range, Action complete) {
    StartRoutine(Co_Ability_BombBomb(board, range, std::move(complete)));
}

// Not a coroutine itself: it hands back the routine of Co_BombShots with its own table. The table
// sends three shots out of each side neighbour. For example, the cell above the centre fires left,
// up and right; together they sweep three rows and three columns. The 0.1 s taken off the lead is
// the wait Co_BombShots makes first, so the bursts come kBombLineLead after the start.
engine::Routine AbilityManager::Co_Ability_BombLine(ColorType, Action complete) {
    using D = SQR_DIR;
    return Co_BombShots(false, kBombLineLead - 0.1f, 0.4f,
                        {{D::TOP, D::LEFT}, {D::TOP, D::TOP}, {D::TOP, D::RIGHT},
                         {D::BOTTOM, D::LEFT}, {D::BOTTOM, D::BOTTOM}, {D::BOTTOM, D::RIGHT},
                         {D::RIGHT, D::TOP}, {D::RIGHT, D::RIGHT}, {D::RIGHT, D::BOTTOM},
                         {D::LEFT, D::TOP}, {D::LEFT, D::LEFT}, {D::LEFT, D::BOTTOM}},
                        std::move(complete));
}

// Each diagonal neighbour fires on along its diagonal and along the two straight directions
// leading away from the centre: the top-left cell fires up, left and up-left. The lead is split
// the same way as for the line table.
engine::Routine AbilityManager::Co_Ability_BombCross(ColorType, Action complete) {
    using D = SQR_DIR;
    return Co_BombShots(true, kBombCrossLead - 0.1f, 0.3f,
                        {{D::TOPLEFT, D::TOP}, {D::TOPLEFT, D::LEFT}, {D::TOPLEFT, D::TOPLEFT},
                         {D::BOTTOMRIGHT, D::BOTTOM}, {D::BOTTOMRIGHT, D::RIGHT}, {D::BOTTOMRIGHT, D::BOTTOMRIGHT},
                         {D::TOPRIGHT, D::TOP}, {D::TOPRIGHT, D::RIGHT}, {D::TOPRIGHT, D::TOPRIGHT},
                         {D::BOTTOMLEFT, D::BOTTOM}, {D::BOTTOMLEFT, D::LEFT}, {D::BOTTOMLEFT, D::BOTTOMLEFT}},
                        std::move(complete));
}

// Common course of the bomb-line and bomb-cross swaps. It shows the look after 0.1 s, waits out
// the rest of the lead, bursts both swapped cells, calls the completion and only then launches the
// shots around B's cell. The shot table and the completion are taken by value because they must
// live as long as the routine does.
engine::Routine AbilityManager::Co_BombShots(bool cross, float leadIn, float hold, std::vector<BigShot> shots,
                                             Action complete) {
    const SpecialEffectMark mark(Mgr());
    // Both cells are fixed here, before the first wait, because the swap slots are shared and may
    // name other pieces by the time the bursts are due.
    engine::Ref<Board> a(SwapCell(Item::Swap_A));
    engine::Ref<Board> b(SwapCell(Item::Swap_B));
    co_await engine::WaitSeconds(0.1f);
    Safely("Bomb combination look", [&] {
        Play("bigshot");
        if (EffectManager* fx = Fx(); fx && b)
            if (LineEffect* line = fx->GetLineEffect()) line->CombineBrust_Sprite(b->GetBoardPos(), cross);
    });
    co_await engine::WaitSeconds(leadIn);
    if (Board* cell = a.Get()) cell->CombineBrust(ItemType::None);
    if (Board* cell = b.Get()) cell->CombineBrust(ItemType::None);
    if (complete) Safely("Bomb combination complete", complete);
    else engine::LogError("bomb combination without a completion");
    if (Board* centre = b.Get()) {
        const bool jam = centre->m_IsJamBoard;
        for (const BigShot& s : shots) StartRoutine(BigShot_Dir((*centre)[s.from], s.dir, jam, ItemType::None));
    }
    // The shots run on their own; this wait only keeps the running-effect mark set for a while
    // after they are launched.
    co_await engine::WaitSeconds(hold);
}

// The board argument is not used: the centre is B's cell and the piece that grows is A's. After
// one frame the piece is enlarged, the sign follows at 0.3 s, the big blast effect at 0.6 s, and
// at 0.9 s B's cell bursts, the completion runs and the rings start, 0.1 s apart.
engine::Routine AbilityManager::Co_Ability_BombBomb(Board*, int range, Action complete) {
    engine::Ref<Board> b(SwapCell(Item::Swap_B));
    engine::Ref<Item> host = Item::Swap_A;
    Safely("BombBomb look", [] { Play("rainbow_rainbow"); });
    co_await engine::NextFrame{};
    Enlarge(host.Get(), 1, 2.5f, 0.3f);
    co_await engine::WaitSeconds(0.3f);
    Safely("BombBomb sign", [&] {
        if (EffectManager* fx = Fx(); fx && host) fx->SignEffect(host->m_SpriteRender.Get(), 1, 0.5f);
    });
    co_await engine::WaitSeconds(0.3f);
    Safely("BombBomb effect", [&] {
        if (EffectManager* fx = Fx(); fx && b) fx->BombBigEffect(b->GetBoardPos());
    });
    co_await engine::WaitSeconds(0.3f);
    Safely("BombBomb sound", [] { Play("bomb"); });
    // Only B's cell is burst here; A's cell is not touched directly by this routine before the
    // rings go out.
    if (Board* cell = b.Get()) cell->CombineBrust(ItemType::None);
    if (complete) Safely("BombBomb complete", complete);
    else engine::LogError("Ability_BombBomb without a completion");
    co_await Co_BrustRings(b.Get(), range, 0.1f, ItemType::None);
}

// One wide-shot lane: bursts the cells from the given one onwards until the board ends, a cell
// stops it or a cell is gone. The result of the jam call becomes the flag for the next cell, so
// jam picked up or lost on the way applies from there on.
engine::Routine AbilityManager::BigShot_Dir(Board* board, SQR_DIR dir, bool jam, ItemType type) {
    if (!board) co_return;
    const int d = static_cast<int>(dir);
    // Directions outside 1..8 are no neighbour direction and end the shot before any cell is hit.
    if (d < 1 || d > 8) co_return;
    const bool straight = dir == SQR_DIR::TOP || dir == SQR_DIR::BOTTOM || dir == SQR_DIR::LEFT || dir == SQR_DIR::RIGHT;
    std::vector<engine::Ref<Board>> line;
    for (Board* b : board->GetBoardDir(dir, 0)) line.emplace_back(b);
    for (size_t i = 0; i < line.size(); ++i) {
        Board* b = line[i].Get();
        if (!b) co_return;
        b->Brust(true, 0, true, false, type);
        jam = b->JamPanelCreateCountinue(jam);
        if (StopsShot(b)) co_return;
        // Only the first step has its own time, 0.04 s on a straight lane and 0.056 s on a
        // diagonal one; from the second cell on the step is SerialBrustDelay.
        co_await engine::WaitSeconds(i > 0 ? SerialBrustDelay : (straight ? 0.04f : 0.056f));
    }
}

// ---- rainbow -----------------------------------------------------------------------------------

void AbilityManager::Ability_Rainbow(Board* board, Action complete) {
    ColorType color = ColorType::None;
    // The check for an empty list protects the index below, since a range of 0..0 has no valid
    // entry. Without a colour to pick, or without a manager, the strike goes out with None.
    if (MatchManager* m = Mgr(); m && !m->m_AppearColor.empty())
        color = m->m_AppearColor[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m->m_AppearColor.size())))];
    StartRoutine(Co_Ability_RainBowColorBrust(board, color, std::move(complete)));
}

// The colour comes from the piece the rainbow was swapped with. It is read here, before the
// routine and its lead time, while that piece is still in its cell.
void AbilityManager::Ability_RainbowNormal(Board* board, Action complete) {
    StartRoutine(Co_Ability_RainBowColorBrust(board, ColorOf(OtherSwapCell(board)), std::move(complete)));
}

// Lead-in of a rainbow burst: the piece grows towards the viewer for kRainbowLead, then
// Co_ColorStrike does the hitting. Piece and jam state are taken before the wait, because the cell
// may have changed by the time the strike begins.
engine::Routine AbilityManager::Co_Ability_RainBowColorBrust(Board* board, ColorType color, Action complete) {
    engine::Ref<Item> rainbow(board ? board->m_Item.Get() : nullptr);
    const bool jam = board && board->m_IsJamBoard;
    Safely("Rainbow look", [&] {
        Enlarge(rainbow.Get(), 2, 2.5f, 0.4f);
        Play("line_ready");
    });
    co_await engine::WaitSeconds(kRainbowLead);
    co_await Co_ColorStrike(rainbow, color, jam, std::move(complete));
}

// Strikes every cell whose piece has the given colour. From the start of the strike: bursts are
// ordered and bolts shown at 0 s, circles appear at 0.5 s, the source shrinks from 1.0 s to 1.3 s,
// and then the crash effect and the completion follow. The completion comes last, so the source's
// cell is held for the whole strike.
engine::Routine AbilityManager::Co_ColorStrike(engine::Ref<Item> source, ColorType color, bool jam, Action complete) {
    MatchManager* m = Mgr();
    std::vector<engine::Ref<Board>> cells;
    // A copy of the cell list, so changes to the manager's list during the waits cannot upset the
    // loops below.
    if (m) cells = m->m_ListBoard;
    // Looks the piece up afresh on each call and returns null for a lost cell, an empty one or
    // another colour. Both passes rely on this, since half a second lies between them.
    auto ofColor = [&](const engine::Ref<Board>& ref) -> Item* {
        Board* b = ref.Get();
        Item* it = b ? b->m_Item.Get() : nullptr;
        return it && it->m_Color == color ? it : nullptr;
    };
    Safely("Rainbow sound", [] { Play("lightning"); });
    for (const auto& ref : cells) {
        Item* it = ofColor(ref);
        // Cells already bursting are left out so that they are not hit twice.
        if (!it || ref->m_ItemBrusting) continue;
        // The burst is ordered now but delayed by kThunderDelay, which leaves the piece in place
        // for the bolt to reach it.
        ref->Brust(false, kThunderDelay, true, false, ItemType::None);
        Safely("Rainbow bolt", [&] {
            if (EffectManager* fx = Fx(); fx && source) fx->RainbowEffect(&source->transform(), it, 0.5f);
        });
        if (jam) ref->JamPanelCreate(0.5f, false, false, false, false);
    }
    co_await engine::WaitSeconds(0.5f);
    // The board is looked at again: a piece struck by another effect meanwhile is ringed too.
    std::vector<engine::Vec3> ringed;
    for (const auto& ref : cells)
        if (ofColor(ref)) {
            // Positions are stored as plain values because the crash effect needs them 0.8 s
            // later, when the pieces themselves may be gone.
            ringed.push_back(ref->GetBoardPos());
            Safely("Rainbow circle", [&] {
                if (EffectManager* fx = Fx()) fx->RainbowCircle(ringed.back());
            });
        }
    co_await engine::WaitSeconds(0.5f);
    if (Item* it = source.Get()) engine::DOScale(it->transform(), 0.0f, 0.3f);
    co_await engine::WaitSeconds(0.3f);
    Safely("Rainbow crash", [&] {
        Play("ice_crush");
        if (EffectManager* fx = Fx())
            for (const engine::Vec3& p : ringed) fx->RainbowCrash(p);
    });
    if (complete) Safely("Rainbow complete", complete);
    else engine::LogError("rainbow colour burst without a completion");
}

// Line_X stands for lines of both directions here; the routine picks one for each piece at random.
void AbilityManager::Ability_RainbowLine(Board* board) {
    StartRoutine(Co_Ability_RainBowChangeItem(board, ItemType::Line_X, 0));
}
void AbilityManager::Ability_RainbowCross(Board* board) {
    StartRoutine(Co_Ability_RainBowChangeItem(board, ItemType::Line_C, 0));
}
void AbilityManager::Ability_RainbowBomb(Board* board) {
    StartRoutine(Co_Ability_RainBowChangeItem(board, ItemType::Bomb, 0));
}

void AbilityManager::Ability_RainbowButterfly(Board* board) {
    StartRoutine(Co_Ability_RainBowChangeItem(board, ItemType::Butterfly, 0));
}

// Turns the pieces of the partner's colour into the wanted special type one after another, lets
// them pulse together, then bursts them in the order they were made. The colour and the jam state
// are read before the loop because the changes and waits can alter the swapped cells. The mark is
// set only once a manager is known, as without one there is no cell list to work on.
engine::Routine AbilityManager::Co_Ability_RainBowChangeItem(Board* board, ItemType type, float) {
    engine::Ref<MatchManager> mgr(Mgr());
    if (!mgr) co_return;
    const SpecialEffectMark mark(mgr.Get());
    const ColorType color = ColorOf(OtherSwapCell(board));
    const bool jam = SwapCell(Item::Swap_B) && SwapCell(Item::Swap_B)->m_IsJamBoard;
    const std::vector<engine::Ref<Board>> cells = mgr->m_ListBoard;
    std::vector<engine::Ref<Item>> changed;
    for (const auto& ref : cells) {
        // Resolved again on every round: the loop waits after each change, so later cells may have
        // been emptied or have started bursting by now.
        Board* b = ref.Get();
        Item* it = b ? b->m_Item.Get() : nullptr;
        if (!it || b->m_ItemBrusting || it->m_Color != color) continue;
        const bool plain = it->m_ItemType == ItemType::Normal;
        // Pieces that already are of the wanted type join in, and for lines either direction
        // counts. Other special pieces of the same colour are left as they are.
        const bool same = it->m_ItemType == type || (type == ItemType::Line_X && it->m_ItemType == ItemType::Line_Y);
        if (!plain && !same) continue;
        Safely("Rainbow change sound", [] { Play("tm"); });
        ItemType made = type;
        if (type == ItemType::Line_X) made = engine::Random::Range(0, 2) == 0 ? ItemType::Line_Y : ItemType::Line_X;
        // Only pieces that were really made are remembered, so a failed creation simply has no
        // part in the pulse and the bursts.
        if (Item* fresh = b->GenItem(made, color, 0, false, false, false)) changed.emplace_back(fresh);
        Safely("Rainbow change effect", [&] {
            if (EffectManager* fx = Fx()) fx->ItemChangeEffect(b->GetBoardPos());
        });
        // A change that starts on jam lays jam on every changed cell.
        if (jam) b->JamPanelCreate(0, false, false, false, false);
        // Sits after the skips, so only changed cells cost time: ten changes take ten steps,
        // however many cells lie between them.
        co_await engine::WaitSeconds(kChangeStep);
    }
    // Two loops of 0.4 s make 0.8 s, but the wait below is 0.6 s. The Kill before each burst
    // therefore ends a pulse that is still on its way back.
    for (const auto& ref : changed)
        if (Item* it = ref.Get()) engine::DOScale(it->transform(), 1.3f, 0.4f).SetLoops(2, engine::LoopType::Yoyo);
    co_await engine::WaitSeconds(0.6f);
    for (size_t k = 0; k < changed.size(); ++k) {
        Item* it = changed[k].Get();
        Board* b = it ? it->board() : nullptr;
        if (!b) continue;
        engine::Tweens::Kill(&it->transform());
        // The delay grows with the place in the list: the first bursts at once, the fourth after
        // three steps. A piece lost meanwhile leaves its gap, so the others keep their times.
        b->Brust(false, kChangedBrustStep * static_cast<float>(k), true, false, ItemType::None);
    }
}

void AbilityManager::Ability_RainbowRainbow(Board* board, Action complete) {
    StartRoutine(Co_Ability_RainbowRainbow(board, std::move(complete)));
}

// Two rainbows clear the board. A's piece grows at 0 s, the sign shows at 0.3 s, the big blast
// kRainbowLead + 0.3 s after that and the double-rainbow effect another 0.3 s later;
// Co_ClearFromPair then does the clearing. All cells and the piece are looked up before the first
// wait, since the swap slots can change during it.
engine::Routine AbilityManager::Co_Ability_RainbowRainbow(Board* board, Action complete) {
    const SpecialEffectMark mark(Mgr());
    engine::Ref<Board> r1(board);
    engine::Ref<Board> r2(OtherSwapCell(board));
    engine::Ref<Board> centre(SwapCell(Item::Swap_B));
    engine::Ref<Item> host = Item::Swap_A;
    Safely("RainbowRainbow look", [&] {
        Play("rainbow_rainbow");
        Enlarge(host.Get(), 1, 2.5f, 0.3f);
    });
    co_await engine::WaitSeconds(0.3f);
    Safely("RainbowRainbow sign", [&] {
        if (EffectManager* fx = Fx(); fx && host) fx->SignEffect(host->m_SpriteRender.Get(), 1, 0.5f);
    });
    co_await engine::WaitSeconds(kRainbowLead + 0.3f);
    Safely("RainbowRainbow effect", [&] {
        if (EffectManager* fx = Fx(); fx && r2) fx->BombBigEffect(r2->GetBoardPos());
    });
    co_await engine::WaitSeconds(0.3f);
    Safely("RainbowRainbow effect", [&] {
        if (EffectManager* fx = Fx(); fx && r2) fx->RainbowX2Effect(r2->GetBoardPos());
    });
    co_await Co_ClearFromPair(r1, r2, centre, std::move(complete));
}

// Shared ending of the rainbow pair and the debug clear. Here the completion runs before the two
// cells burst, not after, and leaving it out is allowed without a log entry. The rings go out from
// B's cell, 0.1 s apart.
engine::Routine AbilityManager::Co_ClearFromPair(engine::Ref<Board> r1, engine::Ref<Board> r2, engine::Ref<Board> centre,
                                                 Action complete) {
    if (complete) Safely("board clear complete", complete);
    if (Board* b = r1.Get()) b->CombineBrust(ItemType::None);
    if (Board* b = r2.Get()) b->CombineBrust(ItemType::None);
    co_await Co_BrustRings(centre.Get(), kRingsToClearTheBoard, 0.1f, ItemType::None);
}

// ---- butterfly ---------------------------------------------------------------------------------

namespace {
bool PieceIs(const Board* b, ItemType type) {
    const Item* it = b->m_Item.Get();
    return it && it->m_ItemType == type;
}
bool Uncaged(const Board* b) { return !b->HasPanel(PanelType::Bottle_Cage); }
bool FreeCell(const Board* b) { return !b->m_ItemBrusting && !b->m_PanelBrusting; }
// A range test on the enum order: the six food types have to stay consecutive. A new type placed
// between them would count as food; the test for mission kinds below depends on its order in the
// same way.
bool IsFood(ItemType t) { return t >= ItemType::Misson_Food1 && t <= ItemType::Misson_Food6; }
bool IsFoodKind(MissionKind k) { return k >= MissionKind::StrawberryCake && k <= MissionKind::Hamburger; }
// Jam may spread onto a cell without panels, or one whose first panel still takes hits.
bool TakesJam(const Board* b) {
    if (b->m_ListPanel.empty()) return true;
    // Only the first panel decides; further panels on the cell are not asked.
    const Panel* p = b->m_ListPanel.front().Get();
    return p && p->PanelBrust && p->Defence > 0;
}
} // namespace

// Adds the cells that serve one mission goal to the list without clearing it, so a caller can pool
// several goals. Goals about pieces ask whether the piece can burst now; goals about panels ask
// that neither piece nor panel is bursting already. Kinds without a case add nothing.
void AbilityManager::GetMissionTargetBoards(MissionKind mskind, std::vector<Board*>& list) {
    MatchManager* m = Mgr();
    if (!m) return;
    const int kind = static_cast<int>(mskind);
    // The cake panels do not carry their parts yet: a cake cell stands for itself.
    for (const auto& ref : m->m_ListBoard) {
        Board* b = ref.Get();
        if (!b) continue;
        bool take = false;
        switch (mskind) {
        case MissionKind::Red:
        case MissionKind::Yellow:
        case MissionKind::Green:
        case MissionKind::Blue:
        case MissionKind::Purple:
        case MissionKind::Orange:
            // The colour goals are compared by number, so MissionKind and ColorType must give the
            // same colour the same value. The piece test stands before the colour test because it
            // also rules out an empty cell.
            take = b->IsNowItemBrust() && PieceIs(b, ItemType::Normal) &&
                   static_cast<int>(b->m_Item->m_Color) == kind && Uncaged(b);
            break;
        case MissionKind::Donut: take = b->IsNowItemBrust() && PieceIs(b, ItemType::Donut) && Uncaged(b); break;
        case MissionKind::Spiral: take = b->IsNowItemBrust() && PieceIs(b, ItemType::Spiral) && Uncaged(b); break;
        case MissionKind::Bread: take = FreeCell(b) && b->HasPanel(PanelType::Bread_Block) && Uncaged(b); break;
        case MissionKind::LollyCage: take = FreeCell(b) && b->HasPanel(PanelType::Lolly_Cage); break;
        case MissionKind::IceCage: take = FreeCell(b) && b->HasPanel(PanelType::Ice_Cage) && Uncaged(b); break;
        case MissionKind::Cracker: take = FreeCell(b) && b->HasPanel(PanelType::Cracker) && Uncaged(b); break;
        case MissionKind::Bottle: take = b->IsNowItemBrust() && PieceIs(b, ItemType::Key) && Uncaged(b); break;
        case MissionKind::S_Tree: take = FreeCell(b) && b->HasPanel(PanelType::S_Tree) && Uncaged(b); break;
        case MissionKind::TimeBomb: take = b->IsNowItemBrust() && PieceIs(b, ItemType::TimeBomb) && Uncaged(b); break;
        case MissionKind::Wafer:
            take = FreeCell(b) && b->HasPanel(PanelType::Wafer_floor) && b->IsNowPanelBrustDestroy() && Uncaged(b) &&
                   !b->HasPanel(PanelType::Ring);
            break;
        // The six food kinds share one rule that does not look at which food was asked for, so
        // passing any of them gives the same cells. Cells are added directly rather than through
        // take, and one reached from two food pieces is listed twice.
        case MissionKind::StrawberryCake:
        case MissionKind::ChocolatePiece:
        case MissionKind::MintCake:
        case MissionKind::Parfait:
        case MissionKind::WhiteCake:
        case MissionKind::Hamburger:
            // The cells that take their next piece from a food piece, so that the food can fall.
            if (b->IsItemExist() && IsFood(b->m_Item->m_ItemType) && !b->HasPanel(PanelType::Bottle_Cage) &&
                !b->HasPanel(PanelType::Lolly_Cage))
                for (Board* below : b->DropReference())
                    if (below && below->IsNowBoardBrust()) list.push_back(below);
            break;
        case MissionKind::Bear: take = b->IsNowItemBrust() && PieceIs(b, ItemType::JellyBear) && Uncaged(b); break;
        case MissionKind::IceCream: take = FreeCell(b) && Uncaged(b) && b->HasPanel(PanelType::IceCream_Block); break;
        // In a PVP game the panel condition is dropped, so a cell counts even if its first panel
        // would refuse jam; the other conditions still hold.
        case MissionKind::Jam:
            take = FreeCell(b) && !b->IsPanelNeverMission() && !b->HasPanel(PanelType::Jam) &&
                   (PlayingPVPManager() || TakesJam(b));
            break;
        case MissionKind::EnemyJam:
            take = FreeCell(b) && !b->IsPanelNeverMission() && !b->HasPanel(PanelType::EnemyJam) && TakesJam(b);
            break;
        // Needs both the stele and its hiding panel, so a cell where the hiding panel is already
        // gone is no longer a target.
        case MissionKind::Stele:
            take = FreeCell(b) && b->HasPanel(PanelType::Stele) && b->HasPanel(PanelType::Stele_Hide) && Uncaged(b) &&
                   !b->m_IsRingBoard;
            break;
        default: break;
        }
        if (take) list.push_back(b);
    }
}

// Chooses where a butterfly flies, in falling order of use: one preferred goal family, the
// remaining open goals, keys, cells whose panel would be destroyed, and last any piece that can
// burst. Each stage is tried only while the list is empty. Null means that no stage found a cell,
// and the flight is then not started.
Board* AbilityManager::GetFlyTargetBoard(bool isJam) {
    static const std::vector<MissionInfo> kNoGoals;
    const MissionManager* mm = MissionManager::Instance();
    const std::vector<MissionInfo>& goals = mm ? mm->List_MsInfo_PC : kNoGoals;
    auto has = [&](auto test) { return std::any_of(goals.begin(), goals.end(), test); };
    std::vector<Board*> list;
    // One goal family first, and only it.
    if (has([](const MissionInfo& g) { return g.kind == MissionKind::Stele; }))
        GetMissionTargetBoards(MissionKind::Stele, list);
    else if (has([](const MissionInfo& g) { return g.kind == MissionKind::Wafer && g.count > 0; }))
        GetMissionTargetBoards(MissionKind::Wafer, list);
    else if (isJam && has([](const MissionInfo& g) { return g.kind == MissionKind::Jam && g.count > 0; }))
        GetMissionTargetBoards(MissionKind::Jam, list);
    else if (has([](const MissionInfo& g) { return IsFoodKind(g.kind) && g.count > 0; }))
        GetMissionTargetBoards(MissionKind::StrawberryCake, list);
    // Reached when the preferred family is absent or has no cell right now. The four families are
    // left out here, so a jam goal is not served by a butterfly that did not start on jam.
    if (list.empty())
        for (const MissionInfo& g : goals)
            if (g.count > 0 && g.kind != MissionKind::Stele && g.kind != MissionKind::Wafer &&
                g.kind != MissionKind::Jam && !IsFoodKind(g.kind))
                GetMissionTargetBoards(g.kind, list);
    // With a Bottle goal listed, key cells were either searched for above or that goal has nothing
    // left to count, so they are not tried again.
    if (list.empty() && !has([](const MissionInfo& g) { return g.kind == MissionKind::Bottle; }))
        GetMissionTargetBoards(MissionKind::Bottle, list);
    MatchManager* m = Mgr();
    if (list.empty() && m)
        for (const auto& ref : m->m_ListBoard)
            if (Board* b = ref.Get(); b && !b->m_ItemBrusting && b->IsNowPanelBrustDestroy()) list.push_back(b);
    if (list.empty() && m)
        for (const auto& ref : m->m_ListBoard)
            if (Board* b = ref.Get(); b && b->IsNowItemBrust()) list.push_back(b);
    if (list.empty()) return nullptr;
    // The draw is over entries, not cells: a cell that fits two goals is in the list twice and so
    // is twice as likely to be picked.
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Marks a cell as taken for a flight on its way. With the two bursting flags set, FreeCell fails,
// so later searches for panel goals pass it over. Switching off writes false to all three flags
// whatever set them, so each reservation needs one matching release.
void AbilityManager::Reserve(Board* b, bool on) {
    if (!b) return;
    b->m_ItemBrusting = on;
    b->m_PanelBrusting = on;
    b->m_DropAnim = on;
}

void AbilityManager::Ability_Butterfly(Board* bd, ColorType color, ItemType combine) {
    StartRoutine(Co_Ability_Butterfly(bd, color, combine));
}

// Picks a target, makes a butterfly and sends it off; the hit itself happens in Arrive. The target
// is sought first, so no piece is created when there is nowhere to fly. The routine ends a frame
// after the start, while the tween carries the flight on.
engine::Routine AbilityManager::Co_Ability_Butterfly(Board* bd, ColorType color, ItemType combine) {
    if (!bd) co_return;
    Board* target = GetFlyTargetBoard(bd->m_IsJamBoard);
    if (!target) co_return;
    auto* bf = dynamic_cast<ButterFlyItem*>(bd->CreateItem(ItemType::Butterfly, color));
    if (!bf) {
        engine::LogError("Ability_Butterfly: no butterfly to fly");
        co_return;
    }
    bf->Animation_Fly();
    Safely("Butterfly look", [&] {
        if (EffectManager* fx = Fx()) fx->ButterflyEffect(&bf->transform(), color);
        Play("butterfly_ready");
    });
    // Reserved only after the butterfly exists, because the early exits above would otherwise
    // leave the target marked with nobody to release it.
    Reserve(target, true);
    Flight flight;
    flight.FlyTargetBoard = target;
    flight.isJam = bd->m_IsJamBoard;
    flight.combine = combine;
    flight.bf = bf;
    flight.color = color;
    engine::Vec3 p = bf->transform().position();
    p.z -= 3;
    bf->transform().SetPosition(p);
    const engine::Vec3 to = target->GetBoardPos();
    // Mirrors the sprite through its x scale: 1 when the target lies to the left, -1 when it lies
    // to the right or exactly above or below. The growth callback multiplies by the same factor so
    // the facing survives the larger scale.
    flight.look_factor = to.x - p.x < 0 ? 1 : -1;
    const float look = static_cast<float>(flight.look_factor);
    bf->transform().SetLocalScale({look, 1, 1});
    // The callbacks run after this routine may have ended, so they hold references to the manager
    // and the piece and a copy of the flight data, and do nothing for an object that is gone.
    engine::Ref<AbilityManager> self(this);
    engine::Ref<Item> piece(bf);
    const auto grow = [piece, look] {
        if (Item* it = piece.Get()) it->transform().SetLocalScale({1.3f * look, 1.3f, 1.3f});
    };
    const auto land = [self, flight] {
        if (AbilityManager* am = self.Get()) am->Arrive(flight);
    };
    engine::Tweens::Sequence()
        .AppendCallback(grow)
        .Append(engine::DOMove(bf->transform(), to, bf->_MoveDuration).SetEase(engine::Ease::Linear))
        .OnComplete(land);
    co_await engine::NextFrame{};
}

// Ends a flight: releases the target, bursts it and plays out what the butterfly carried. The
// butterfly never became the piece of a cell, so it has to be handed back to the pool on each
// path, including the one where the target has vanished.
void AbilityManager::Arrive(const Flight& flight) {
    Board* target = flight.FlyTargetBoard.Get();
    engine::Ref<Item> bf = flight.bf;
    const auto giveBack = [bf] {
        if (Item* it = bf.Get())
            if (ObjectPool* pool = ObjectPool::Instance()) pool->Restore(&it->gameObject());
    };
    if (!target) {
        giveBack();
        return;
    }
    Reserve(target, false);
    // A flight from a jam cell leaves jam where it bursts.
    const bool jam = flight.isJam;
    const auto burst = [jam](Board* b) {
        b->Brust(false, 0, true, true, ItemType::None);
        if (jam) b->JamPanelCreate(0, false, false, false, false);
    };
    switch (flight.combine) {
    case ItemType::Line_X:
    case ItemType::Line_Y:
    case ItemType::Line_C:
        // The target bursts first because the line routines hit only the cells beyond their start.
        burst(target);
        if (flight.combine == ItemType::Line_X) StartRoutine(Co_Ability_LineX(target, flight.color));
        else if (flight.combine == ItemType::Line_Y) StartRoutine(Co_Ability_LineY(target, flight.color));
        else StartRoutine(Co_Ability_Cross(target, flight.color));
        giveBack();
        break;
    case ItemType::Bomb: {
        // The target stays reserved through the whole explosion and bursts only after it.
        Reserve(target, true);
        engine::Ref<Board> cell(target);
        // Captures by value because it runs inside the bomb routine, 0.6 s after the landing, when
        // this method has long returned. The butterfly goes back to the pool only then, since the
        // bomb's sign is shown on it until the blast.
        const auto done = [cell, burst, giveBack] {
            if (Board* b = cell.Get()) {
                Reserve(b, false);
                burst(b);
            }
            giveBack();
        };
        // Range 1, so the carried bomb hits one ring around the target.
        StartRoutine(Co_Ability_Bomb(target, bf.Get(), 1, done));
        break;
    }
    // A butterfly that carries nothing, or comes from a butterfly pair, just bursts its target.
    default:
        burst(target);
        giveBack();
        break;
    }
}

// Sends three butterflies from B's cell, two in A's colour and one in B's. The colours are read
// before the bursts, which may take the pieces away. If either cell is missing nothing happens at
// all.
void AbilityManager::Ability_ButterflyButterfly(Board*, ColorType) {
    Board* a = SwapCell(Item::Swap_A);
    Board* b = SwapCell(Item::Swap_B);
    if (!a || !b) return;
    const ColorType colorA = ColorOf(a);
    const ColorType colorB = ColorOf(b);
    a->CombineBrust(ItemType::None);
    b->CombineBrust(ItemType::None);
    for (ColorType c : {colorA, colorA, colorB}) Ability_Butterfly(b, c, ItemType::Butterfly);
}

// The swap may have been made in either direction, so the butterfly is found as the partner of the
// piece of the given line type. It gives the flight its colour, while the start is B's cell in
// both cases.
void AbilityManager::LineButterfly(ItemType line, ItemType carried) {
    Board* a = SwapCell(Item::Swap_A);
    Board* b = SwapCell(Item::Swap_B);
    if (!a || !b) return;
    Board* butterfly = PieceIs(a, line) ? b : a;
    const ColorType color = ColorOf(butterfly);
    a->CombineBrust(ItemType::None);
    b->CombineBrust(ItemType::None);
    Ability_Butterfly(b, color, carried);
}

void AbilityManager::Ability_LineXButterfly() { LineButterfly(ItemType::Line_X, ItemType::Line_X); }
void AbilityManager::Ability_LineYButterfly() { LineButterfly(ItemType::Line_Y, ItemType::Line_Y); }
void AbilityManager::Ability_CrossButterfly() { LineButterfly(ItemType::Line_C, ItemType::Line_C); }

void AbilityManager::Ability_BombButterfly(Board*) {
    Board* a = SwapCell(Item::Swap_A);
    Board* b = SwapCell(Item::Swap_B);
    if (!a || !b) return;
    // The bomb's own combination lets the bomb's cell go on.
    Board* butterfly = PieceIs(a, ItemType::Bomb) ? b : a;
    const ColorType color = ColorOf(butterfly);
    butterfly->CombineBrust(ItemType::None);
    // The bomb travels with the butterfly: Arrive sets it off at the target instead of at the
    // swapped cells.
    Ability_Butterfly(b, color, ItemType::Bomb);
}

// ---- bonus pieces ----------------------------------------------------------------------------

void AbilityManager::Ability_BonusCross(Board* board) { StartRoutine(Co_Ability_BonusCross(board)); }

void AbilityManager::Ability_BonusBomb(Board* board, int range) {
    (void)range; // the bonus bomb always hits its four side neighbours
    StartRoutine(Co_Ability_BonusBomb(board));
}

engine::Routine AbilityManager::Co_Ability_BonusCross(Board* board) {
    if (!board) co_return;
    Safely("BonusCross effect", [&] {
        const Item* it = board->m_Item.Get();
        if (EffectManager* fx = Fx())
            if (LineEffect* line = fx->GetLineEffect())
                line->LineCEffect(board->GetBoardPos(), it ? it->m_Color : ColorType::None, true);
        Play("line");
    });
    for (SQR_DIR dir : {SQR_DIR::TOPLEFT, SQR_DIR::TOPRIGHT, SQR_DIR::BOTTOMLEFT, SQR_DIR::BOTTOMRIGHT}) {
        const auto cells = board->GetBoardDir(dir, 2);
        // The delays are handed to Brust instead of being waited for: cell 0 goes at once, cell 2
        // after two steps. All bursts are ordered within this frame, so plain pointers are enough
        // here.
        for (size_t k = 0; k < cells.size(); ++k)
            cells[k]->Brust(true, BonusCrossStep() * static_cast<float>(k), true, false, ItemType::BonusCross);
    }
    co_await engine::NextFrame{};
}

// Shows its effect, waits 0.3 s, then shakes the board and hits the neighbours. The cell is looked
// up again after the wait; if it is gone, the shake and sound still play but nothing is hit.
engine::Routine AbilityManager::Co_Ability_BonusBomb(Board* board) {
    engine::Ref<Board> cell(board);
    Safely("BonusBomb effect", [&] {
        if (EffectManager* fx = Fx(); fx && board) fx->BonusBombEffect(board->GetBoardPos());
    });
    co_await engine::WaitSeconds(0.3f);
    StartRoutine(Co_Shake(0.03f));
    Safely("BonusBomb sound", [] { Play("bomb"); });
    Board* centre = cell.Get();
    if (!centre) co_return;
    // At the board's edge some neighbours are null and are skipped.
    for (Board* n : {centre->Top(), centre->Bottom(), centre->Left(), centre->Right()})
        if (n) n->Brust(true, 0, true, false, ItemType::BonusBomb);
}

// ---- building blocks -----------------------------------------------------------------------

engine::Routine AbilityManager::Shot_Dir(Board* board, SQR_DIR dir, bool jam, float brustTime, ItemType type) {
    if (!board) co_return;
    // The lane is fixed before the first hit, as references, because every step waits and a cell
    // may be gone when its turn comes; the shot then ends there.
    std::vector<engine::Ref<Board>> line;
    for (Board* b : board->GetBoardDir(dir, 0)) line.emplace_back(b);
    for (const auto& ref : line) {
        Board* b = ref.Get();
        if (!b) co_return;
        b->Brust(true, 0, true, false, type);
        // The flag carries over from cell to cell, so the spread of jam follows the direction of
        // the shot.
        jam = b->JamPanelCreateCountinue(jam);
        if (StopsShot(b)) co_return;
        // Three cases by sign: 0 steps one cell per frame, a positive value is the step in
        // seconds, and a negative one, as StartShots passes, means SerialBrustDelay.
        if (brustTime == 0) co_await engine::NextFrame{};
        else co_await engine::WaitSeconds(brustTime > 0 ? brustTime : SerialBrustDelay);
    }
}

// Moves the sprites of all pieces for six frames and then puts them back. One x and one y are
// drawn per frame and shared, so the board shakes as a whole. It writes the sprite's local
// position, not the piece's, and so does not disturb pieces that are falling.
engine::Routine AbilityManager::Co_Shake(float power) {
    // Gathered anew for each frame, since pieces burst and appear while the shake runs and an
    // older list could hold pointers to sprites that are gone.
    auto sprites = [this] {
        std::vector<engine::SpriteRenderer*> out;
        if (MatchManager* m = Mgr())
            for (const auto& ref : m->m_ListBoard)
                if (Board* b = ref.Get())
                    if (Item* it = b->m_Item.Get())
                        if (engine::SpriteRenderer* sr = it->m_SpriteRender.Get()) out.push_back(sr);
        return out;
    };
    // The size lies between 0.02 and power, with a random sign, so no frame has a zero offset. At
    // power 0.02, as the hammer uses, it is just plus or minus 0.02.
    auto offset = [power] {
        const float sign = engine::Random::Range(0, 2) == 1 ? -1.0f : 1.0f;
        return sign * engine::Random::Range(0.02f, power);
    };
    for (int frame = 0; frame < 6; ++frame) {
        const float x = offset();
        const float y = offset();
        for (engine::SpriteRenderer* sr : sprites()) sr->transform().SetLocalPosition({x, y, 0});
        co_await engine::NextFrame{};
    }
    // Sets zero rather than a remembered position: a sprite's resting place is the origin of its
    // piece.
    for (engine::SpriteRenderer* sr : sprites()) sr->transform().SetLocalPosition({0, 0, 0});
}

// Ends the routines wherever they are waiting; their guard objects then clear the marks they set.
// Completions not yet called are not called by this.
void AbilityManager::StopAllAbility() { StopAllRoutines(); }

// ---- stage pieces --------------------------------------------------------------------------------

void AbilityManager::Ability_Ghost(Board* board, Action complete, bool iscombine) {
    StartRoutine(Co_Ability_Ghost(board, std::move(complete), iscombine));
}

// The ghost grows and plays its animation, then strikes up to three normal pieces. It starts to
// move after 0.19 s and strikes from 1.49 s on, 0.1 s apart. With three targets the last is struck
// at 1.69 s and the completion follows at 2.59 s. Ghost and cell are checked again after each
// wait.
engine::Routine AbilityManager::Co_Ability_Ghost(Board* board, Action complete, bool iscombine) {
    const SpecialEffectMark mark(Mgr());
    engine::Ref<Board> cell(board);
    engine::Ref<GhostItem> ghost(board ? dynamic_cast<GhostItem*>(board->m_Item.Get()) : nullptr);
    const bool jam = board && board->m_IsJamBoard;
    if (iscombine) {
        // Either slot can hold the ghost itself, so B's cell is tried first and A's is taken if B
        // turns out to be the ghost's own. The partner piece is burst at once, before the
        // animation.
        Item* b = Item::Swap_B.Get();
        Board* partner = b ? b->board() : nullptr;
        if (partner == board) partner = Item::Swap_A ? Item::Swap_A->board() : nullptr;
        if (partner && partner != board) partner->Brust(false, 0, true, true, ItemType::None);
    }
    if (GhostItem* g = ghost.Get()) {
        g->SetBrustSprite();
        if (MatchManager* m = Mgr(); m && m->FocusContainsItem<GhostItem>()) m->FocusInit();
        const engine::Vec3 p = g->transform().position();
        g->transform().SetPosition({p.x, p.y, p.z - 2.5f});
        engine::DOScale(g->transform(), g->_ScaleSize, 0.5f);
    }
    co_await engine::WaitSeconds(0.19f);
    if (GhostItem* g = ghost.Get()) {
        Safely("Ghost sound", [g] { g->StartSound(); });
        g->Animation_play();
    }
    co_await engine::WaitSeconds(1.3f);
    std::vector<engine::Ref<Board>> targets;
    if (MatchManager* m = Mgr()) {
        std::vector<Board*> candidates;
        for (const auto& ref : m->m_ListBoard)
            if (Board* b = ref.Get(); b && dynamic_cast<NormalItem*>(b->m_Item.Get())) candidates.push_back(b);
        constexpr int kTargets = 3;
        // Drawing again on a repeated index gives distinct targets. It needs more than three
        // candidates to be sure of an end, so with three or fewer all of them are taken instead.
        if (static_cast<int>(candidates.size()) > kTargets) {
            std::vector<bool> taken(candidates.size(), false);
            while (static_cast<int>(targets.size()) < kTargets) {
                const int i = engine::Random::Range(0, static_cast<int>(candidates.size()));
                if (taken[static_cast<size_t>(i)]) continue;
                taken[static_cast<size_t>(i)] = true;
                targets.emplace_back(candidates[static_cast<size_t>(i)]);
            }
        } else {
            for (Board* b : candidates) targets.emplace_back(b);
        }
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i > 0) co_await engine::WaitSeconds(0.1f);
        Board* target = targets[i].Get();
        if (!target) continue;
        Play("lightning");
        // The strike starts from the ghost, or from the target itself if the ghost is gone by now.
        // The burst below is delayed by the same 0.5 s the effect is given.
        if (EffectManager* fx = Fx(); fx && target->m_Item)
            fx->OwlEffect(ghost ? &ghost->transform() : &target->transform(), target, 0.5f);
        target->Brust(false, 0.5f, true, false, ItemType::None);
        if (jam) target->JamPanelCreate(0.5f, false, false, false, false);
    }
    co_await engine::WaitSeconds(0.9f);
    if (complete) Safely("Ghost complete", complete);
    // Comes after the completion and only if the ghost still exists.
    if (GhostItem* g = ghost.Get()) g->InitSprite();
}

void AbilityManager::Ability_JellyMon(Board* board, int range, Action complete) {
    StartRoutine(Co_Ability_JellyMon(board, range, std::move(complete)));
}

// Bursts the piece's cell and every ring up to range in one go, unlike the bomb, whose rings
// follow each other. Each way out calls the completion if there is one, and the two that follow a
// blast also bring the manager back to the matching step.
engine::Routine AbilityManager::Co_Ability_JellyMon(Board* board, int range, Action complete) {
    const SpecialEffectMark mark(Mgr());
    engine::Ref<Board> cell(board);
    auto toMatching = [this] {
        // The step is set only when it differs, so a manager already matching does not enter the
        // step a second time.
        if (MatchManager* m = Mgr(); m && m->m_StepType != StepType::Matching) m->SetStep(StepType::Matching);
    };
    if (!board) {
        if (complete) Safely("JellyMon complete", complete);
        co_return;
    }
    Safely("JellyMon effect", [&] {
        if (EffectManager* fx = Fx()) fx->SmokeEffect(board->GetBoardPos());
    });
    StartRoutine(Co_Shake(0.05f));
    Play("bomb");
    // One flat list for all rings, collected before any burst so that the hits cannot change which
    // cells belong to it.
    std::vector<engine::Ref<Board>> ring;
    for (int r = 1; r <= range; ++r)
        for (Board* b : board->GetBoardAround(r, true)) ring.emplace_back(b);
    auto burstRing = [&ring] {
        for (const auto& ref : ring)
            if (Board* b = ref.Get()) b->Brust(true, 0, true, false, ItemType::None);
    };
    // A piece that turns into another when it bursts keeps its cell: only the ring goes.
    if (board->IsItemHaveNextItem()) {
        if (complete) Safely("JellyMon complete", complete);
        burstRing();
        toMatching();
        co_return;
    }
    board->Brust(true, 0, true, false, ItemType::None);
    burstRing();
    // A blast on jam spreads it over the ring.
    if (board->m_IsJamBoard)
        for (const auto& ref : ring)
            if (Board* b = ref.Get()) b->JamPanelCreate(0, false, false, false, false);
    // The completion waits until the centre has finished bursting. A cell destroyed meanwhile
    // counts as finished, so the loop cannot hang on it.
    const auto centreBursting = [cell] { return cell && cell->m_ItemBrusting; };
    while (centreBursting()) co_await engine::NextFrame{};
    if (complete) Safely("JellyMon complete", complete);
    toMatching();
}

// ---- boosters ----------------------------------------------------------------------------------

engine::Routine AbilityManager::Hammer(Board* board, Action) {
    if (!board) co_return;
    Play("bomb");
    StartRoutine(Co_Shake(0.02f));
    board->Brust(false, 0, true, false, ItemType::None);
}

engine::Routine AbilityManager::CrossBomb(Board* board, Action) {
    if (!board) co_return;
    Play("bomb2");
    StartRoutine(Co_Shake(0.05f));
    board->Brust(false, 0, true, false, ItemType::None);
    // The touched cell was burst above, so the shots cover only the rest of its row and column.
    // They pass ItemType::None, which means the hits do not name a special piece as their cause.
    StartShots(board, {SQR_DIR::LEFT, SQR_DIR::RIGHT, SQR_DIR::TOP, SQR_DIR::BOTTOM}, ItemType::None);
}

// Strikes all pieces that share the touched piece's colour, with that piece as the source of the
// bolts. Colour and jam are read before the lead time. The touched piece has the colour itself, so
// it is among the cells struck unless it is already bursting.
engine::Routine AbilityManager::ColorThunder(Board* board, Action complete) {
    Item* touched = board ? board->m_Item.Get() : nullptr;
    if (!touched) {
        // The stage screen refuses such a cell; nothing would ever call the completion.
        engine::LogError("ColorThunder on a cell without a piece");
        if (complete) complete();
        co_return;
    }
    engine::Ref<Item> source(touched);
    const ColorType color = touched->m_Color;
    const bool jam = board->m_IsJamBoard;
    // The rainbow the booster brings along stands on the cell but is never its piece, so the
    // board and the other effects see only the touched piece. It goes back to the pool however
    // the routine ends.
    struct PoolReturn {
        engine::Ref<engine::GameObject> go;
        ~PoolReturn() {
            if (engine::GameObject* g = go.Get())
                if (ObjectPool* pool = ObjectPool::Instance()) pool->Restore(g);
        }
    } rainbow;
    Safely("ColorThunder look", [&] {
        if (EffectManager* fx = Fx()) fx->CashItemEffect(board->GetBoardPos());
        if (Item* it = board->CreateItem(ItemType::Rainbow, ColorType::None)) {
            rainbow.go = &it->gameObject();
            Enlarge(it, 2, 2.5f, 0.4f);
        }
        Play("line_ready");
    });
    co_await engine::WaitSeconds(kThunderLead);
    // Awaited rather than started on its own, so the borrowed rainbow stays on the board until the
    // strike is over and goes back to the pool after it.
    co_await Co_ColorStrike(source, color, jam, std::move(complete));
}

// ---- debug -------------------------------------------------------------------------------------

void AbilityManager::Ability_Cheat(Board* board, Action complete) {
    StartRoutine(Co_Ability_Cheat(board, std::move(complete)));
}

// Ends exactly like the rainbow pair, but after a 0.3 s enlargement only, without the sign and the
// blast effects.
engine::Routine AbilityManager::Co_Ability_Cheat(Board* board, Action complete) {
    const SpecialEffectMark mark(Mgr());
    engine::Ref<Board> r1(board);
    engine::Ref<Board> r2(OtherSwapCell(board));
    engine::Ref<Board> centre(SwapCell(Item::Swap_B));
    Enlarge(Item::Swap_A.Get(), 1, 2.5f, 0.3f);
    co_await engine::WaitSeconds(0.3f);
    co_await Co_ClearFromPair(r1, r2, centre, std::move(complete));
}

// ---- the cake's explosion ------------------------------------------------------------------

void AbilityManager::Ability_CakePanel(Board* board, Action complete) {
    StartRoutine(Co_Ability_CakePanel(board, std::move(complete)));
}

// Takes the cake's top-left part and looks at that cell and its right, lower and lower-right
// neighbours, adding those whose cake part has not reached Defence -1. The break lists a cell once
// even if it holds several such parts.
void AbilityManager::GetRemainCakeBoard(CakePanel* CakePanel_A, std::vector<Board*>& list) {
    Board* a = CakePanel_A ? CakePanel_A->m_Board.Get() : nullptr;
    if (!a) return;
    for (Board* b : {a, a->Right(), a->Bottom(), a->BottomRight()}) {
        if (!b) continue;
        for (const auto& ref : b->m_ListPanel)
            if (auto* part = dynamic_cast<CakePanel*>(ref.Get()); part && part->Defence != -1) {
                list.push_back(b);
                break;
            }
    }
}

// The cake's blast: the effect shows at once, and after 0.3 s the completion runs and the rings
// start, 0.15 s apart. Rings are counted around the 2 x 2 block, not around a single cell. The
// guard for the cake flag exists before the flag is set, so no way out leaves it on.
engine::Routine AbilityManager::Co_Ability_CakePanel(Board* board, Action complete) {
    if (!board) co_return;
    engine::Ref<Board> cell(board);
    const SpecialEffectMark mark(Mgr());
    // However the routine ends, the other cakes take hits from beside again.
    struct CakeAbilityMark {
        ~CakeAbilityMark() { CakePanel::IsCakeAbility = false; }
    } cakeMark;
    Safely("Cake effect", [&] {
        if (EffectManager* fx = Fx()) fx->BombBigEffect(board->GetBoardPos() + engine::Vec3(0.36f, -0.36f, 0));
    });
    co_await engine::WaitSeconds(0.3f);
    if (complete) complete();
    CakePanel::IsCakeAbility = true;
    // Looked up after the wait and the completion, as either may have removed the cell; the ring
    // loop's condition then leaves the list empty and nothing is hit.
    Board* centre = cell.Get();
    const bool jam = centre && centre->m_IsJamBoard;
    std::vector<std::vector<engine::Ref<Board>>> rings;
    for (int r = 1; centre && r <= CakeRings; ++r) {
        std::vector<engine::Ref<Board>> ring;
        for (Board* b : centre->GetBoardAround2X2(r, true)) ring.emplace_back(b);
        rings.push_back(std::move(ring));
    }
    for (const auto& ring : rings) {
        for (const auto& ref : ring) {
            Board* b = ref.Get();
            // Cells belonging to any cake are skipped, so one cake's blast neither hits another
            // cake nor lays jam on it.
            if (!b || b->m_IsCakeBoard) continue;
            b->Brust(true, 0, true, false, ItemType::None);
            if (jam) b->JamPanelCreate(0, false, false, false, false);
        }
        co_await engine::WaitSeconds(0.15f);
    }
}
