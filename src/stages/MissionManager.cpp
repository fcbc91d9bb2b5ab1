/*
 * Keeps the goals, move limit and food supply of the stage being played. MissionSetting fills in
 * the goal counts from the board and copies the goals into a working list, a shown list with the
 * same indexes, and a food list that budgets spawns. Progress lowers the working count at once and
 * the shown one when the piece's animation lands; the clear check reads the working list. The
 * stage object is shared and changed in place, and m_Generation ties pending animations to the
 * set-up they began under.
 */
#include "stages/MissionManager.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Saturating.h"
#include "engine/Transform.h"
#include "pieces/items/FoodItem.h"
#include "pieces/items/Item.h"
#include "pieces/items/TimeBombItem.h"
#include "pieces/panels/Panel.h"
#include "pieces/panels/PanelManager.h"
#include "services/FirebaseManager.h"
#include "shell/GameManager.h"
#include "stages/Stage.h"
#include "ui/ingame/UI_ThreeMatch.h"

namespace {

// The conversions below are plain arithmetic and mean something only inside these ranges, so the
// spawn code tests a kind or a piece before it converts it.
bool IsFoodKind(MissionKind kind) {
    return static_cast<int>(kind) >= static_cast<int>(MissionKind::StrawberryCake) &&
           static_cast<int>(kind) <= static_cast<int>(MissionKind::Hamburger);
}

bool IsFoodPiece(ItemType type) {
    return static_cast<int>(type) >= static_cast<int>(ItemType::Misson_Food1) &&
           static_cast<int>(type) <= static_cast<int>(ItemType::Misson_Food6);
}

// StrawberryCake 31 .. Hamburger 36 are Misson_Food1 100 .. Misson_Food6 105.
ItemType FoodPieceOf(MissionKind kind) {
    return static_cast<ItemType>(static_cast<int>(ItemType::Misson_Food1) + static_cast<int>(kind) -
                                 static_cast<int>(MissionKind::StrawberryCake));
}

MissionKind FoodKindOf(ItemType type) {
    // For example, piece 102 gives 31 + 102 - 100 = 33.
    return static_cast<MissionKind>(static_cast<int>(MissionKind::StrawberryCake) + static_cast<int>(type) -
                                    static_cast<int>(ItemType::Misson_Food1));
}

} // namespace

void MissionManager::Start() {
    if (!Matchmgr) Matchmgr = engine::Ref<MatchManager>(MatchManager::Instance());
    if (!MatchUI) MatchUI = engine::Ref<UI_ThreeMatch>(UI_ThreeMatch::Instance());
}

// Looks the UI up again while none is held, because it may not have existed yet when Start ran.
// The result can still be null, so callers check it.
UI_ThreeMatch* MissionManager::UI() {
    if (!MatchUI && UI_ThreeMatch::Instance()) MatchUI = engine::Ref<UI_ThreeMatch>(UI_ThreeMatch::Instance());
    return MatchUI.Get();
}

MatchManager* MissionManager::Match() {
    if (!Matchmgr && MatchManager::Instance()) Matchmgr = engine::Ref<MatchManager>(MatchManager::Instance());
    return Matchmgr.Get();
}

// ---- set-up -------------------------------------------------------------------------------

int MissionManager::CheckPanelCnt(PanelType type) const {
    if (!CSD) return 0;
    int sum = 0;
    // Adds up defence rather than panels: entries of the type with defence 3, 1 and 0 give 4.
    for (const auto& cell : CSD->panels)
        for (const auto& entry : cell.listinfo)
            if (entry.paneltype == type && entry.defence > 0) sum += entry.defence;
    return sum;
}

int MissionManager::CheckPanelCnt_NotDef(PanelType type) const {
    if (!CSD) return 0;
    int n = 0;
    // Counts entries whatever their defence, so the same 3, 1 and 0 give 3 here.
    for (const auto& cell : CSD->panels)
        for (const auto& entry : cell.listinfo)
            if (entry.paneltype == type) ++n;
    return n;
}

int MissionManager::CheckItemCnt(ItemType type) const {
    if (!CSD) return 0;
    int n = 0;
    for (ItemType item : CSD->items)
        if (item == type) ++n;
    return n;
}

int MissionManager::CheckIceCreamCnt() const { return CheckPanelCnt(PanelType::IceCream_Block); }

void MissionManager::SequenceInit() { oder_speed = {0, 0, 0, 0}; }

