#pragma once
#include "stages/EnumTable.h"

// The side a cell takes its pieces from; List marks an explicit drop start.
enum class DROP_DIR : int {
    U = 0,
    D = 1,
    L = 2,
    R = 3,
    List = 4,
};

template <>
struct EnumTraits<DROP_DIR> {
    static constexpr EnumEntry<DROP_DIR> entries[] = {
        {"U", DROP_DIR::U},
        {"D", DROP_DIR::D},
        {"L", DROP_DIR::L},
        {"R", DROP_DIR::R},
        {"List", DROP_DIR::List},
    };
};

M3_ENUM_NAMES(DROP_DIR)
