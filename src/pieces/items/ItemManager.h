#pragma once
#include "board/Manager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "pieces/items/ItemObj.h"
#include "stages/MysteryData.h"
#include "stages/MysteryItemType.h"
#include "stages/S_TreeData.h"

#include <optional>
#include <vector>

class Board;
class MatchManager;

// Makes pieces from their templates and decides when the stage's collectable and obstacle
// pieces may enter the board.
class ItemManager : public Manager<ItemManager> {
public:
    // The mystery, chameleon and key counters and every kind's create flag run on from one
    // stage into the next (only the spiral, donut and time-bomb counters restart with a
    // stage): a stage's first spawns of those kinds depend on how the last stage ended.
    // Switch it off to restart every counter with each stage.
    static constexpr bool CountersRunOnIntoNextStage = true;

    engine::Ref<MatchManager> MatchMgr;
    std::vector<ItemObj> List_Item;
    int Spiral_Interval = 0, Spiral_SpawnCnt = 0;
    bool Spiral_Create = false;
    int Donut_Interval = 0, Donut_SpawnCnt = 0;
    bool Donut_Create = false;
    int TimeBomb_Interval = 0, TimeBomb_SpawnCnt = 0;
    bool TimeBomb_Create = false;
    std::optional<MysteryData> m_MysteryData;
    int Mystery_Interval = 0, Mystery_SpawnCnt = 0;
    bool Mystery_Create = false;
    int Chameleon_Interval = 0, Chameleon_SpawnCnt = 0;
    bool Chameleon_Create = false;
    int Key_Interval = 0, Key_SpawnCnt = 0;
    bool Key_Create = false;
    std::optional<S_TreeData> m_S_TreeData;

    // A pooled instance of the kind's template under the game field; none without a row.
    engine::GameObject* CreateItem(ItemType type);
    bool HasTemplate(ItemType type) const;
    void Init();
    void Init_ObjectPool_Item();

    // False when the stage allows none of the kinds below on the board (every maximum is
    // zero or less): then every one of the rules refuses.
    bool StageSpawnsAnyKind() const;
    bool IsCreateSpiral(Board* bd, bool istop);
    bool IsCreateDonut(Board* bd);
    bool IsCreateTimeBomb(Board* bd, bool istop);
    bool IsCreateMystery(Board* bd);
    bool IsCreateChameleon(Board* bd);
    bool IsCreateKey(Board* bd, bool istop);

    void Spiral_IntervalApply();
    void Donut_IntervalApply();
    void TimeBomb_IntervalApply();
    void Mystery_IntervalApply();
    void Chameleon_IntervalApply();
    void Key_IntervalApply();

    // A spawn made without the test still counts.
    void Spiral_ItemCreateApply();
    void Donut_ItemCreateApply();
    void TimeBomb_ItemCreateApply();
    void Mystery_ItemCreateApply();
    void Chameleon_ItemCreateApply();
    void Key_ItemCreateApply();

    // The outcome of a burst mystery piece, drawn from the stage's row of the weight table;
    // `onlyItem` limits the draw to the outcomes that are a bare piece.
    MysteryItemType DrawMysteryOutcome(bool onlyItem);
    // Pieces of a kind in play: the kind's live counter.
    static int LiveCount(ItemType type);

protected:
    void Start() override;

private:
    bool SpawnTest(Board* bd, bool lineTested, ItemType type, int& interval, int& spawnCnt, bool& create,
                   bool refusedInBonus, bool needsBottle);
    static void IntervalApply(int& interval, int& spawnCnt, bool& create);
};
