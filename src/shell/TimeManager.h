#pragma once
#include "board/Singleton.h"
#include "engine/Routine.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The timed checks: day gates kept as date texts in the engine's plain preferences, and the
// two cool-downs (the daily special mission and the free coin) kept as end times in ticks
// (100 ns since the year 1, local clock) in the encrypted store, refreshed once a second.
//
// What callers may rely on:
// - Every date text is written in one fixed pattern, "yyyy/MM/dd HH:mm:ss", whatever the
//   device's locale; a text that does not read in that pattern counts as passed and is
//   written anew by the next setting.
// - Wall time comes from engine::WallClock only (tests replace it).
class TimeManager : public Singleton<TimeManager> {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr double duringtime = 86400.0;
    static constexpr const char* DatePattern = "yyyy/MM/dd HH:mm:ss";

    bool timemanagerInitchk = false;
    int64_t m_missionremaintime = 0;
    int64_t m_freecointime = 0;
    bool missiontimechk = false;
    bool freecoinchk = false;
    bool supersaletimechk = false;
    std::string strTime;

    // Called instead of the map's and the shop's free-coin displays when the cool-down ends.
    static std::function<void()> FreeCoinDisplay;
    static std::function<void(const std::string&)> FreeCoinTimeDisplay;

    // Day gates.
    bool MissionDayChk();
    void MissionDaySetting();
    bool DailyCheck();
    void DailySetting();
    bool SuperSaleDayChk();
    void SuperSaleDaySetting();

    // Cool-downs.
    void Init();
    bool CheckCoolTime(int64_t time) const;
    void SetSaleTimer(int type);
    std::optional<std::string> RefreshTimer(int64_t time, int type);
    // "mm:ss" below an hour, else "hh:mm:ss" (hours may pass 99).
    static std::string MakeTimeFromSecond(int Now);

    // The date text of a time in the fixed pattern, on the local clock or in UTC.
    static std::string FormatDate(TimePoint t, bool utc = false);
    // The time a date text in the fixed pattern names; nothing when it does not read.
    static std::optional<TimePoint> ParseDate(const std::string& text, bool utc = false);
    // ISO 8601 in UTC to the second: "2026-12-27T07:00:00Z".
    static std::string IsoUtc(TimePoint t);
    // Ticks of the local clock.
    static int64_t LocalTicks(TimePoint t);
    static int64_t NowTicks();

private:
    bool GateChk(const char* key);
    void GateSetting(const char* key, int days);
    engine::Routine CO_OneSecondLoop();
};
