#pragma once

// Fixed sizes of the board: columns, rows, cells (index x + MaxX * y) and the cell pitch in
// world units. Every board size in the game is named from here.
struct MatchDefine {
    static constexpr int MaxX = 9;
    static constexpr int MaxY = 9;
    static constexpr int CellCount = MaxX * MaxY;
    static constexpr int MaxColor = 6;
    static constexpr float BoardWidth = 0.72f;
    static constexpr float BoardHeight = 0.72f;
};
