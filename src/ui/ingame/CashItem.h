#pragma once

// The three boosters, by their index in the player's booster stock ("MyItem0".."MyItem2").
enum class CashItem : int {
    None = -1,
    Hammer = 0,
    Bomb = 1,
    Lightning = 2,
};
