/*
 * Times the span from Start to Stop on a clock that wall-clock changes do not move. The state is
 * one static record, so a second Start discards the first, and a Stop without a Start logs
 * nothing.
 */
#include "shell/StopWatch.h"

#include "engine/Log.h"

#include <chrono>

namespace {
struct Watch {
    bool running = false;
    std::chrono::steady_clock::time_point started;
};
Watch& sw() {
    static Watch watch;
    return watch;
}
} // namespace

void StopWatch::Start() {
    sw().running = true;
    sw().started = std::chrono::steady_clock::now();
}

void StopWatch::Stop(const std::string& message) {
    if (!sw().running) return;
    sw().running = false;
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sw().started).count();
    engine::Log(message + " : " + std::to_string(ms) + "msec");
}

bool StopWatch::running() { return sw().running; }
