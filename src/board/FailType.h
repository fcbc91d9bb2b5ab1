/*
 * Numbers the causes of a lost stage and gives each value a text name; a new value needs a table
 * entry too.
 */
#pragma once
#include "stages/EnumTable.h"

// Why a stage failed.
enum class FailType : int {
    None = 0,
    Limit_Move = 1,
    TimeBombOver = 2,
    ShufflingOver = 3,
};

template <>
struct EnumTraits<FailType> {
    static constexpr EnumEntry<FailType> entries[] = {
        {"None", FailType::None},
        {"Limit_Move", FailType::Limit_Move},
        {"TimeBombOver", FailType::TimeBombOver},
        {"ShufflingOver", FailType::ShufflingOver},
    };
};

M3_ENUM_NAMES(FailType)
