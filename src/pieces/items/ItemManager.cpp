/*
 * Creates pieces from a template table through the object pool, and answers whether one of six
 * special kinds may enter at a given cell. Each of these kinds has an interval, a spawn count and
 * a create flag, which one shared test reads together with the stage's limits. A passed test
 * raises the count and sets the flag; the kind's interval step later turns that flag into a fresh
 * wait. Init has to run at the start of a stage, before the tests. The weighted draw for mystery
 * outcomes stands apart from these counters.
 */
#include "pieces/items/ItemManager.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "board/ObjectPool.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "pieces/items/ChameleonItem.h"
#include "pieces/items/DonutItem.h"
#include "pieces/items/KeyItem.h"
#include "pieces/items/Item.h"
#include "pieces/items/JellyMon.h"
#include "pieces/items/MysteryItem.h"
#include "pieces/items/SpiralItem.h"
#include "pieces/items/TimeBombItem.h"
#include "stages/DataManager.h"
#include "stages/Stage.h"

// The methods below look the manager up again through Instance() and do not read this field.
void ItemManager::Start() { MatchMgr = MatchManager::Instance(); }

bool ItemManager::HasTemplate(ItemType type) const {
    // The first row of the kind decides, as in CreateItem, so a later row of the same kind is
    // never looked at.
    for (const auto& row : List_Item)
        if (row.m_ItemType == type) return static_cast<bool>(row.m_ItemObj);
    return false;
}

engine::GameObject* ItemManager::CreateItem(ItemType type) {
    for (const auto& row : List_Item) {
        if (row.m_ItemType != type) continue;
        engine::GameObject* tmpl = row.m_ItemObj.Get();
        // A matching row with an empty template ends the search with null, so callers must be
        // ready for null even when the kind has a row.
        if (!tmpl || !ObjectPool::Instance()) return nullptr;
        engine::Transform* parent = nullptr;
        // Without a manager or a game field the parent stays null and the piece is still requested
        // from the pool.
        if (MatchManager* mgr = MatchManager::Instance())
            if (engine::GameObject* field = mgr->GameField.Get()) parent = &field->transform();
        return ObjectPool::Instance()->GetObject(tmpl, parent);
    }
    return nullptr;
}

void ItemManager::Init() {
    Spiral_Interval = Spiral_SpawnCnt = 0;
    Donut_Interval = Donut_SpawnCnt = 0;
    TimeBomb_Interval = TimeBomb_SpawnCnt = 0;
    // While the counters run on, a Mystery_Interval of 4 left by one stage already meets an
    // interval of 3 in the next, so that kind can pass its test before a single interval step.
    if (!CountersRunOnIntoNextStage) {
        Spiral_Create = Donut_Create = TimeBomb_Create = false;
        Mystery_Interval = Mystery_SpawnCnt = 0, Mystery_Create = false;
        Chameleon_Interval = Chameleon_SpawnCnt = 0, Chameleon_Create = false;
        Key_Interval = Key_SpawnCnt = 0, Key_Create = false;
    }
    JellyMon::StageInit();
    // The loaders log a missing table and give an empty one (every outcome plain).
    if (!m_MysteryData) m_MysteryData = DataManager::LoadMysteryData(0);
    // Both tables are loaded once and kept for later calls; only an empty optional triggers a
    // load.
    if (!m_S_TreeData) m_S_TreeData = DataManager::LoadSTreeData(0);
}

// The six spawnable kinds answer from their class's own counter without a board scan, which keeps
// SpawnTest cheap when it asks for each cell.
int ItemManager::LiveCount(ItemType type) {
    switch (type) {
    case ItemType::Spiral: return SpiralItem::m_Count;
    case ItemType::Donut: return DonutItem::m_Count;
    case ItemType::TimeBomb: return TimeBombItem::m_Count;
    case ItemType::Mystery: return MysteryItem::m_Count;
    case ItemType::Chameleon: return ChameleonItem::m_Count;
    case ItemType::Key: return KeyItem::m_Count;
    default: break;
    }
    // Any other kind is counted on the board.
    MatchManager* mgr = MatchManager::Instance();
    if (!mgr) return 0;
    int n = 0;
    // Empty references and cells without an item are skipped before the item's type is read.
    for (const auto& ref : mgr->m_ListBoard)
        if (const Board* b = ref.Get(); b && b->IsItemExist() && b->m_Item->m_ItemType == type) ++n;
    return n;
}

