/*
 * Routes each message to the newest live capture, or to standard error when there is none and the
 * log is not quiet.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
bool g_quiet = false;
}

void LogAt(LogLevel level, std::string_view message) {
    // A capture takes precedence over quiet, so silenced runs can still collect lines.
    if (g_capture) {
        g_capture->lines_.push_back({level, std::string(message)});
        return;
    }
    if (g_quiet) return;
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // The precision bounds the read, since a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(message.size()), message.data());
}

void Log(std::string_view message) { LogAt(LogLevel::Info, message); }
void LogWarning(std::string_view message) { LogAt(LogLevel::Warning, message); }
void LogError(std::string_view message) { LogAt(LogLevel::Error, message); }
void SetLogQuiet(bool quiet) { g_quiet = quiet; }

// Captures nest through previous_, so they must end in reverse order of creation.
LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace engine
