/*
 * Defines the piece kinds and the table that ties each to its name, from which the shared enum
 * templates derive name, number and position look-ups.
 */
#pragma once
#include "stages/EnumTable.h"

// Piece kinds; the numbers are stored in stage files and records.
enum class ItemType : int {
    None = -1,
    Normal = 0,
    Butterfly = 1,
    Line_X = 2,
    Line_Y = 3,
    Line_C = 4,
    Bomb = 5,
    Rainbow = 6,
    CondItem_Last = 7,
    Donut = 20,
    Spiral = 21,
    JellyBear = 22,
    TimeBomb = 23,
    Mystery = 30,
    Chameleon = 31,
    JellyMon = 35,
    Ghost = 36,
    Key = 40,
    BonusCross = 90,
    BonusBomb = 91,
    Misson_Food1 = 100,
    Misson_Food2 = 101,
    Misson_Food3 = 102,
    Misson_Food4 = 103,
    Misson_Food5 = 104,
    Misson_Food6 = 105,
};

// Every enumerator needs an entry here: one left out still compiles, but has an empty name,
// position -1 and counts as undefined. Positions are codes too: Donut is number 20 but position 9,
// so an entry inserted before it shifts its code and all later ones. Names are matched exactly,
// spelling included, so changing one stops JSON that uses the old name from being read.
template <>
struct EnumTraits<ItemType> {
    static constexpr EnumEntry<ItemType> entries[] = {
        {"None", ItemType::None},
        {"Normal", ItemType::Normal},
        {"Butterfly", ItemType::Butterfly},
        {"Line_X", ItemType::Line_X},
        {"Line_Y", ItemType::Line_Y},
        {"Line_C", ItemType::Line_C},
        {"Bomb", ItemType::Bomb},
        {"Rainbow", ItemType::Rainbow},
        {"CondItem_Last", ItemType::CondItem_Last},
        {"Donut", ItemType::Donut},
        {"Spiral", ItemType::Spiral},
        {"JellyBear", ItemType::JellyBear},
        {"TimeBomb", ItemType::TimeBomb},
        {"Mystery", ItemType::Mystery},
        {"Chameleon", ItemType::Chameleon},
        {"JellyMon", ItemType::JellyMon},
        {"Ghost", ItemType::Ghost},
        {"Key", ItemType::Key},
        {"BonusCross", ItemType::BonusCross},
        {"BonusBomb", ItemType::BonusBomb},
        {"Misson_Food1", ItemType::Misson_Food1},
        {"Misson_Food2", ItemType::Misson_Food2},
        {"Misson_Food3", ItemType::Misson_Food3},
        {"Misson_Food4", ItemType::Misson_Food4},
        {"Misson_Food5", ItemType::Misson_Food5},
        {"Misson_Food6", ItemType::Misson_Food6},
    };
};

// Must follow the table, which its compile-time order check reads.
M3_ENUM_NAMES(ItemType)
