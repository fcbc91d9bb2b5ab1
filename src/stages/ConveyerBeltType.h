#pragma once
#include "stages/EnumTable.h"

// Position of a belt cell in its belt.
enum class ConveyerBeltType : int {
    Start = 0,
    Mid = 1,
    End = 2,
};

template <>
struct EnumTraits<ConveyerBeltType> {
    static constexpr EnumEntry<ConveyerBeltType> entries[] = {
        {"Start", ConveyerBeltType::Start},
        {"Mid", ConveyerBeltType::Mid},
        {"End", ConveyerBeltType::End},
    };
};

M3_ENUM_NAMES(ConveyerBeltType)
