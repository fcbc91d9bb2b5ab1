#pragma once

// Fixed sizes of the board.
struct MatchDefine {
    static constexpr int MaxX = 9;
    static constexpr int MaxY = 9;
    static constexpr int MaxColor = 6;
    static constexpr float BoardWidth = 0.72f;
    static constexpr float BoardHeight = 0.72f;
};
