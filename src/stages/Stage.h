#pragma once
#include "stages/ColorType.h"
#include "stages/ConveyerBeltDir.h"
#include "stages/ConveyerBeltType.h"
#include "stages/DROP_DIR.h"
#include "stages/ItemType.h"
#include "stages/MissionInfo.h"
#include "stages/MissionKind.h"
#include "stages/MissionType.h"
#include "stages/MysteryItemType.h"
#include "stages/MysterySettingType.h"
#include "stages/PanelData.h"
#include "stages/PanelSort.h"
#include "stages/PanelType.h"
#include "stages/Pannels.h"
#include "stages/S_TreeSettingType.h"
#include "stages/SQR_DIR.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One stage's definition, shared by the board, the goal keeper and the stage screen while
// the stage runs. Cell arrays are indexed X + 9 * Y (row 0 at the top); line arrays by
// column (the X lines) or row (the Y lines). Fields are in the order the stage file writes
// them. Only limit_Move changes during play: it counts the moves left.
class Stage {
public:
    static constexpr int Width = 9;
    static constexpr int Height = 9;
    static constexpr int CellCount = Width * Height;

    using Line = std::array<bool, 9>;

    Stage();

    // One U direction per cell, for stages that do not define their own gravity.
    void CreateGravity();

    std::vector<std::vector<DROP_DIR>> DropDirs;
    bool isUseGravity = false;
    std::array<Pannels, CellCount> panels{};
    std::array<ItemType, CellCount> items{};
    std::array<ColorType, CellCount> colors{};
    std::vector<int> focus;

    Line defaultSpawnLine{};
    Line foodSpawnLine{};
    Line SpiralSpawnLine{};
    Line DonutSpawnLine{};
    Line TimeBombSpawnLine{};
    Line MysterySpawnLine{};
    Line ChameleonSpawnLine{};
    Line KeySpawnLine{};
    Line defaultSpawnLineY{};
    Line foodSpawnLineY{};
    Line SpiralSpawnLineY{};
    Line DonutSpawnLineY{};
    Line TimeBombSpawnLineY{};
    Line MysterySpawnLineY{};
    Line ChameleonSpawnLineY{};
    Line KeySpawnLineY{};

    // Entry i: colour i + 1 (RED .. ORANGE) appears.
    std::array<bool, 6> appearColor{};

    int64_t scoreStar1 = 0;
    int64_t scoreStar2 = 0;
    int64_t scoreStar3 = 0;
    int limit_Move = 0;

    MissionType missionType = MissionType::OrderN;
    bool isOrderNMission = false;
    bool isOrderSMission = false;
    bool isWaferMission = false;
    bool isFoodMission = false;
    bool isBearMission = false;
    bool isIceCreamMission = false;
    bool isJamMission = false;
    bool isPVPJamMission = false;
    bool isScoreMission = false;
    bool isPVPMission = false;
    std::vector<MissionInfo> missionInfo;

    int food_MaxExist = 0;
    int food_Interval = 0;
    int food_SpawnCnt = 0;

    int Spiral_MinExist = 0;
    int Spiral_MaxExist = 0;
    int Spiral_Interval = 0;
    int Spiral_SpawnCnt = 0;

    int Donut_MinExist = 0;
    int Donut_MaxExist = 0;
    int Donut_Interval = 0;
    int Donut_SpawnCnt = 0;

    int TimeBomb_MinExist = 0;
    int TimeBomb_MaxExist = 0;
    int TimeBomb_Interval = 0;
    int TimeBomb_SpawnCnt = 0;
    int TimeBomb_FirstCount = 15;

    int Bear_MaxExist = 0;
    int Bear_Interval = 0;

    int IceCream_Interval = 1;
    int IceCreamCreator_Interval = 1;

    MysterySettingType Mystery_SettingType = MysterySettingType::Mystery_Basic;
    int Mystery_MinExist = 0;
    int Mystery_MaxExist = 0;
    int Mystery_Interval = 0;
    int Mystery_SpawnCnt = 0;

    int Chameleon_MinExist = 0;
    int Chameleon_MaxExist = 0;
    int Chameleon_Interval = 0;
    int Chameleon_SpawnCnt = 0;

    int Key_MinExist = 0;
    int Key_MaxExist = 0;
    int Key_Interval = 0;
    int Key_SpawnCnt = 0;

    S_TreeSettingType S_Tree_SettingType = S_TreeSettingType::Basic;
    std::array<ItemType, 4> GemvarTreeItem{};
    std::array<ColorType, 4> GemvarTreeItemColor{};

    // Encrypted permutations of items, colors and panels as the file stores them.
    std::string _ORIKey;
    std::string _ORCKey;
    std::string _ORPKey;

    bool operator==(const Stage&) const = default;
};
