#pragma once

// The versus types; Occupation is the one played against the built-in opponent.
enum class PVPType : int {
    NotDefined = 0,
    CharacterBattle = 1,
    TimeScore = 2,
    Occupation = 3,
};
