#pragma once
#include <chrono>
#include <functional>

namespace engine {

// Real dates for the few things that need them (cool-downs, daily checks). Game time never
// comes from here; tests replace the source.
namespace WallClock {
using TimePoint = std::chrono::system_clock::time_point;
TimePoint Now();
void Override(std::function<TimePoint()> source); // empty restores the system clock
} // namespace WallClock

} // namespace engine
