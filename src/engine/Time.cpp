/*
 * Holds the engine clock's shared values; Reset puts the starting values back, so the two lists
 * must be changed together.
 */
#include "engine/Time.h"

namespace engine {
double Time::time = 0;
float Time::deltaTime = 0;
double Time::unscaledTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::timeScale = 1;
int64_t Time::frameCount = 0;
int Time::targetFrameRate = 60;

void Time::Reset() {
    time = 0;
    deltaTime = 0;
    unscaledTime = 0;
    unscaledDeltaTime = 0;
    timeScale = 1;
    frameCount = 0;
    targetFrameRate = 60;
}
} // namespace engine
