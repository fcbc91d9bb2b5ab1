/*
 * Numbers the outcomes of a mystery piece and lists their names. The numbers double as column
 * indices of the MysteryData weight table, so their order is part of the data and not a matter of
 * taste.
 */
#pragma once
#include "stages/EnumTable.h"

// What a mystery piece turns into; one weight per value before Last.
enum class MysteryItemType : int {
    Normal = 0,
    Line = 1,
    Bomb = 2,
    XLine = 3,
    Rainbow = 4,
    // The five iced forms repeat the order of 0 to 4, shifted by 5: Line is 1 and Line_Ice is 6.
    Normal_Ice = 5,
    Line_Ice = 6,
    Bomb_Ice = 7,
    XLine_Ice = 8,
    Rainbow_Ice = 9,
    Bread1 = 10,
    Bread2 = 11,
    Bread3 = 12,
    Bread4 = 13,
    Bread5 = 14,
    IceCream = 15,
    // MysteryData::InitTotal picks 16, 17, 18 and 20 by plain number, so renumbering these would
    // change its second total.
    JellyBear = 16,
    Spiral = 17,
    TimeBomb = 18,
    Normal_Lolly = 19,
    Chameleon = 20,
    // Equals MysteryData::ColumnCount; a new outcome has to raise both.
    Last = 21,
};

template <>
struct EnumTraits<MysteryItemType> {
    static constexpr EnumEntry<MysteryItemType> entries[] = {
        {"Normal", MysteryItemType::Normal},
        {"Line", MysteryItemType::Line},
        {"Bomb", MysteryItemType::Bomb},
        {"XLine", MysteryItemType::XLine},
        {"Rainbow", MysteryItemType::Rainbow},
        {"Normal_Ice", MysteryItemType::Normal_Ice},
        {"Line_Ice", MysteryItemType::Line_Ice},
        {"Bomb_Ice", MysteryItemType::Bomb_Ice},
        {"XLine_Ice", MysteryItemType::XLine_Ice},
        {"Rainbow_Ice", MysteryItemType::Rainbow_Ice},
        {"Bread1", MysteryItemType::Bread1},
        {"Bread2", MysteryItemType::Bread2},
        {"Bread3", MysteryItemType::Bread3},
        {"Bread4", MysteryItemType::Bread4},
        {"Bread5", MysteryItemType::Bread5},
        {"IceCream", MysteryItemType::IceCream},
        {"JellyBear", MysteryItemType::JellyBear},
        {"Spiral", MysteryItemType::Spiral},
        {"TimeBomb", MysteryItemType::TimeBomb},
        {"Normal_Lolly", MysteryItemType::Normal_Lolly},
        {"Chameleon", MysteryItemType::Chameleon},
        {"Last", MysteryItemType::Last},
    };
};

M3_ENUM_NAMES(MysteryItemType)