void MissionManager::MissionSetting(std::shared_ptr<Stage> stage) {
    // Raised before the lists are rebuilt: an animation started under the previous set-up then
    // sees another number when it lands and leaves the new lists alone.
    ++m_Generation;
    IsTimeBombOver = false;
    TimeBombOver.Reset();
    m_FailType = FailType::None;
    // The stage is held, not copied. The goal counts filled in below and every later change to
    // limit_Move go into this same object, for whoever else holds it too.
    CSD = std::move(stage);
    List_MsInfo_PC.clear();
    List_MsInfo_UI.clear();
    List_MsInfo_Food.clear();
    SequenceInit();
    if (!CSD) return;
    Stage& st = *CSD;

    if (UI_ThreeMatch* ui = UI()) {
        ui->MoveLimitSetting(st.limit_Move);
        ui->ScoreUIInit();
    }

    // A stele is counted once, at its anchor cell: the entry whose value is its own index.
    bool hasSteleGoal = false;
    for (const auto& goal : st.missionInfo)
        if (goal.type == MissionType::Stele) hasSteleGoal = true;
    // The added goal stays in the shared stage, so setting up the same object again finds it here
    // and does not add a second one.
    if (!hasSteleGoal) {
        int steles = 0;
        for (int i = 0; i < Stage::CellCount; ++i)
            for (const auto& entry : st.panels[i].listinfo)
                if (entry.paneltype == PanelType::Stele && entry.value == i) ++steles;
        if (steles > 0) st.missionInfo.insert(st.missionInfo.begin(), MissionInfo{MissionType::Stele, MissionKind::Stele, steles});
    }

    // A count is taken from the board only where the goal's type is switched on and the kind has a
    // rule here; otherwise the count that came with the stage stands.
    for (auto& goal : st.missionInfo) {
        switch (goal.type) {
        case MissionType::OrderN:
            if (!st.isOrderNMission) break;
            switch (goal.kind) {
            case MissionKind::Bread: goal.count = CheckPanelCnt(PanelType::Bread_Block); break;
            case MissionKind::LollyCage: goal.count = CheckPanelCnt(PanelType::Lolly_Cage); break;
            case MissionKind::IceCage: goal.count = CheckPanelCnt(PanelType::Ice_Cage); break;
            case MissionKind::Cracker: goal.count = CheckPanelCnt_NotDef(PanelType::Cracker); break;
            case MissionKind::Bottle: goal.count = CheckPanelCnt(PanelType::Bottle_Cage); break;
            case MissionKind::S_Tree: goal.count = CheckPanelCnt(PanelType::S_Tree); break;
            default: break;
            }
            break;
        case MissionType::OrderS:
            if (st.isOrderSMission && goal.kind == MissionKind::TimeBomb) goal.count = CheckItemCnt(ItemType::TimeBomb);
            break;
        case MissionType::Wafer:
            if (st.isWaferMission) goal.count = CheckPanelCnt(PanelType::Wafer_floor);
            break;
        case MissionType::IceCream:
            if (st.isIceCreamMission) goal.count = CheckIceCreamCnt();
            break;
        case MissionType::Jam:
            if (st.isJamMission) goal.count = CheckNotJamBoard();
            break;
        case MissionType::EnemyJam:
            if (st.isPVPJamMission) goal.count = CheckNotJamBoard(true);
            break;
        case MissionType::PVP:
            if (st.isPVPMission) goal.count = 1;
            break;
        default: break;
        }
    }

    food_Spawn = false;
    food_Interval = 0;
    food_SpawnCnt = 0;
    // The food list holds what may still be spawned, apart from the working list, which holds what
    // is still to be collected. With a goal of 5 and 2 such pieces on the board at the start, 3
    // are left to spawn while the goal stays at 5.
    if (st.isFoodMission) {
        for (const auto& goal : st.missionInfo)
            if (goal.type == MissionType::Food) List_MsInfo_Food.push_back(goal);
        // Food the board starts with counts against the spawn budget.
        for (ItemType item : st.items)
            if (IsFoodPiece(item)) CreatFoodItemApply(item);
    }

    // Both lists are filled in step, so one index names the same goal in each; the progress
    // methods rely on that. Goals past MaxMission go into neither list, so they are not needed to
    // clear the stage.
    for (const auto& goal : st.missionInfo) {
        if (static_cast<int>(List_MsInfo_PC.size()) >= MaxMission) {
            engine::LogError("미션갯수가 4개 초과!!!!");
            break;
        }
        List_MsInfo_PC.push_back(goal);
        List_MsInfo_UI.push_back(goal);
    }

    if (UI_ThreeMatch* ui = UI()) ui->MissionInit(List_MsInfo_UI, st.isScoreMission);
    SequenceInit();
}

