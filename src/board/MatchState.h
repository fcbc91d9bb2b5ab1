/*
 * Gives the board's play states fixed numbers and pairs each with its spelling for use as text.
 */
#pragma once
#include "stages/EnumTable.h"

// The board's play state.
enum class MatchState : int {
    PrepareGame = 0,
    Playing = 1,
    Shuffling = 2,
    BonusTime = 3,
    BonusTimeSkip = 4,
    GameClear = 5,
    GameFail = 6,
};

// A new state needs a row here too. MatchManager starts in Playing (1), not in the zero value.
template <>
struct EnumTraits<MatchState> {
    static constexpr EnumEntry<MatchState> entries[] = {
        {"PrepareGame", MatchState::PrepareGame}, {"Playing", MatchState::Playing},
        {"Shuffling", MatchState::Shuffling},     {"BonusTime", MatchState::BonusTime},
        {"BonusTimeSkip", MatchState::BonusTimeSkip}, {"GameClear", MatchState::GameClear},
        {"GameFail", MatchState::GameFail},
    };
};

M3_ENUM_NAMES(MatchState)
