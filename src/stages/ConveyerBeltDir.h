#pragma once
#include "stages/EnumTable.h"

// Side a belt cell takes pieces in from or hands them out to.
enum class ConveyerBeltDir : int {
    Left = 0,
    Top = 1,
    Right = 2,
    Bottom = 3,
};

template <>
struct EnumTraits<ConveyerBeltDir> {
    static constexpr EnumEntry<ConveyerBeltDir> entries[] = {
        {"Left", ConveyerBeltDir::Left},
        {"Top", ConveyerBeltDir::Top},
        {"Right", ConveyerBeltDir::Right},
        {"Bottom", ConveyerBeltDir::Bottom},
    };
};

M3_ENUM_NAMES(ConveyerBeltDir)