// ---- progress -----------------------------------------------------------------------------

bool MissionManager::IsFamilyOn(MissionType type) const {
    if (!CSD) return false;
    switch (type) {
    case MissionType::OrderN: return CSD->isOrderNMission;
    case MissionType::OrderS: return CSD->isOrderSMission;
    case MissionType::Wafer: return CSD->isWaferMission;
    case MissionType::Food: return CSD->isFoodMission;
    case MissionType::Bear: return CSD->isBearMission;
    case MissionType::IceCream: return CSD->isIceCreamMission;
    case MissionType::Jam: return CSD->isJamMission;
    case MissionType::EnemyJam: return CSD->isPVPJamMission;
    case MissionType::PVP: return CSD->isPVPMission;
    // These two have no switch that is tested here; a stage being set is enough.
    case MissionType::Stele:
    case MissionType::Score: return true;
    }
    return false;
}

// Reached goals are passed over, so two goals of one kind are filled one after the other in list
// order. A result of -1 means that nothing of this kind is still wanted.
int MissionManager::FirstOpenGoal(MissionKind kind) const {
    for (size_t i = 0; i < List_MsInfo_PC.size(); ++i)
        if (List_MsInfo_PC[i].kind == kind && List_MsInfo_PC[i].count > 0) return static_cast<int>(i);
    return -1;
}

// Steps a goal's animation order through 0 to 5 and back to 0. Each goal has its own counter, and
// the next animation for that goal is given the new value.
void MissionManager::AdvanceOrder(int index) {
    if (index < 0 || index >= MaxMission) return;
    oder_speed[index] = (oder_speed[index] + 1) % 6;
}

void MissionManager::LowerShown(int index, int amount, bool withSound) {
    if (index < 0 || index >= static_cast<int>(List_MsInfo_UI.size())) return;
    List_MsInfo_UI[index].count -= amount;
    if (withSound) SoundManager::Instance()->PlayEffect("move_make", false, 1.0f);
    if (UI_ThreeMatch* ui = UI()) ui->MissionUpdate(index, List_MsInfo_UI[index]);
}

void MissionManager::MissionApply(engine::GameObject* target, MissionType type, MissionKind kind, int count) {
    if (!IsFamilyOn(type)) return;
    const int index = FirstOpenGoal(kind);
    if (index < 0) return;
    // Lowered before any animation, so that the clear check and the next search for an open goal
    // already see it. The count may pass 0: with 2 left and 3 counted it becomes -1, which still
    // means reached.
    List_MsInfo_PC[index].count -= count;

    // Jam and score have no piece flying to the goal, so their display changes right here and
    // without the sound.
    if (kind == MissionKind::Jam) {
        LowerShown(index, 1, false);
        return;
    }
    if (kind == MissionKind::Score) {
        LowerShown(index, count, false);
        AdvanceOrder(index);
        return;
    }

    // The displayed count falls by what was counted (1 for every piece and obstacle), so
    // the display meets the working count once all fly-ins have landed.
    const int generation = m_Generation;
    // The index is captured by value and fits only the lists of this set-up, which is why the
    // generation travels with it.
    auto land = [this, index, count, generation] {
        if (generation != m_Generation) return; // a new stage was set up meanwhile
        LowerShown(index, count, true);
    };
    UI_ThreeMatch* ui = UI();
    // When no animation can be started, landing is done directly; otherwise the shown count would
    // stay too high for the rest of the stage.
    if (ui && gameObject().activeInHierarchy())
        StartRoutine(ui->GetMissionItemAnim(target, index, kind, oder_speed[index], type == MissionType::Food, land));
    else
        land();
    AdvanceOrder(index);
}

void MissionManager::MissionApply_Stele(engine::GameObject* target, MissionType type, MissionKind kind,
                                        int steleType) {
    (void)type;
    // The type is not checked against the stage's switches here: a goal of this kind still open is
    // enough. Each call counts one, and its landing makes no sound.
    const int index = FirstOpenGoal(kind);
    if (index < 0) return;
    List_MsInfo_PC[index].count -= 1;
    const int generation = m_Generation;
    auto land = [this, index, generation] {
        if (generation != m_Generation) return;
        LowerShown(index, 1, false);
    };
    UI_ThreeMatch* ui = UI();
    if (ui && gameObject().activeInHierarchy())
        StartRoutine(ui->GetMissionItemAnim_Stele(target, index, kind, oder_speed[index], true, steleType, land));
    else
        land();
    AdvanceOrder(index);
}

