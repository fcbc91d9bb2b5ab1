/*
 * Defines the level kinds and pairs each value with its name in an EnumTraits table.
 */
#pragma once
#include "stages/EnumTable.h"

// Level kinds of the older level model.
enum class LEVEL_TYPE : int {
    RED = 0, YELLOW = 1, GREEN = 2, BLUE = 3, PURPLE = 4, ORANGE = 5,
    PENGUIN = 6, PURPLE2 = 7, YETI = 8, CAKE = 9, CHAMELEON = 10,
};

template <>
struct EnumTraits<LEVEL_TYPE> {
    // Written by hand beside the enum: a new value needs its own row here, spelled as the name to
    // be used for it.
    static constexpr EnumEntry<LEVEL_TYPE> entries[] = {
        {"RED", LEVEL_TYPE::RED}, {"YELLOW", LEVEL_TYPE::YELLOW}, {"GREEN", LEVEL_TYPE::GREEN},
        {"BLUE", LEVEL_TYPE::BLUE}, {"PURPLE", LEVEL_TYPE::PURPLE}, {"ORANGE", LEVEL_TYPE::ORANGE},
        {"PENGUIN", LEVEL_TYPE::PENGUIN}, {"PURPLE2", LEVEL_TYPE::PURPLE2}, {"YETI", LEVEL_TYPE::YETI},
        {"CAKE", LEVEL_TYPE::CAKE}, {"CHAMELEON", LEVEL_TYPE::CHAMELEON},
    };
};

M3_ENUM_NAMES(LEVEL_TYPE)