MysteryItemType ItemManager::DrawMysteryOutcome(bool onlyItem) {
    MatchManager* mgr = MatchManager::Instance();
    // Repeats the load from Init so that a draw made before Init still has a table to read.
    if (!m_MysteryData) m_MysteryData = DataManager::LoadMysteryData(0);
    const MysteryData& d = *m_MysteryData;
    const int row = mgr && mgr->m_CSD ? static_cast<int>(mgr->m_CSD->Mystery_SettingType) : 0;
    // The row indexes three separate lists, so it must fit all of them. Without a manager or a
    // stage, row 0 is used.
    if (row < 0 || row >= static_cast<int>(d.List_Prob.size()) || row >= static_cast<int>(d.total.size()) ||
        row >= static_cast<int>(d.totalonlyItem.size())) {
        engine::LogWarning("Mystery setting " + std::to_string(row) + " has no weight row; the outcome is plain");
        return MysteryItemType::Normal;
    }
    // Each number is both a weight column and the outcome's enum value. The row's totalonlyItem
    // should equal the sum of exactly these columns: a larger total sends the surplus to Normal, a
    // smaller one cuts the chance of the last columns.
    static constexpr int bare[] = {0, 1, 2, 3, 4, 16, 17, 18, 20};
    const auto& weights = d.List_Prob[static_cast<size_t>(row)];
    const int total = onlyItem ? d.totalonlyItem[static_cast<size_t>(row)] : d.total[static_cast<size_t>(row)];
    if (total <= 0) return MysteryItemType::Normal;
    const int r = engine::Random::Range(0, total);
    int sum = 0;
    // Adds up weights until the sum passes r. With weights 5, 3, 2 and r = 6 the sums run 5, 8, so
    // column 1 wins. A column past the end of the row adds nothing, and a weight of zero can never
    // win.
    auto reached = [&](int column) {
        if (column >= static_cast<int>(weights.size())) return false;
        sum += weights[static_cast<size_t>(column)];
        return r < sum;
    };
    if (onlyItem) {
        for (int c : bare)
            if (reached(c)) return static_cast<MysteryItemType>(c);
    } else {
        for (int c = 0; c < MysteryData::ColumnCount; ++c)
            if (reached(c)) return static_cast<MysteryItemType>(c);
    }
    return MysteryItemType::Normal;
}

// Only the first Normal row is handed to the pool, and the search stops there even if its template
// is empty.
void ItemManager::Init_ObjectPool_Item() {
    if (!ObjectPool::Instance()) return;
    for (const auto& row : List_Item)
        if (row.m_ItemType == ItemType::Normal) {
            if (engine::GameObject* tmpl = row.m_ItemObj.Get()) ObjectPool::Instance()->Restore_Obj(tmpl);
            return;
        }
}

// The counters come in by reference, so one set of rules serves all six kinds. Each refusal
// returns before anything is written; a true answer has already booked the spawn.
bool ItemManager::SpawnTest(Board* bd, bool lineTested, ItemType type, int& interval, int& spawnCnt,
                            bool& create, bool refusedInBonus, bool needsBottle) {
    MatchManager* mgr = MatchManager::Instance();
    if (!bd || !mgr || !mgr->m_CSD) return false;
    const Stage& s = *mgr->m_CSD;
    const Stage::Line* line = nullptr;
    int minExist = 0, maxExist = 0, stageInterval = 0, stageSpawn = 0;
    switch (type) {
    case ItemType::Spiral:
        line = &s.SpiralSpawnLine, minExist = s.Spiral_MinExist, maxExist = s.Spiral_MaxExist;
        stageInterval = s.Spiral_Interval, stageSpawn = s.Spiral_SpawnCnt;
        break;
    case ItemType::Donut:
        line = &s.DonutSpawnLine, minExist = s.Donut_MinExist, maxExist = s.Donut_MaxExist;
        stageInterval = s.Donut_Interval, stageSpawn = s.Donut_SpawnCnt;
        break;
    case ItemType::TimeBomb:
        line = &s.TimeBombSpawnLine, minExist = s.TimeBomb_MinExist, maxExist = s.TimeBomb_MaxExist;
        stageInterval = s.TimeBomb_Interval, stageSpawn = s.TimeBomb_SpawnCnt;
        break;
    case ItemType::Mystery:
        line = &s.MysterySpawnLine, minExist = s.Mystery_MinExist, maxExist = s.Mystery_MaxExist;
        stageInterval = s.Mystery_Interval, stageSpawn = s.Mystery_SpawnCnt;
        break;
    case ItemType::Chameleon:
        line = &s.ChameleonSpawnLine, minExist = s.Chameleon_MinExist, maxExist = s.Chameleon_MaxExist;
        stageInterval = s.Chameleon_Interval, stageSpawn = s.Chameleon_SpawnCnt;
        break;
    case ItemType::Key:
        line = &s.KeySpawnLine, minExist = s.Key_MinExist, maxExist = s.Key_MaxExist;
        stageInterval = s.Key_Interval, stageSpawn = s.Key_SpawnCnt;
        break;
    default: return false;
    }
    // The stage's own numbers refuse most spawns; they are read before the list of templates.
    if (maxExist <= 0 || interval < stageInterval) return false;
    // The spawn line is indexed by the cell's column, so X() must lie within the line. Callers
    // that pass lineTested as false skip this restriction.
    if (lineTested && !(*line)[static_cast<size_t>(bd->X())]) return false;
    if (needsBottle && Board::m_ListBottlePanel.empty()) return false;
    // A kind without a piece template cannot enter the board.
    if (!HasTemplate(type)) return false;
    const int live = LiveCount(type);
    if (live >= maxExist) return false;
    // Below the minimum the spawn count is ignored. With minimum 2, maximum 5 and a spawn count of
    // 1, one live piece passes however many have spawned, three pass only while spawnCnt is 0, and
    // five are refused above. The interval still applies in every case.
    if (live >= minExist && spawnCnt >= stageSpawn) return false;
    if (refusedInBonus && mgr->m_MatchState == MatchState::BonusTime) return false;
    spawnCnt += 1;
    // The interval is left alone here, so further cells can pass until the next interval step, up
    // to the limits above.
    create = true;
    return true;
}