void MissionManager::MissionPlusCount(MissionType type, MissionKind kind, int count) {
    if (!CSD || type == MissionType::Score) return;
    // The three types named here may be raised without their switch being tested; the rest need it
    // on.
    switch (type) {
    case MissionType::Stele:
    case MissionType::EnemyJam:
    case MissionType::PVP: break;
    default:
        if (!IsFamilyOn(type)) return;
        break;
    }
    // Takes the first goal of the kind even if it is already reached, so a goal at 0 raised by 2
    // is open again. Both lists rise together, with no animation in between.
    for (size_t i = 0; i < List_MsInfo_PC.size(); ++i) {
        if (List_MsInfo_PC[i].kind != kind) continue;
        List_MsInfo_PC[i].count += count;
        List_MsInfo_UI[i].count += count;
        if (UI_ThreeMatch* ui = UI()) ui->MissionUpdate(static_cast<int>(i), List_MsInfo_UI[i]);
        return;
    }
}

int MissionManager::GetMissionLeftCnt(MissionType type, MissionKind kind) const {
    (void)type; // goals are told apart by kind alone
    // Gives the first goal of the kind as it stands, which can be below 0. A kind without a goal
    // gives 0, the same as one just reached.
    for (const auto& goal : List_MsInfo_PC)
        if (goal.kind == kind) return goal.count;
    return 0;
}

// ---- clear and fail --------------------------------------------------------------------------

bool MissionManager::CheckMissionClear() const {
    // With no goals in the list there is nothing left to do, so the stage counts as clear.
    for (const auto& goal : List_MsInfo_PC)
        if (goal.count > 0) return false;
    return true;
}

bool MissionManager::CheckMissionFail() {
    // An expired time bomb is tested before the moves, so it fails the stage even with moves left
    // and is the reason recorded when both apply. A result of false leaves m_FailType as it was.
    if (IsTimeBombOver) {
        m_FailType = FailType::TimeBombOver;
        return true;
    }
    if (CSD && CSD->limit_Move > 0) return false;
    m_FailType = FailType::Limit_Move;
    return true;
}

void MissionManager::MissionFailAnimation(std::function<void()> complete) {
    StartRoutine(Co_MissionFailAnimation(std::move(complete)));
}

engine::Routine MissionManager::Co_MissionFailAnimation(std::function<void()> complete) {
    Item* bomb = TimeBombOver.Get();
    // The explosion is played only when a bomb ended a stage that still had moves. In the other
    // cases `complete` runs without a wait.
    if (CSD && CSD->limit_Move > 0 && IsTimeBombOver && bomb) {
        // The position is copied before the first wait, so the later effect does not need the bomb
        // to exist any more.
        const engine::Vec3 at = bomb->transform().position();
        if (EffectManager::Instance()) EffectManager::Instance()->BombEffect(at, ColorType::None);
        co_await engine::WaitSeconds(0.3f);
        if (EffectManager::Instance()) EffectManager::Instance()->BigBrustEffect(at);
        SoundManager::Instance()->PlayEffect("timebomb_explode", false, 1.0f);
        co_await engine::WaitSeconds(1.0f);
    }
    if (complete) complete();
}

// ---- moves -----------------------------------------------------------------------------------

void MissionManager::MoveLimitApply() {
    // At 0 or below the call does nothing, so the limit is not driven negative by further moves.
    if (!CSD || CSD->limit_Move <= 0) return;
    MatchManager* match = Match();
    // The play event is sent for a stage with no clear on record. The flag is set only on sending,
    // so one play reports its first move and not the following ones.
    if (match && !match->check_session_check_play && GameManager::Instance()) {
        GameData& data = GameManager::Instance()->m_GameData;
        const int stage = match->m_StageIndex;
        if (data.SSD_GetData(stage).TotalClearCnt == 0) {
            FirebaseManager::Instance()->logEvent(
                FB_EVENT_NAME::STAGE_LEVEL,
                data.GamePlayFirst ? FB_EVENT_PARAM_NAME::newuser : FB_EVENT_PARAM_NAME::user, std::string("play"),
                stage);
            match->check_session_check_play = true;
        }
    }
    --CSD->limit_Move;
    if (UI_ThreeMatch* ui = UI()) {
        ui->MoveLimitSetting(CSD->limit_Move);
        // Tested for equality after the lowering, so the warning comes on the move from 6 to 5 and
        // not again at 4.
        if (CSD->limit_Move == 5) ui->MoveWarning();
    }
}

