// Bonus time, the continue and ad reward pieces, and the board manager's cell pickers.
//
// What callers may rely on:
// - Bonus time turns each remaining move into one bonus piece, 0.15 s apart, then bursts
//   every special piece one after another until a settled board has none, then clears.
//   With no move left it waits 1 s, bursts the special pieces and clears.
// - Every round of the conversion loop takes at least one frame. A settled board with
//   neither a plain nor a special piece stops the conversion (the moves left are dropped),
//   so a board that cannot take bonus pieces still clears.
// - The skip stops only the bonus-time routine: bonus pieces already under way are still
//   made. It then tidies the board to plain pieces without a match and clears.
// - Reward pieces (continue, ad) are placed with the item-change effect and marked for the
//   next matching pass.
#include "board/MatchManager.h"

#include "board/Board.h"
#include "board/MatchDefine.h"
#include "board/ObjectPool.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "pieces/abilities/AbilityManager.h"
#include "pieces/items/BombItem.h"
#include "pieces/items/BonusBombItem.h"
#include "pieces/items/BonusCrossItem.h"
#include "pieces/items/ButterFlyItem.h"
#include "pieces/items/Item.h"
#include "pieces/items/LineCItem.h"
#include "pieces/items/LineXItem.h"
#include "pieces/items/LineYItem.h"
#include "pieces/items/NormalItem.h"
#include "pieces/items/RainbowItem.h"
#include "stages/MissionManager.h"
#include "stages/Stage.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include <algorithm>

namespace {
SoundManager* Speaker() { return SoundManager::Instance(); }

// Rounds of the conversion loop that find no plain piece, and re-draws of one tidied cell,
// after which a board that never settles into something usable is given up on.
constexpr int kMaxBonusRoundsWithoutPiece = 200;
constexpr int kMaxSkipRedraws = 100;
constexpr int kMaxCreateWaitFrames = 600;

bool AllowsPieceAndBurst(const Board* b) { return b && b->IsPanelItemExist() && b->IsPanelItemBrust(); }

bool IsSpecialPiece(const Item* it) {
    return dynamic_cast<const LineXItem*>(it) || dynamic_cast<const LineYItem*>(it) ||
           dynamic_cast<const LineCItem*>(it) || dynamic_cast<const BombItem*>(it) ||
           dynamic_cast<const RainbowItem*>(it) || dynamic_cast<const ButterFlyItem*>(it) ||
           dynamic_cast<const BonusCrossItem*>(it) || dynamic_cast<const BonusBombItem*>(it);
}
} // namespace

void MatchManager::BonusTime() { BonusTimeIEnumerator = StartRoutine(Co_BonusTime()); }

void MatchManager::SkipBonusTime() {
    if (AbilityManager::Instance()) AbilityManager::Instance()->StopAllAbility();
    StartRoutine(Co_SkipBonusTime());
}

bool MatchManager::BoardAtRest() const {
    for (const auto& ref : m_ListBoard)
        if (const Board* b = ref.Get(); b && (b->m_ItemBrusting || b->m_PanelBrusting_Ctn > 0 || b->m_DropAnim))
            return false;
    return CreateCnt == 0 && (m_StepType == StepType::Clear || m_StepType == StepType::Wait);
}

engine::Routine MatchManager::Co_BonusTime() {
    int remain_MoveCnt = m_CSD ? m_CSD->limit_Move : 0;
    UI_ThreeMatch* ui = UI_ThreeMatch::Instance();
    if (remain_MoveCnt >= 1) {
        Speaker()->PlayEffect("bonus_time", false, 1);
        Speaker()->StopBGM(false, 0);
        if (ui) ui->BonusTime();
        co_await engine::WaitSeconds(0.6f);
        Speaker()->PlayBGM("clear_bgm", true, true, 1);
    } else {
        co_await engine::WaitSeconds(1.0f);
    }
    int emptyRounds = 0;
    while (remain_MoveCnt >= 1) {
        if (Board* cell = GetNormalItemBoard()) {
            emptyRounds = 0;
            remain_MoveCnt -= 1;
            if (MissionManager* mm = MissionManager::Instance()) mm->ApplyOfBonusTime(remain_MoveCnt);
            StartRoutine(CreateBonusItem(cell, false));
            co_await engine::WaitSeconds(0.15f);
            continue;
        }
        if (UI_ThreeMatch* u = UI_ThreeMatch::Instance()) u->setEnableSkipButton();
        co_await Co_AllBrustSpecialPiece();
        // Nothing left to convert and nothing to burst: the remaining moves cannot become
        // pieces. Without this the loop would spin inside one frame for ever.
        co_await engine::NextFrame{};
        if (BoardAtRest() && !GetNormalItemBoard() && !GetSpecialItem()) {
            engine::LogWarning("Bonus time: no plain or special piece left; " + std::to_string(remain_MoveCnt) +
                               " moves are not converted");
            break;
        }
        if (++emptyRounds >= kMaxBonusRoundsWithoutPiece) {
            engine::LogWarning("Bonus time: no plain piece after " + std::to_string(emptyRounds) + " rounds");
            break;
        }
    }
    if (UI_ThreeMatch* u = UI_ThreeMatch::Instance()) u->setEnableSkipButton();
    co_await Co_AllBrustSpecialPiece();
    SetMatchState(MatchState::GameClear);
}

