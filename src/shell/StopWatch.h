#pragma once
#include <string>

// One shared stopwatch for timing steps of the start-up in the log.
class StopWatch {
public:
    StopWatch() = delete;
    // Resets and starts it.
    static void Start();
    // When it runs: stops it and logs message, " : ", the whole milliseconds and "msec".
    static void Stop(const std::string& message);
    static bool running();
};