bool ItemManager::StageSpawnsAnyKind() const {
    MatchManager* mgr = MatchManager::Instance();
    if (!mgr || !mgr->m_CSD) return false;
    const Stage& s = *mgr->m_CSD;
    // Must name the same kinds as SpawnTest: a kind added there but not here could spawn while
    // this still answers false.
    return s.Spiral_MaxExist > 0 || s.Donut_MaxExist > 0 || s.TimeBomb_MaxExist > 0 || s.Mystery_MaxExist > 0 ||
           s.Chameleon_MaxExist > 0 || s.Key_MaxExist > 0;
}

bool ItemManager::IsCreateSpiral(Board* bd, bool istop) {
    // istop decides whether the column's spawn line is consulted. The last two arguments are the
    // bonus-time refusal and the need for a bottle panel.
    return SpawnTest(bd, istop, ItemType::Spiral, Spiral_Interval, Spiral_SpawnCnt,
                     Spiral_Create, false, false);
}
bool ItemManager::IsCreateDonut(Board* bd) {
    return SpawnTest(bd, true, ItemType::Donut, Donut_Interval, Donut_SpawnCnt,
                     Donut_Create, false, false);
}
bool ItemManager::IsCreateTimeBomb(Board* bd, bool istop) {
    return SpawnTest(bd, istop, ItemType::TimeBomb, TimeBomb_Interval,
                     TimeBomb_SpawnCnt, TimeBomb_Create, true, false);
}
bool ItemManager::IsCreateMystery(Board* bd) {
    return SpawnTest(bd, true, ItemType::Mystery, Mystery_Interval, Mystery_SpawnCnt,
                     Mystery_Create, true, false);
}
bool ItemManager::IsCreateChameleon(Board* bd) {
    return SpawnTest(bd, true, ItemType::Chameleon, Chameleon_Interval,
                     Chameleon_SpawnCnt, Chameleon_Create, true, false);
}
bool ItemManager::IsCreateKey(Board* bd, bool istop) {
    // The one kind that needs a bottle panel on the board; it is refused in bonus time as well.
    return SpawnTest(bd, istop, ItemType::Key, Key_Interval, Key_SpawnCnt, Key_Create, true,
                     true);
}

// After a spawn the interval restarts at 1, not 0. With a stage interval of 3, two more steps
// without a spawn reopen the test, while a counter that Init set to 0 needs three.
void ItemManager::IntervalApply(int& interval, int& spawnCnt, bool& create) {
    if (create) {
        interval = 1;
        create = false;
        spawnCnt = 0;
    } else {
        interval += 1;
    }
}

void ItemManager::Spiral_IntervalApply() { IntervalApply(Spiral_Interval, Spiral_SpawnCnt, Spiral_Create); }
void ItemManager::Donut_IntervalApply() { IntervalApply(Donut_Interval, Donut_SpawnCnt, Donut_Create); }
void ItemManager::TimeBomb_IntervalApply() { IntervalApply(TimeBomb_Interval, TimeBomb_SpawnCnt, TimeBomb_Create); }
void ItemManager::Mystery_IntervalApply() { IntervalApply(Mystery_Interval, Mystery_SpawnCnt, Mystery_Create); }
void ItemManager::Chameleon_IntervalApply() {
    IntervalApply(Chameleon_Interval, Chameleon_SpawnCnt, Chameleon_Create);
}
void ItemManager::Key_IntervalApply() { IntervalApply(Key_Interval, Key_SpawnCnt, Key_Create); }

// These check no limit, so the count may go beyond the stage's number; SpawnTest compares with >=
// and still refuses then. Calling one after a passed IsCreate test would count the same spawn
// twice.
void ItemManager::Spiral_ItemCreateApply() { Spiral_SpawnCnt += 1, Spiral_Create = true; }
void ItemManager::Donut_ItemCreateApply() { Donut_SpawnCnt += 1, Donut_Create = true; }
void ItemManager::TimeBomb_ItemCreateApply() { TimeBomb_SpawnCnt += 1, TimeBomb_Create = true; }
void ItemManager::Mystery_ItemCreateApply() { Mystery_SpawnCnt += 1, Mystery_Create = true; }
void ItemManager::Chameleon_ItemCreateApply() { Chameleon_SpawnCnt += 1, Chameleon_Create = true; }
void ItemManager::Key_ItemCreateApply() { Key_SpawnCnt += 1, Key_Create = true; }
