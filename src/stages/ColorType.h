/*
 * Ties each piece colour to a fixed number and to the text name listed in its EnumTraits.
 */
#pragma once
#include "stages/EnumTable.h"

// Piece colours; Rnd asks the first fill for a random appearing colour.
enum class ColorType : int {
    None = 0,
    RED = 1,
    YELLOW = 2,
    GREEN = 3,
    BLUE = 4,
    PURPLE = 5,
    ORANGE = 6,
    Rnd = 7,
};

template <>
struct EnumTraits<ColorType> {
    // DataManager packs a name as its position here plus a letter, so GREEN becomes "3C";
    // reordering entries would change what packed stages mean.
    static constexpr EnumEntry<ColorType> entries[] = {
        {"None", ColorType::None},
        {"RED", ColorType::RED},
        {"YELLOW", ColorType::YELLOW},
        {"GREEN", ColorType::GREEN},
        {"BLUE", ColorType::BLUE},
        {"PURPLE", ColorType::PURPLE},
        {"ORANGE", ColorType::ORANGE},
        {"Rnd", ColorType::Rnd},
    };
};

M3_ENUM_NAMES(ColorType)
