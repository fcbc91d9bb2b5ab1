#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The debug log. Lines go to standard error unless a capture is active or the log is quiet.
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogAt(LogLevel level, std::string_view message);

// Silences standard error (the headless driver keeps stdout clean for its JSON).
void SetLogQuiet(bool quiet);

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects every log line written while it lives (tests read the exact texts).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend void LogAt(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
    LogCapture* previous_;
};

} // namespace engine
