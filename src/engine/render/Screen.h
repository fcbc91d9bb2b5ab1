#pragma once

namespace engine {

// The size in pixels of the game's screen (the letterboxed 9:16 area of the window, or the
// headless surface). Cameras map world points to it; the render system keeps it current.
struct Screen {
    static int width();
    static int height();
    static void SetSize(int width, int height);
    // Back to the portrait phone screen of 540 x 960 (no backend attached).
    static void Reset();
};

} // namespace engine