engine::Routine MatchManager::CreateBonusItem(Board* board, bool truckbonus) {
    engine::Ref<Board> cell(board);
    CreateCnt += 1;
    Speaker()->PlayEffect("move_make", false, 1);
    if (UI_ThreeMatch* ui = UI_ThreeMatch::Instance()) co_await ui->Co_BonusTimeEffect(board, truckbonus);
    if (!cell) {
        CreateCnt -= 1;
        co_return;
    }
    if (EffectManager* fx = EffectManager::Instance()) {
        fx->ItemChangeEffect(cell->GetBoardPos());
        fx->PounderEffect(cell->GetBoardPos(), ColorType::None);
    }
    co_await engine::WaitSeconds(0.1f);
    const int r = engine::Random::Range(0, 10);
    if (Board* b = cell.Get())
        b->GenItem(r < 3 ? ItemType::BonusBomb : ItemType::BonusCross, ColorType::None, 0, false, true, false);
    CreateCnt -= 1;
}

engine::Routine MatchManager::Co_AllBrustSpecialPiece() {
    while (CreateCnt > 0) co_await engine::NextFrame{};
    Board* s = GetSpecialItem();
    while (s) {
        s->Brust(false, 0, true, true, ItemType::None);
        SetStep(StepType::Matching);
        co_await engine::WaitSeconds(0.15f);
        s = GetSpecialItem();
        if (s) continue;
        const auto clearing = [this] { return m_StepType == StepType::Clear; };
        co_await engine::WaitUntil(clearing);
        s = GetSpecialItem();
    }
}

engine::Routine MatchManager::Co_SkipBonusTime() {
    SetStep(StepType::Wait);
    co_await engine::WaitSeconds(0.1f);
    // A bonus piece still being made would land after the tidy, and its burst could never
    // settle: every step is Wait now. Let it land first (a few frames at most).
    for (int n = 0; CreateCnt > 0 && n < kMaxCreateWaitFrames; ++n) co_await engine::NextFrame{};
    for (auto& ref : m_ListBoard) {
        Board* b = ref.Get();
        if (!AllowsPieceAndBurst(b)) continue;
        if (!b->m_Item || !dynamic_cast<NormalItem*>(b->m_Item.Get()))
            b->GenItem(ItemType::Normal, ColorType::Rnd, 0, false, false, false);
    }
    for (auto& ref : m_ListBoard)
        if (Board* b = ref.Get(); b && b->IsPanelItemExist()) b->ItemDropPause();
    for (auto& ref : m_ListBoard) {
        Board* b = ref.Get();
        if (!b || !b->IsPanelItemExist()) continue;
        // With few colours a cell may never escape every match; stop re-drawing it then.
        int redraws = 0;
        while (!b->FindMatchesAround(2).empty()) {
            if (++redraws > kMaxSkipRedraws) {
                engine::LogWarning("Bonus skip: cell " + std::to_string(b->X()) + ":" + std::to_string(b->Y()) +
                                   " still matches after " + std::to_string(kMaxSkipRedraws) + " draws");
                break;
            }
            b->GenItem(ItemType::Normal, ColorType::Rnd, 0, false, false, false);
        }
    }
    co_await Co_AllBrustSpecialPiece();
    SetMatchState(MatchState::GameClear);
}

// ---- reward pieces ---------------------------------------------------------------------------

void MatchManager::Continue_BonusItem(int continueType, std::function<void()> complete) {
    StartRoutine(Co_Continue_BonusItem(continueType, std::move(complete)));
}

engine::Routine MatchManager::Co_Continue_BonusItem(int continueType, std::function<void()> complete) {
    if (continueType > 0) {
        if (Board* cell = GetNormalItemBoard()) co_await Co_CreateSpecailItem(cell, ItemType::Bomb, ColorType::Rnd);
        if (continueType > 1)
            if (Board* cell = GetNormalItemBoard())
                co_await Co_CreateSpecailItem(cell, ItemType::Rainbow, ColorType::None);
    }
    if (complete) complete();
}

engine::Routine MatchManager::Co_CreateSpecailItem(Board* board, ItemType type, ColorType color) {
    engine::Ref<Board> cell(board);
    if (!cell) co_return;
    if (EffectManager* fx = EffectManager::Instance()) fx->ItemChangeEffect(cell->GetBoardPos());
    co_await engine::WaitSeconds(0.1f);
    Board* b = cell.Get();
    if (!b) co_return;
    Speaker()->PlayEffect("tm", false, 1);
    b->GenItem(type, color, 0, false, false, false);
    b->m_MatchingCheck = true;
}

void MatchManager::AD_BonusItem(std::function<void(std::vector<engine::Vec3>)> complete, float delay,
                                std::vector<ItemType> types, std::vector<ColorType> colors) {
    StartRoutine(Co_AD_BonusItem(std::move(complete), delay, std::move(types), std::move(colors)));
}

