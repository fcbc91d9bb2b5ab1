#include "pieces/items/ItemManager.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "board/ObjectPool.h"
#include "stages/DataManager.h"
#include "stages/Stage.h"

ItemManager* ItemManager::Instance = nullptr;

void ItemManager::Awake() { Instance = this; }

void ItemManager::Start() { MatchMgr = MatchManager::Instance; }

void ItemManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool ItemManager::HasTemplate(ItemType type) const {
    for (const auto& row : List_Item)
        if (row.m_ItemType == type) return static_cast<bool>(row.m_ItemObj);
    return false;
}

engine::GameObject* ItemManager::CreateItem(ItemType type) {
    for (const auto& row : List_Item) {
        if (row.m_ItemType != type) continue;
        engine::GameObject* tmpl = row.m_ItemObj.Get();
        if (!tmpl || !ObjectPool::Instance) return nullptr;
        engine::Transform* parent = nullptr;
        if (MatchManager* mgr = MatchManager::Instance)
            if (engine::GameObject* field = mgr->GameField.Get()) parent = &field->transform();
        return ObjectPool::Instance->GetObject(tmpl, parent);
    }
    return nullptr;
}

void ItemManager::Init() {
    Spiral_Interval = Spiral_SpawnCnt = 0;
    Donut_Interval = Donut_SpawnCnt = 0;
    TimeBomb_Interval = TimeBomb_SpawnCnt = 0;
    if (!m_MysteryData) m_MysteryData = DataManager::LoadMysteryData(0);
    if (!m_S_TreeData) m_S_TreeData = DataManager::LoadSTreeData(0);
}

void ItemManager::Init_ObjectPool_Item() {
    if (!ObjectPool::Instance) return;
    for (const auto& row : List_Item)
        if (row.m_ItemType == ItemType::Normal) {
            if (engine::GameObject* tmpl = row.m_ItemObj.Get()) ObjectPool::Instance->Restore_Obj(tmpl);
            return;
        }
}

bool ItemManager::SpawnTest(Board* bd, bool lineTested, ItemType type, int live, int& interval, int& spawnCnt,
                            bool& create, bool refusedInBonus, bool needsBottle) {
    MatchManager* mgr = MatchManager::Instance;
    if (!bd || !mgr || !mgr->m_CSD) return false;
    // A kind without a piece template cannot enter the board.
    if (!HasTemplate(type)) return false;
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
    if (lineTested && !(*line)[static_cast<size_t>(bd->X())]) return false;
    if (needsBottle && Board::m_ListBottlePanel.empty()) return false;
    if (live >= maxExist || interval < stageInterval) return false;
    if (live >= minExist && spawnCnt >= stageSpawn) return false;
    if (refusedInBonus && mgr->m_MatchState == MatchState::BonusTime) return false;
    spawnCnt += 1;
    create = true;
    return true;
}

// The live counters of the stage pieces belong to their classes; none of those pieces has
// a template yet, so none is in play.
bool ItemManager::IsCreateSpiral(Board* bd, bool istop) {
    return SpawnTest(bd, istop, ItemType::Spiral, 0, Spiral_Interval, Spiral_SpawnCnt, Spiral_Create, false, false);
}
bool ItemManager::IsCreateDonut(Board* bd) {
    return SpawnTest(bd, true, ItemType::Donut, 0, Donut_Interval, Donut_SpawnCnt, Donut_Create, false, false);
}
bool ItemManager::IsCreateTimeBomb(Board* bd, bool istop) {
    return SpawnTest(bd, istop, ItemType::TimeBomb, 0, TimeBomb_Interval, TimeBomb_SpawnCnt, TimeBomb_Create, true,
                     false);
}
bool ItemManager::IsCreateMystery(Board* bd) {
    return SpawnTest(bd, true, ItemType::Mystery, 0, Mystery_Interval, Mystery_SpawnCnt, Mystery_Create, true, false);
}
bool ItemManager::IsCreateChameleon(Board* bd) {
    return SpawnTest(bd, true, ItemType::Chameleon, 0, Chameleon_Interval, Chameleon_SpawnCnt, Chameleon_Create, true,
                     false);
}
bool ItemManager::IsCreateKey(Board* bd, bool istop) {
    return SpawnTest(bd, istop, ItemType::Key, 0, Key_Interval, Key_SpawnCnt, Key_Create, true, true);
}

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
