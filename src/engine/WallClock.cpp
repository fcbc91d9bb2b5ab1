/*
 * Reads the date through one function-local static source, built on first use, so calls during
 * static initialisation also work.
 */
#include "engine/WallClock.h"

namespace engine::WallClock {
namespace {
std::function<TimePoint()>& Source() {
    static std::function<TimePoint()> source;
    return source;
}
} // namespace
TimePoint Now() { return Source() ? Source()() : std::chrono::system_clock::now(); }
void Override(std::function<TimePoint()> source) { Source() = std::move(source); }
} // namespace engine::WallClock