engine::Routine MatchManager::Co_AD_BonusItem(std::function<void(std::vector<engine::Vec3>)> complete, float delay,
                                              std::vector<ItemType> types, std::vector<ColorType> colors) {
    std::vector<Board*> focusItems;
    if (m_CSD)
        for (int index : m_CSD->focus)
            if (Board* b = GetBoard(index % MatchDefine::MaxX, index / MatchDefine::MaxX); index >= 0 && b && b->m_Item) focusItems.push_back(b);
    std::vector<engine::Ref<Board>> boards;
    std::vector<engine::Vec3> boardPositions;
    auto taken = [&](Board* b) {
        if (std::find(focusItems.begin(), focusItems.end(), b) != focusItems.end()) return true;
        return std::any_of(boards.begin(), boards.end(), [b](const engine::Ref<Board>& r) { return r.Get() == b; });
    };
    for (size_t i = 0; i < types.size(); ++i) {
        Board* pick = nullptr;
        for (int level = 0; level <= 4 && !pick; ++level) {
            std::vector<Board*> free;
            for (Board* b : GetBoardByStep(level))
                if (!taken(b)) free.push_back(b);
            if (!free.empty()) pick = free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
        }
        if (!pick) {
            engine::LogError("GetItemBoard is NULL. Can NOT Add AdBonus.");
            continue;
        }
        boards.emplace_back(pick);
        boardPositions.push_back(pick->GetBoardPos());
    }
    if (complete) complete(boardPositions);
    co_await engine::WaitSeconds(delay);
    for (size_t k = 0; k < boards.size(); ++k) {
        const ItemType type = k < types.size() ? types[k] : ItemType::Normal;
        const ColorType color = k < colors.size() ? colors[k] : ColorType::Rnd;
        if (Board* b = boards[k].Get()) co_await Co_CreateSpecailItem(b, type, color);
    }
    SetStep(StepType::Matching);
}

// ---- cell pickers --------------------------------------------------------------------------------

Board* MatchManager::GetNormalItemBoard() {
    std::vector<Board*> found = GetItemBoards<NormalItem>();
    if (found.empty()) return nullptr;
    return found[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(found.size())))];
}

std::vector<Board*> MatchManager::GetNormalItemBoards(int cnt) {
    std::vector<Board*> candidates;
    for (auto& ref : m_ListBoard) {
        Board* b = ref.Get();
        if (!AllowsPieceAndBurst(b) || !dynamic_cast<NormalItem*>(b->m_Item.Get())) continue;
        if (b->m_ItemBrusting || b->m_DropAnim) continue;
        candidates.push_back(b);
    }
    std::vector<Board*> result;
    const size_t want = std::min(static_cast<size_t>(std::max(cnt, 0)), candidates.size());
    while (result.size() < want) {
        Board* b = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
        if (std::find(result.begin(), result.end(), b) == result.end()) result.push_back(b);
    }
    return result;
}

Board* MatchManager::GetSpecialItem() {
    for (auto& ref : m_ListBoard) {
        Board* b = ref.Get();
        if (!AllowsPieceAndBurst(b) || b->m_ItemBrusting) continue;
        if (IsSpecialPiece(b->m_Item.Get())) return b;
    }
    return nullptr;
}

std::vector<Board*> MatchManager::CellsWithItem(const std::function<bool(const Item*)>& is) {
    std::vector<Board*> out;
    for (auto& ref : m_ListBoard)
        if (Board* b = ref.Get(); AllowsPieceAndBurst(b) && b->m_Item && is(b->m_Item.Get())) out.push_back(b);
    return out;
}

std::vector<Board*> MatchManager::CellsWithPanel(const std::function<bool(const Board*)>& has) {
    std::vector<Board*> out;
    for (auto& ref : m_ListBoard)
        if (Board* b = ref.Get(); AllowsPieceAndBurst(b) && has(b)) out.push_back(b);
    return out;
}

std::vector<Board*> MatchManager::GetItemBoardsOfKind(ItemType type) {
    return CellsWithItem([type](const Item* it) { return it->m_ItemType == type; });
}

std::vector<Board*> MatchManager::GetBoardByStep(int level) {
    if (level <= 0) return GetItemBoards<NormalItem>();
    std::vector<ItemType> kinds{ItemType::Normal, ItemType::Chameleon, ItemType::Mystery, ItemType::TimeBomb,
                                ItemType::Normal};
    if (MissionManager* mm = MissionManager::Instance())
        if (std::any_of(mm->List_MsInfo_PC.begin(), mm->List_MsInfo_PC.end(),
                        [](const MissionInfo& g) { return g.kind == MissionKind::TimeBomb; }))
            std::erase(kinds, ItemType::TimeBomb);
    const ItemType kind = kinds[static_cast<size_t>(std::min(level, static_cast<int>(kinds.size()) - 1))];
    if (kind == ItemType::Normal) return GetItemBoards<NormalItem>();
    // The stage pieces are matched by kind: their classes live with the pieces.
    return GetItemBoardsOfKind(kind);
}
