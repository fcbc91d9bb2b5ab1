/*
 * Keeps the game's timed gates and cool-downs. Day gates are stored as date text and count as open
 * once that moment has passed; cool-downs are stored as end times in ticks of the local clock.
 * Init reads the stored ends and starts a one-second routine, which asks RefreshTimer for the
 * remaining time and shows it on the world map, in an open shop and through the optional hooks.
 * When a cool-down ends, RefreshTimer returns no text, resets the stored end and clears the flag
 * that keeps the routine asking.
 */
#include "shell/TimeManager.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/WallClock.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "ui/ingame/PopupIndex.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/ShopPop.h"
#include "ui/meta/UI_WorldMap.h"

#include <cstdio>
#include <ctime>

// Both hooks may be empty and are tested before use. FreeCoinDisplay replaces the map's own update
// when the cool-down ends, while FreeCoinTimeDisplay is called in addition to it on each pass.
std::function<void()> TimeManager::FreeCoinDisplay;
std::function<void(const std::string&)> TimeManager::FreeCoinTimeDisplay;

namespace {
using Prefs = SecurityPlayerPrefs;

// A tick is 100 nanoseconds.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int kMissionGateDays = 3;
constexpr int kDailyGateDays = 1;
constexpr int kSuperSaleGateDays = 5;

// The shop, while it is open: its free-coin button shows the same cool-down as the map's.
ShopPop* OpenShop() {
    Popup_Manager* popups = Popup_Manager::Live();
    return popups && popups->isPopupAlive(PopupIndex::Shop) ? popups->GetPopup<ShopPop>(PopupIndex::Shop) : nullptr;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, so a leap day is the last day of
    // its counting year and needs no special case.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Negative years are shifted by 399 so that the division
    // rounds down instead of toward zero.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The offset makes 1970-01-01 day 0: that date gives era 4, yoe 369, doy 306 and doe 135080,
    // and 4 * 146097 + 135080 = 719468.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

std::tm Broken(TimeManager::TimePoint t, bool utc) {
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    if (utc)
        gmtime_r(&secs, &tm);
    else
        localtime_r(&secs, &tm);
    return tm;
}

TimeManager::TimePoint Now() { return engine::WallClock::Now(); }
} // namespace

// ---- dates -----------------------------------------------------------------------------------

std::string TimeManager::FormatDate(TimePoint t, bool utc) {
    const std::tm tm = Broken(t, utc);
    char text[40];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

std::optional<TimeManager::TimePoint> TimeManager::ParseDate(const std::string& text, bool utc) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The text must have the full 19 characters of "2026/02/03 04:05:06". The extra %c would raise
    // the count to 7 if anything followed the seconds, so exactly 6 means a complete match.
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4d/%2d/%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    // sscanf accepts a sign within a field's width, hence the checks below zero. Month and day
    // must be in range before they are cast to unsigned.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    // The day must exist in its month (no 2026/02/30).
    const int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    // Comparing with the first day of the next month covers leap years without a table of month
    // lengths; December compares with January 1 of the next year.
    const int64_t nextMonth = mo < 12 ? DaysFromCivil(y, static_cast<unsigned>(mo + 1), 1) : DaysFromCivil(y + 1, 1, 1);
    if (days >= nextMonth) return std::nullopt;
    if (utc) {
        const int64_t secs = days * 86400 + h * 3600 + mi * 60 + s;
        return TimePoint(std::chrono::seconds(secs));
    }
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    const std::time_t secs = std::mktime(&tm);
    // mktime reports failure as -1.
    if (secs == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(secs);
}

std::string TimeManager::IsoUtc(TimePoint t) {
    const std::tm tm = Broken(t, true);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

// Counts from 0001-01-01 on the local clock. Stored ends and the present time both come from here,
// so they can be compared directly.
int64_t TimeManager::LocalTicks(TimePoint t) {
    const std::tm tm = Broken(t, false);
    const int64_t days = DaysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                                       static_cast<unsigned>(tm.tm_mday)) -
                         DaysFromCivil(1, 1, 1);
    const int64_t secs = days * 86400 + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    const auto sub = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()) % std::chrono::seconds(1);
    // Nanoseconds to ticks: half a second is 500,000,000 / 100 = 5,000,000.
    int64_t subTicks = sub.count() / 100;
    if (subTicks < 0) subTicks += kTicksPerSecond;
    return secs * kTicksPerSecond + subTicks;
}

int64_t TimeManager::NowTicks() { return LocalTicks(Now()); }

// ---- day gates --------------------------------------------------------------------------------

bool TimeManager::GateChk(const char* key) {
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    const auto when = ParseDate(text);
    // A gate that was never set, or whose text cannot be parsed, counts as open.
    if (!when) return true;
    return *when < Now();
}

void TimeManager::GateSetting(const char* key, int days) {
    // A day is 24 hours from the moment of the call, not a calendar day: a 3-day gate opens 72
    // hours later, at whatever time of day it was set.
    engine::PlayerPrefs::SetString(key, FormatDate(Now() + std::chrono::hours(24 * days)));
    engine::PlayerPrefs::Save();
}

bool TimeManager::MissionDayChk() { return GateChk("MissionDay"); }
void TimeManager::MissionDaySetting() { GateSetting("MissionDay", kMissionGateDays); }
bool TimeManager::DailyCheck() { return GateChk("dailyRewardDate"); }
void TimeManager::DailySetting() { GateSetting("dailyRewardDate", kDailyGateDays); }
bool TimeManager::SuperSaleDayChk() { return GateChk("SuperSaleDay"); }
void TimeManager::SuperSaleDaySetting() { GateSetting("SuperSaleDay", kSuperSaleGateDays); }

// ---- cool-downs ---------------------------------------------------------------------------------

bool TimeManager::CheckCoolTime(int64_t time) const { return time <= NowTicks(); }

void TimeManager::SetSaleTimer(int type) {
    // Widened before the multiplication, since an hour is already 3600 * 10,000,000 =
    // 36,000,000,000 ticks, beyond 32 bits.
    const int64_t end = NowTicks() + static_cast<int64_t>(duringtime) * kTicksPerSecond;
    // Only type 1 has an end to store; Init reads it from there into m_missionremaintime.
    if (type == 1) Prefs::SetLong("MissionTime", end);
    Prefs::Save();
}

void TimeManager::Init() {
    timemanagerInitchk = true;
    m_missionremaintime = Prefs::GetLong("MissionTime", 0);
    m_freecointime = Prefs::GetLong("FreeCoinTime", 0);
    // A missing entry reads 0, which lies in the past, so its flag stays false and the routine
    // skips that timer.
    missiontimechk = !CheckCoolTime(m_missionremaintime);
    freecoinchk = !CheckCoolTime(m_freecointime);
    StartRoutine(CO_OneSecondLoop());
}

engine::Routine TimeManager::CO_OneSecondLoop() {
    for (;;) {
        // Looked up on each pass, as the map may be absent. The timers are still refreshed without
        // it, so a cool-down also ends while no map exists.
        UI_WorldMap* map = UI_WorldMap::Instance();
        if (missiontimechk) {
            const auto text = RefreshTimer(m_missionremaintime, 1);
            if (map && text) {
                map->missionTimerText = *text;
                map->missionIconShown = true;
            }
        }
        if (freecoinchk) {
            const auto text = RefreshTimer(m_freecointime, 3);
            // No text means RefreshTimer has just handled the end; writing here anyway would undo
            // the ready state it set.
            if (map && text) {
                map->freeCoinTimerText = *text;
                map->freeCoinReady = false;
            }
            if (text && FreeCoinTimeDisplay) FreeCoinTimeDisplay(*text);
            if (ShopPop* shop = OpenShop(); shop && text) shop->freecointimedisplay(*text);
        }
        co_await engine::WaitSeconds(1.0f);
    }
}

std::optional<std::string> TimeManager::RefreshTimer(int64_t time, int type) {
    const int64_t now = NowTicks();
    // Part seconds are dropped, so "00:00" shows during the last second before the end is handled.
    if (time > now) return MakeTimeFromSecond(static_cast<int>((time - now) / kTicksPerSecond));
    if (type == 3) {
        engine::Log("광고 쿨타임 종료 freecoinchk 111111:::::::::::::::::::::::::");
        // The flag is cleared below, so the end is handled once per cool-down and the reward step
        // moves by one.
        if (freecoinchk) {
            engine::Log("광고 쿨타임 종료 freecoinchk 22222222222:::::::::::::::::::::::::");
            if (FreeCoinDisplay) {
                FreeCoinDisplay();
            } else if (UI_WorldMap* map = UI_WorldMap::Instance()) {
                map->freeCoinReady = true;
                map->freeCoinTimerText.clear();
            }
            if (ShopPop* shop = OpenShop()) shop->freecoindisplay();
            m_freecointime = 0;
            freecoinchk = false;
            Prefs::SetLong("FreeCoinTime", 0);
            if (GameManager* gm = GameManager::Instance()) {
                const int rows = static_cast<int>(TableDataManager::Instance()->m_FreeRewardlist.size());
                int& step = gm->m_GameData.FreeRewardnowindex;
                ++step;
                // Wraps to the first row: with 5 rows, step 4 becomes 5 and then 0. An empty table
                // also gives 0.
                if (step >= rows) step = 0;
                Prefs::SetInt("FreeRewardnowindex", step);
            }
        }
    } else if (type == 1) {
        // Stops the routine from asking again; the stored end and mission level are reset with it.
        missiontimechk = false;
        if (UI_WorldMap* map = UI_WorldMap::Instance()) map->missionIconShown = false;
        Prefs::SetLong("MissionTime", 0);
        Prefs::SetInt("nowmissionlevel", 0);
    }
    return std::nullopt;
}

std::string TimeManager::MakeTimeFromSecond(int Now) {
    char text[32];
    // Below an hour the text is minutes and seconds, so 3599 gives "59:59". From 3600 on hours are
    // added: 3725 gives 1 hour, 62 - 60 = 2 minutes and 5 seconds, "01:02:05".
    if (Now < 3600) {
        std::snprintf(text, sizeof text, "%02d:%02d", Now / 60, Now % 60);
    } else {
        const int hours = Now / 3600;
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, Now / 60 - hours * 60, Now % 60);
    }
    return text;
}