void MissionManager::MoveAddCnt(MoveAddType type, int cnt) {
    m_MoveAddtype = type;
    if (!CSD) return;
    CSD->limit_Move = engine::SaturatingAdd(CSD->limit_Move, cnt);
    if (UI_ThreeMatch* ui = UI()) ui->MoveLimitSetting(CSD->limit_Move);
}

void MissionManager::AD_MoveAddCnt(MoveAddType type, int cnt) {
    m_MoveAddtype = type;
    if (!CSD) return;
    std::shared_ptr<Stage> stage = CSD;
    // The closure keeps its own hold on the stage. If another stage is set up before the animation
    // calls it, the moves still go to the stage they were granted for, and the object is still
    // alive.
    auto add = [stage, cnt] { stage->limit_Move = engine::SaturatingAdd(stage->limit_Move, cnt); };
    UI_ThreeMatch* ui = UI();
    if (ui && gameObject().activeInHierarchy())
        StartRoutine(ui->CO_ADMoveLimitSetting(stage->limit_Move, cnt, add));
    else
        add();
}

void MissionManager::ApplyOfBonusTime(int cnt) {
    // Changes the number on display only; the stage's move limit is untouched.
    if (UI_ThreeMatch* ui = UI()) ui->MoveLimitSetting(cnt);
}

// ---- food -----------------------------------------------------------------------------------

int MissionManager::FoodCount() const { return FoodItem::m_Count; }

void MissionManager::MissionInterval() {
    if (!CSD || !CSD->isFoodMission) return;
    // The first call after a spawn starts the wait over and then counts itself. With an interval
    // of 2 and room on the board, that call brings food_Interval to 1 and the next to 2, which
    // lets food spawn again.
    if (food_Spawn) {
        food_Spawn = false;
        food_Interval = 0;
        food_SpawnCnt = 0;
    }
    // The wait does not advance while the board already holds the most food allowed.
    if (FoodCount() < CSD->food_MaxExist) ++food_Interval;
}

bool MissionManager::CreatFoodItem(Board* board, bool istop) {
    if (!board || !CSD || !CSD->isFoodMission) return false;
    // Pieces entering from the top are limited to the columns the stage marks for food, and a
    // column outside the board is refused before it is used as an index.
    if (istop) {
        const int x = board->X();
        if (x < 0 || x >= Stage::Width || !CSD->foodSpawnLine[x]) return false;
    }
    // Three limits must all allow a spawn: food on the board, the wait since the last one, and
    // pieces made in this round. A spawn does not restart the wait by itself, so with a
    // food_SpawnCnt of 2 a second piece may follow before the next MissionInterval.
    if (FoodCount() >= CSD->food_MaxExist) return false;
    if (food_Interval < CSD->food_Interval) return false;
    if (food_SpawnCnt >= CSD->food_SpawnCnt) return false;

    list_index.clear();
    for (size_t i = 0; i < List_MsInfo_Food.size(); ++i)
        if (List_MsInfo_Food[i].count > 0 && IsFoodKind(List_MsInfo_Food[i].kind)) list_index.push_back(static_cast<int>(i));
    if (list_index.empty()) return false;

    // The draw is among goals, not pieces: a goal with 1 left and a goal with 9 left have one
    // entry each.
    const int pick = list_index[engine::Random::Range(0, static_cast<int>(list_index.size()))];
    const ItemType food = FoodPieceOf(List_MsInfo_Food[pick].kind);
    // A spawn that made no piece (no template for the food) must not spend the budget, or
    // the stage runs out of food it never showed.
    if (!board->GenItem(food, ColorType::None, 0, true, false, false)) return false;
    CreatFoodItemApply(food);
    return true;
}

void MissionManager::CreatFoodItemApply(ItemType type) {
    // Marks the round as used, which the next MissionInterval takes as the sign to reset its
    // counters.
    food_Spawn = true;
    ++food_SpawnCnt;
    if (!IsFoodPiece(type)) return;
    const MissionKind kind = FoodKindOf(type);
    for (auto& goal : List_MsInfo_Food) {
        if (goal.kind == kind) {
            // Food on the board at the start can take this below 0; the spawn code then simply
            // finds nothing left for the goal.
            --goal.count;
            return;
        }
    }
}

// ---- jam --------------------------------------------------------------------------------------

