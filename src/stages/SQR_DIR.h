/*
 * Numbers the directions around a cell and pairs each with its text name. Straight neighbours take
 * 1 to 4 and diagonals 5 to 8; right precedes left at the top, but left precedes right at the
 * bottom.
 */
#pragma once
#include "stages/EnumTable.h"

// The eight neighbours of a cell.
enum class SQR_DIR : int {
    NONE = 0,
    TOP = 1,
    BOTTOM = 2,
    LEFT = 3,
    RIGHT = 4,
    TOPRIGHT = 5,
    TOPLEFT = 6,
    BOTTOMLEFT = 7,
    BOTTOMRIGHT = 8,
};

template <>
struct EnumTraits<SQR_DIR> {
    static constexpr EnumEntry<SQR_DIR> entries[] = {
        {"NONE", SQR_DIR::NONE},
        {"TOP", SQR_DIR::TOP},
        {"BOTTOM", SQR_DIR::BOTTOM},
        {"LEFT", SQR_DIR::LEFT},
        {"RIGHT", SQR_DIR::RIGHT},
        {"TOPRIGHT", SQR_DIR::TOPRIGHT},
        {"TOPLEFT", SQR_DIR::TOPLEFT},
        {"BOTTOMLEFT", SQR_DIR::BOTTOMLEFT},
        {"BOTTOMRIGHT", SQR_DIR::BOTTOMRIGHT},
    };
};

M3_ENUM_NAMES(SQR_DIR)
