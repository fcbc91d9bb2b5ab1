/*
 * Checks everything the game derives from the clock: network time, the three daily reward windows,
 * gates that open after some days, and countdowns. A test scene supplies a settable device clock
 * and a loopback time server, and the game manager is created inside that scene. Tests move the
 * clock or the stored values, call the manager and read back both its fields and the preference
 * store. The gates keep dates as text, while the mission countdown keeps ticks.
 */
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "services/Native_Brige.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "shell/TimeManager.h"
#include "support/MainTestScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

namespace {

using Prefs = SecurityPlayerPrefs;
using testsupport::MainTestScene;
using testsupport::SntpTestServer;
using testsupport::UtcTime;
using namespace std::chrono_literals;

// A scene with only the game manager; network time from the loopback server.
struct TimeScene {
    // Must stay declared before gm: members are built in this order, and creating the game object
    // needs the scene to exist.
    MainTestScene scene;
    GameManager* gm;
    explicit TimeScene(std::chrono::system_clock::time_point now)
        : scene(now), gm(engine::GameObject::Create("GameManager")->AddComponent<GameManager>()) {}
    GameData& data() { return gm->m_GameData; }
};

TEST(NetworkTime, TheGameTakesTheServersClock) {
    const auto device = UtcTime(2026, 12, 27, 7);
    TimeScene t(device);
    // Set years away from the device clock, so that a fallback cannot pass for the server's time.
    // The 535 ms check that the fraction of the timestamp is read too.
    const auto server = UtcTime(2031, 3, 14, 15, 9, 26) + 535ms;
    t.scene.server().SetTime(server);
    const auto got = GameManager::GetNetworkTime();
    // The binary fraction in the reply need not match the clock exactly; the cast cuts off
    // anything below one millisecond.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(got - server).count(), 0);
    EXPECT_TRUE(GameManager::lastNetworkTimeFromServer);
    EXPECT_EQ(t.scene.server().requests(), 1);
}

// A failed request is not an error for the caller: it gets the device time, and the flag tells it
// where the time came from. Of these cases, only the one without an answer writes the log line.
TEST(NetworkTime, FailuresFallBackToTheDeviceClock) {
    struct Case {
        const char* name;
        SntpTestServer::Mode mode;
        bool logged;
    };
    const Case cases[] = {
        {"silent server", SntpTestServer::Mode::Silent, true},
        {"zero transmit timestamp", SntpTestServer::Mode::ZeroTimestamp, false},
        {"short reply", SntpTestServer::Mode::ShortReply, false},
    };
    for (const Case& c : cases) {
        const auto device = UtcTime(2026, 12, 27, 7, 30);
        TimeScene t(device);
        t.scene.server().SetMode(c.mode);
        engine::LogCapture log;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(GameManager::GetNetworkTime(), device) << c.name;
        const auto waited = std::chrono::steady_clock::now() - started;
        EXPECT_LT(waited, 3500ms) << c.name << ": the wait ends with the 3000 ms receive timeout";
        EXPECT_FALSE(GameManager::lastNetworkTimeFromServer) << c.name;
        EXPECT_EQ(log.Contains("인터넷이 안돼서 시간못가져옴"), c.logged) << c.name;
    }
}

TEST(NetworkTime, SwapEndiannessReversesTheLowFourBytes) {
    EXPECT_EQ(GameManager::SwapEndianness(0x11223344u), 0x44332211u);
    // The upper half, AABBCCDD, is dropped and the lower bytes 11 22 33 44 are turned round, so
    // the result equals that of the line above.
    EXPECT_EQ(GameManager::SwapEndianness(0xAABBCCDD11223344ull), 0x44332211u);
}

TEST(HotTime, WindowsOfTheDay) {
    struct Case {
        int hour;
        int window; // 0: none
    };
    // The windows cover the hours 2 to 4, 10 to 12 and 19 to 21, both ends included. Each case
    // runs at half past, so 4:30 is still inside and 5:30 is out.
    const Case cases[] = {{1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 0}, {9, 0}, {10, 2}, {11, 2}, {12, 2},
                          {13, 0}, {18, 0}, {19, 3}, {20, 3}, {21, 3}, {22, 0}, {0, 0}, {23, 0}};
    for (const Case& c : cases) {
        TimeScene t(UtcTime(2026, 12, 27, c.hour, 30));
        t.gm->GetCurrentTime();
        EXPECT_EQ(t.gm->dailyrewardchk, c.window != 0) << "hour " << c.hour;
        const bool flags[] = {t.data().HotTimeHour1, t.data().HotTimeHour2, t.data().HotTimeHour3};
        for (int w = 1; w <= 3; ++w) {
            EXPECT_EQ(flags[w - 1], w == c.window) << "hour " << c.hour << " window " << w;
            EXPECT_EQ(Prefs::GetBool("HotTimeHour" + std::to_string(w), false), w == c.window);
        }
        // The date is stored as one number, 2026 * 10000 + 12 * 100 + 27, and is written even
        // outside the windows.
        EXPECT_EQ(Prefs::GetInt("HotTimeDay", 0), 20261227);
        if (c.window == 0) continue;
        t.gm->GetCurrentTime(); // the same hour again
        EXPECT_FALSE(t.gm->dailyrewardchk) << "hour " << c.hour << " twice gives once";
    }
}

// A taken flag blocks the reward only if the stored number equals today's full date. 20261127 and
// a bare 27 share the day of the month with today, yet both count as another date, so the reward
// is granted and the flag is set anew.
TEST(HotTime, TakenFlagsBelongToOneDate) {
    struct Case {
        const char* name;
        int storedDay;
        bool granted;
    };
    const Case cases[] = {
        {"same date, taken", 20261227, false},
        {"the same day a month earlier", 20261127, true},
        {"an old day-of-month value", 27, true},
        {"yesterday", 20261226, true},
    };
    for (const Case& c : cases) {
        TimeScene t(UtcTime(2026, 12, 27, 3, 30));
        t.data().HotTimeDay = c.storedDay;
        t.data().HotTimeHour1 = true;
        t.gm->GetCurrentTime();
        EXPECT_EQ(t.gm->dailyrewardchk, c.granted) << c.name;
        EXPECT_EQ(t.data().HotTimeDay, 20261227) << c.name;
        EXPECT_TRUE(t.data().HotTimeHour1) << c.name;
    }
}

TEST(HotTime, OfflineGrantsNothingAndKeepsTheRecord) {
    TimeScene t(UtcTime(2026, 12, 27, 3, 30));
    Native_Brige::SetOnline(false);
    t.data().HotTimeDay = 20261201;
    // Both flags start as true, so that false afterwards shows the call cleared them.
    t.gm->dailyrewardchk = true;
    t.gm->m_adsRewardchk = true;
    t.gm->GetCurrentTime();
    EXPECT_FALSE(t.gm->dailyrewardchk);
    EXPECT_FALSE(t.gm->m_adsRewardchk);
    EXPECT_EQ(t.data().HotTimeDay, 20261201);
    EXPECT_EQ(t.scene.server().requests(), 0);
}

// A check answers true once its date has passed, and also when the text is missing, in another
// pattern or names an impossible day such as 30 February, so a damaged entry cannot lock a player
// out.
TEST(DayGates, WrittenInOneFixedPatternAndPassedWhenUnreadable) {
    const auto now = UtcTime(2026, 12, 27, 7);
    TimeScene t(now);
    TimeManager* tm = TimeManager::Instance();
    struct Case {
        const char* key;
        bool (TimeManager::*check)();
        void (TimeManager::*set)();
        int days;
    };
    const Case cases[] = {
        {"MissionDay", &TimeManager::MissionDayChk, &TimeManager::MissionDaySetting, 3},
        {"dailyRewardDate", &TimeManager::DailyCheck, &TimeManager::DailySetting, 1},
        {"SuperSaleDay", &TimeManager::SuperSaleDayChk, &TimeManager::SuperSaleDaySetting, 5},
    };
    const std::regex pattern(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2})");
    for (const Case& c : cases) {
        // The previous case left the clock days ahead, so it is set back first.
        t.scene.SetClock(now);
        EXPECT_TRUE((tm->*c.check)()) << c.key << ": missing";
        engine::PlayerPrefs::SetString(c.key, "27.12.2026 07:00:00");
        EXPECT_TRUE((tm->*c.check)()) << c.key << ": a text in another pattern";
        engine::PlayerPrefs::SetString(c.key, "2026/02/30 07:00:00");
        EXPECT_TRUE((tm->*c.check)()) << c.key << ": a day that does not exist";
        (tm->*c.set)();
        const std::string text = engine::PlayerPrefs::GetString(c.key);
        EXPECT_TRUE(std::regex_match(text, pattern)) << c.key << ": " << text;
        // Parsing the written text gives the full target date, so writing and reading must agree
        // on pattern and time zone. For MissionDay that is three days after now.
        EXPECT_EQ(TimeManager::ParseDate(text), now + std::chrono::hours(24 * c.days)) << c.key;
        EXPECT_FALSE((tm->*c.check)()) << c.key << ": just set";
        t.scene.SetClock(now + std::chrono::hours(24 * c.days) - 1s);
        EXPECT_FALSE((tm->*c.check)()) << c.key;
        t.scene.SetClock(now + std::chrono::hours(24 * c.days) + 1s);
        EXPECT_TRUE((tm->*c.check)()) << c.key << ": passed";
    }
}

