#pragma once

// Moves whenever what a cell holds may have changed: a cell's piece handle, a piece shown,
// hidden or destroyed, a cell's panels. What is read off every cell each frame (which cells
// wait for a piece) is kept while it stays.
class CellStamp {
public:
    static unsigned Now() { return s_Value; }
    static void Bump() { ++s_Value; }

private:
    static inline unsigned s_Value = 0;
};
