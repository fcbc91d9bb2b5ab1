/*
 * Gives every goal family a fixed number and a matching name entry, which M3_ENUM_NAMES then takes
 * up for the enum.
 */
#pragma once
#include "stages/EnumTable.h"

// Goal families.
enum class MissionType : int {
    OrderN = 0,
    OrderS = 1,
    Wafer = 2,
    Food = 3,
    Bear = 4,
    IceCream = 5,
    Jam = 6,
    Stele = 7,
    Score = 8,
    EnemyJam = 9,
    PVP = 10,
};

// Nothing in this header ties the table to the enum, so a new family has to be entered in both.
template <>
struct EnumTraits<MissionType> {
    static constexpr EnumEntry<MissionType> entries[] = {
        {"OrderN", MissionType::OrderN},
        {"OrderS", MissionType::OrderS},
        {"Wafer", MissionType::Wafer},
        {"Food", MissionType::Food},
        {"Bear", MissionType::Bear},
        {"IceCream", MissionType::IceCream},
        {"Jam", MissionType::Jam},
        {"Stele", MissionType::Stele},
        {"Score", MissionType::Score},
        {"EnemyJam", MissionType::EnemyJam},
        {"PVP", MissionType::PVP},
    };
};

M3_ENUM_NAMES(MissionType)
