#pragma once

// Moves whenever what a cell holds may have changed: a cell's piece handle, a piece shown,
// hidden or destroyed, a cell's panels. What is read off every cell each frame (which cells
// wait for a piece) is kept while it stays. Panels() moves with the panels alone (one made,
// taken off or destroyed), so what is read off the panels only (which cells are holes) is kept
// while pieces come and go.
class CellStamp {
public:
    static unsigned Now() { return s_Value; }
    static void Bump() { ++s_Value; }
    static unsigned Panels() { return s_Panels; }
    static void BumpPanels() {
        ++s_Value;
        ++s_Panels;
    }

private:
    static inline unsigned s_Value = 0;
    static inline unsigned s_Panels = 0;
};
