#pragma once
#include <cstdint>

namespace engine {

// Engine time of the current frame, set by the frame loop (the phone engine's Time).
struct Time {
    static double time;              // scaled seconds since start
    static float deltaTime;          // scaled seconds of this frame
    static double unscaledTime;      // seconds since start, ignoring the time scale
    static float unscaledDeltaTime;  // seconds of this frame, ignoring the time scale
    static float timeScale;          // 1 is real speed; 0 stops scaled time
    static int64_t frameCount;       // frames stepped so far
    static int targetFrameRate;      // 60 unless a caller changes it
    static void Reset();
};

} // namespace engine