int MissionManager::CountNotJam(PanelType stopAt) const {
    if (!CSD) return 0;
    const PanelManager* panels = PanelManager::Instance();
    int n = 0;
    for (const auto& cell : CSD->panels) {
        // A cell counts until one of its entries rules it out, so a cell with no entries counts as
        // well.
        bool counts = true;
        for (const auto& entry : cell.listinfo) {
            if (entry.paneltype == PanelType::Default_Empty || entry.paneltype == stopAt) {
                counts = false;
                break;
            }
            // A kind without a template cannot stand on the board, so it blocks nothing.
            const Panel* info = panels ? panels->GetPanelInfo(entry.paneltype) : nullptr;
            // A panel that cannot be destroyed keeps jam off its cell, unless it both holds an
            // item and is marked TogetherMission.
            if (info && !info->PanelDestroy && !(info->ItemExist && info->TogetherMission)) {
                counts = false;
                break;
            }
        }
        if (counts) ++n;
    }
    return n;
}

int MissionManager::CheckNotJamBoard() const { return CountNotJam(PanelType::Jam); }

int MissionManager::CheckNotJamBoard(bool isEnemy) const {
    // Does the same count as the version without an argument, but for either side's jam and with a
    // log line.
    const int n = CountNotJam(isEnemy ? PanelType::EnemyJam : PanelType::Jam);
    engine::Log("[JAM] :CheckNotJamBoard(" + std::string(isEnemy ? "True" : "False") + ") count is  " +
                std::to_string(n));
    return n;
}

int MissionManager::CheckJamBoard(bool isEnemy) const {
    // This method is const and cannot store the manager as Match does, so it falls back to the
    // instance without keeping it.
    const MatchManager* match = Matchmgr.Get() ? Matchmgr.Get() : MatchManager::Instance();
    if (!match) return 0;
    int n = 0;
    // Reads the live board, whereas the count of cells without jam is taken from the stage's data.
    for (const auto& ref : match->m_ListBoard)
        if (const Board* cell = ref.Get())
            if (isEnemy ? cell->m_isEnemyJamBoard : cell->m_IsJamBoard) ++n;
    return n;
}

// ---- continues ----------------------------------------------------------------------------------

// Every time bomb on the board: counters of atMost or less set to value, or (add) every
// counter raised by value. Each change shows on the bomb (and pulses at 5 or less).
void MissionManager::RaiseTimeBombs(int atMost, int value, bool add) {
    MatchManager* match = Match();
    if (!match) return;
    for (auto& ref : match->m_ListBoard) {
        Board* cell = ref.Get();
        // An empty cell or any other piece gives null here and is skipped.
        auto* bomb = cell ? dynamic_cast<TimeBombItem*>(cell->m_Item.Get()) : nullptr;
        if (!bomb) continue;
        // Adding ignores `atMost`, which is why the caller that adds can pass -1.
        if (add) bomb->SetTimeBombCnt(engine::SaturatingAdd(bomb->m_TimeBombCnt(), value));
        else if (bomb->m_TimeBombCnt() <= atMost) bomb->SetTimeBombCnt(value);
    }
}

void MissionManager::ContinueBonus(int continueType) {
    if (!CSD) return;
    // Types 0 to 2 add 5 moves to what is left and lift bombs at 4 or less to 5, so a bomb at 7
    // keeps its 7. Values other than these and 5 do nothing.
    if (continueType >= 0 && continueType <= 2) {
        MoveAddCnt(MoveAddType::Continue, 5);
        RaiseTimeBombs(4, 5, false);
        if (MatchManager* match = Match()) {
            // Play resumes when the bonus item is done, which may be later, so the callback looks
            // the manager up again and does nothing if it is gone.
            engine::Ref<MatchManager> ref(match);
            match->Continue_BonusItem(continueType, [ref] {
                if (MatchManager* m = ref.Get()) m->SetMatchState(MatchState::Playing);
            });
        }
    } else if (continueType == 5) {
        // Raises the moves to at least 5 rather than adding 5: 3 becomes 5 and 8 stays 8.
        if (CSD->limit_Move < 5) CSD->limit_Move = 5;
        if (UI_ThreeMatch* ui = UI()) ui->MoveLimitSetting(CSD->limit_Move);
        // Cleared so that the next fail check does not report the same bomb again. Every bomb then
        // gains 5, so one at 0 goes to 5 and one at 2 to 7.
        IsTimeBombOver = false;
        RaiseTimeBombs(-1, 5, true);
        if (MatchManager* match = Match()) match->SetMatchState(MatchState::Playing);
    }
}
