/*
 * Numbers the touch modes from 0 to 3 and pairs each with its spelling; MatchManager starts in
 * Switching, the zero value.
 */
#pragma once
#include "stages/EnumTable.h"

// What a touch on a piece or panel does.
enum class TouchState : int {
    Switching = 0,
    CashItemUse = 1,
    JellyMonDrop = 2,
    FeverBoom = 3,
};

template <>
struct EnumTraits<TouchState> {
    static constexpr EnumEntry<TouchState> entries[] = {
        {"Switching", TouchState::Switching},
        {"CashItemUse", TouchState::CashItemUse},
        {"JellyMonDrop", TouchState::JellyMonDrop},
        {"FeverBoom", TouchState::FeverBoom},
    };
};

M3_ENUM_NAMES(TouchState)
