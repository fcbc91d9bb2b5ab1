#pragma once

// The achievement families; each has its own threshold row in the achievement table.
enum class AchievementType : int {
    Stage = 0,
    Star = 1,
    Combo = 2,
    Score = 3,
    PVP = 4,
};