// Hours appear from 3600 seconds on and do not wrap into days: 25 * 3600 + 61 seconds is 25:01:01.
TEST(CoolDowns, MakeTimeFromSecond) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {59, "00:59"}, {3599, "59:59"}, {3600, "01:00:00"}, {25 * 3600 + 61, "25:01:01"}, {360000, "100:00:00"},
    };
    for (const auto& [secs, text] : cases) EXPECT_EQ(TimeManager::MakeTimeFromSecond(secs), text) << secs;
}

TEST(CoolDowns, MissionPeriodCountsDownAndEnds) {
    const auto now = UtcTime(2026, 12, 27, 7);
    TimeScene t(now);
    TimeManager* tm = TimeManager::Instance();
    tm->SetSaleTimer(1);
    // Ticks are 100 ns long, so one day is 86,400 * 10,000,000 = 864,000,000,000 of them.
    EXPECT_EQ(Prefs::GetLong("MissionTime", 0), TimeManager::LocalTicks(now) + 864'000'000'000LL);
    tm->Init();
    EXPECT_TRUE(tm->missiontimechk);
    EXPECT_EQ(tm->RefreshTimer(tm->m_missionremaintime, 1), "24:00:00");
    // 24 h minus 23:59:30 leaves 30 seconds, shown without an hour part.
    t.scene.SetClock(now + 23h + 59min + 30s);
    EXPECT_EQ(tm->RefreshTimer(tm->m_missionremaintime, 1), "00:30");
    // Zero time left already counts as ended: there is no text to show, and both the stored time
    // and the mission level go back to 0. The level is set to 4 first to make that visible.
    t.scene.SetClock(now + 24h);
    Prefs::SetInt("nowmissionlevel", 4);
    EXPECT_EQ(tm->RefreshTimer(tm->m_missionremaintime, 1), std::nullopt);
    EXPECT_FALSE(tm->missiontimechk);
    EXPECT_EQ(Prefs::GetLong("MissionTime", -1), 0);
    EXPECT_EQ(Prefs::GetInt("nowmissionlevel", -1), 0);
}

TEST(CoolDowns, FreeCoinStepWrapsAfterTheLastRow) {
    TimeScene t(UtcTime(2026, 12, 27, 7));
    TableDataManager* tables = TableDataManager::Instance();
    // The step wraps at the number of rows, so the table needs a known length: with three rows,
    // step 2 goes on to (2 + 1) % 3 = 0.
    tables->m_FreeRewardlist.assign(3, FreeReward{});
    TimeManager* tm = TimeManager::Instance();
    int shown = 0;
    TimeManager::FreeCoinDisplay = [&shown] { ++shown; };
    for (int step : {0, 1, 2}) {
        t.data().FreeRewardnowindex = step;
        tm->freecoinchk = true;
        // One tick lies far in the past, so the refresh ends the countdown at once.
        tm->m_freecointime = 1;
        EXPECT_EQ(tm->RefreshTimer(tm->m_freecointime, 3), std::nullopt);
        EXPECT_EQ(t.data().FreeRewardnowindex, (step + 1) % 3);
        EXPECT_EQ(Prefs::GetInt("FreeRewardnowindex", -1), (step + 1) % 3);
        EXPECT_FALSE(tm->freecoinchk);
        EXPECT_EQ(tm->m_freecointime, 0);
    }
    EXPECT_EQ(shown, 3);
    // The callback is static and holds a reference to the local counter, so it must be cleared
    // before the test returns.
    TimeManager::FreeCoinDisplay = nullptr;
    tables->m_FreeRewardlist.clear();
}

} // namespace
