/*
 * Steps a GameManager frame by frame in a headless scene and checks what each step leaves in its
 * state, on the screens and in the stored record. Tests of the whole start-up write the record
 * first, then call Build() and count frames. Tests of a single method put a bare GameManager on a
 * new object and call it directly. Time passes through Step and StepFrames, so a frame count
 * stands for a moment: 60 frames are one second. The version check talks to small HTTP servers
 * inside the test process, and two start-up utilities are tested last, without a manager.
 */
#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "services/Native_Brige.h"
#include "services/PluginManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/StopWatch.h"
#include "shell/TableDataManager.h"
#include "shell/tempAppInfo.h"
#include "support/MainTestScene.h"
#include "ui/ingame/UI_Base.h"
#include "ui/meta/UI_Main.h"
#include "ui/meta/UI_WorldMap.h"
#include "ui/meta/worldmap/ScrollStageItem.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <string>
#include <vector>

namespace {

using Prefs = SecurityPlayerPrefs;
using testsupport::MainTestScene;
using testsupport::UtcTime;

// 2026-12-27 07:00 UTC: no hot-time window, so no daily reward popup gets in the way.
const auto kQuietHour = UtcTime(2026, 12, 27, 7);

// The null check comes first because no UI_Main may exist. activeInHierarchy also counts the title
// as hidden when only a parent object is switched off.
bool TitleShown() { return UI_Main::Instance() && UI_Main::Instance()->gameObject().activeInHierarchy(); }

// Nothing is stored before Build, which is what makes this a first play: start-up gives the
// boosters and goes on into stage 1. The returning-record test below is its counterpart and ends
// on the world map.
TEST(GameManagerStartUp, FreshRecordLoadsOverTenFramesAndLandsInStageOne) {
    MainTestScene scene(kQuietHour);
    scene.Build();
    GameManager& gm = scene.gm();
    std::vector<std::string> bar;
    for (int frame = 1; frame <= 6; ++frame) {
        scene.engine().Step();
        // Read after every step, so each entry belongs to exactly one frame and a step that took
        // two frames would show up as a repeated text.
        bar.push_back(UI_Main::Instance()->ProgressText());
        EXPECT_TRUE(gm.isStarting()) << "frame " << frame;
    }
    EXPECT_EQ(bar, (std::vector<std::string>{"1/6", "2/6", "3/6", "4/6", "5/6", "6/6"}));
    EXPECT_EQ(gm.m_GameData.MyItemCnt, (std::vector<int>{2, 2, 2}));
    // The gift has to be in the stored record as well as in memory. The default of 0 makes a
    // missing entry fail.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Prefs::GetInt("MyItem" + std::to_string(i), 0), 2);

    scene.engine().StepFrames(3); // frames 7 to 9: the stage list, then two idle frames
    EXPECT_EQ(gm.GetGameState(), GAMESTATE::Main);
    scene.engine().Step(); // frame 10: the task ends and enters stage 1 without a tap
    EXPECT_EQ(gm.GetGameState(), GAMESTATE::ThreeMatch);
    EXPECT_TRUE(gm.isLoading());
    EXPECT_TRUE(TitleShown()) << "the title stays over the stage until it has started";
    EXPECT_EQ(UI_Main::Instance()->ProgressText(), "6/6");

    scene.engine().Step(); // the stage starts a frame later and the title goes
    EXPECT_FALSE(gm.isStarting());
    EXPECT_FALSE(gm.isLoading());
    EXPECT_FALSE(TitleShown());
    ASSERT_NE(MatchManager::Instance()->m_CSD, nullptr);
    EXPECT_EQ(MatchManager::Instance()->m_StageIndex, 1);
    // The default is false, so this passes only if start-up has stored true. MissionDay below is
    // read through the plain store under its own name, while SecurityPlayerPrefs keeps its entries
    // under hashed names.
    EXPECT_TRUE(Prefs::GetBool("GamePalyFirst", false));
    EXPECT_FALSE(engine::PlayerPrefs::GetString("MissionDay").empty());
}

TEST(GameManagerStartUp, FromTheEditorTheTaskIsAFrameShorterAndEndsInTheStageScreen) {
    MainTestScene scene(kQuietHour);
    MainTestScene::StoreReturningRecord(3);
    scene.Build();
    GameManager& gm = scene.gm();
    // Set before the first Step, because the first frame already differs: the progress text counts
    // but the bar stays hidden.
    gm.isPlayFromEditor = true;
    scene.engine().Step();
    EXPECT_EQ(UI_Main::Instance()->ProgressText(), "1/6");
    EXPECT_FALSE(UI_Main::Instance()->barShown()) << "the bar is neither reset nor shown";
    // One frame is done, so this reaches frame 8 with the task still running. The next step is the
    // ninth and last, against ten in a normal start.
    scene.engine().StepFrames(7);
    EXPECT_TRUE(gm.isStarting());
    scene.engine().Step(); // the ninth frame
    EXPECT_FALSE(gm.isStarting());
    EXPECT_EQ(gm.GetGameState(), GAMESTATE::ThreeMatch);
}

TEST(GameManagerStartUp, ReturningRecordLandsOnTheWorldMapWithItsStageButtons) {
    MainTestScene scene(kQuietHour);
    MainTestScene::StoreReturningRecord(3);
    // Only this booster is stored, so the expected counts are 0, 7, 0. A first-play gift given by
    // mistake would change the zeros.
    Prefs::SetInt("MyItem1", 7);
    scene.Build();
    scene.engine().StepFrames(10);
    GameManager& gm = scene.gm();
    EXPECT_EQ(gm.GetGameState(), GAMESTATE::WorldMap);
    EXPECT_FALSE(gm.isLoading());
    EXPECT_FALSE(TitleShown());
    EXPECT_EQ(gm.m_GameData.MyItemCnt, (std::vector<int>{0, 7, 0})) << "boosters are given on the first play only";
    for (int stage = 1; stage <= 4; ++stage)
        EXPECT_NE(engine::Engine::Current().scene().Find("Stage_" + std::to_string(stage)), nullptr) << stage;
    // A locked stage still gets a button, only with the Inaccessible state. The pointer is
    // asserted first because the next check dereferences it.
    engine::GameObject* locked = engine::Engine::Current().scene().Find("Stage_5");
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->GetComponent<ScrollStageItem>()->Data()->ClearState(), ScrollStageItemData::StageClearState::Inaccessible);
}

// A root that counts its starts and ends.
class CountingRoot : public UI_Base {
public:
    int starts = 0, ends = 0;
    // Neither override calls UI_Base, so the active states checked in the next test cannot come
    // from StartUI or EndUI of the base class.
    void StartUI() override { ++starts; }
    void EndUI() override { ++ends; }
};

// No frame is stepped here, so all the effects of SetGameState must be complete when the call
// returns.
TEST(GameManagerScreens, TheCurrentStateAgainOnlyRedoesCameraAndMap) {
    MainTestScene scene(kQuietHour);
    GameManager* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject* map = engine::GameObject::Create("WorldMap");
    gm->m_WorldMap = engine::Ref<engine::GameObject>(map);
    // Registers one root per state. The manager finds the root to start or end through its
    // m_GameState, so that is set before the root joins the list.
    auto root = [gm](GAMESTATE state) {
        auto* r = engine::GameObject::Create("Root")->AddComponent<CountingRoot>();
        r->m_GameState = state;
        gm->m_UIRootInfo.emplace_back(r);
        return r;
    };
    CountingRoot* worldMap = root(GAMESTATE::WorldMap);
    CountingRoot* stage = root(GAMESTATE::ThreeMatch);
    gm->m_UIRootInfo.emplace_back(nullptr); // an empty entry is skipped

    gm->SetGameState(GAMESTATE::WorldMap);
    // Hidden by hand so that the second call has something to restore; otherwise the map would
    // still be active from the first call and the check would prove nothing.
    map->SetActive(false);
    gm->SetGameState(GAMESTATE::WorldMap);
    EXPECT_EQ(worldMap->starts, 1);
    EXPECT_EQ(worldMap->ends, 0);
    EXPECT_TRUE(map->activeSelf()) << "step 2 still runs";

    // A real change ends the old root once and starts the new one once, and hides the map because
    // ThreeMatch does not show it.
    gm->SetGameState(GAMESTATE::ThreeMatch);
    EXPECT_EQ(worldMap->ends, 1);
    EXPECT_EQ(stage->starts, 1);
    EXPECT_FALSE(worldMap->gameObject().activeSelf());
    EXPECT_TRUE(stage->gameObject().activeSelf());
    EXPECT_FALSE(map->activeSelf());
    EXPECT_TRUE(GameManager::EqualCurrentGameState(GAMESTATE::ThreeMatch));
}

// Only an engine exists here, so the static query has no instance to ask. It must answer false and
// log the line, which is matched letter for letter.
TEST(GameManagerScreens, NoManagerMeansNoState) {
    engine::Engine engine;
    engine::LogCapture log;
    EXPECT_FALSE(GameManager::EqualCurrentGameState(GAMESTATE::Main));
    EXPECT_TRUE(log.Contains("GameManager Instance is NOT Created. CANNOT fount GameState"));
}

// Each call starts its own timer instead of restarting a running one. Calls at frames 0 and 3600
// therefore set the flag around frames 7200 and 10800.
TEST(GameManagerAds, EveryResultTimerStartedSetsItsFlagOnce) {
    MainTestScene scene(kQuietHour);
    GameManager* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    scene.engine().Step();
    int frame = 0; // frames since the first call, 60 a second
    // Takes an absolute frame and steps the difference: from 3600 to 7198 it runs 3598 frames.
    // Targets must not go backwards.
    auto stepTo = [&](int target) {
        scene.engine().StepFrames(target - frame);
        frame = target;
    };
    gm->GameResultAddChk();
    stepTo(60 * 60);
    gm->GameResultAddChk();
    // Two frames of margin on either side of the deadline, about 0.03 s, leave room for rounding
    // in the summed frame times and for the frame on which the timer resumes.
    stepTo(120 * 60 - 2);
    EXPECT_FALSE(gm->m_gameresult_add_displaychk);
    stepTo(120 * 60 + 2);
    EXPECT_TRUE(gm->m_gameresult_add_displaychk) << "the first timer, 120 s after it started";
    // The flag is cleared by hand so that only the second timer can set it again.
    gm->m_gameresult_add_displaychk = false;
    stepTo(180 * 60 - 2);
    EXPECT_FALSE(gm->m_gameresult_add_displaychk);
    stepTo(180 * 60 + 2);
    EXPECT_TRUE(gm->m_gameresult_add_displaychk) << "the second, 180 s after the first call";
}

TEST(GameManagerAds, ResumeTimerClearsTheFlagAndSetsItAfterTwoMinutes) {
    MainTestScene scene(kQuietHour);
    GameManager* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    scene.engine().Step();
    // Starts as true, so that the clearing by ResumeAdsTimechk can be seen.
    gm->m_add_displaychk = true;
    engine::LogCapture log;
    gm->ResumeAdsTimechk();
    EXPECT_TRUE(log.Contains("ResumeAdsTimechk::::::::True"));
    EXPECT_FALSE(gm->m_add_displaychk);
    scene.engine().StepFrames(120 * 60 + 2);
    EXPECT_TRUE(gm->m_add_displaychk);
}

TEST(GameManagerAds, PauseAndResumeReachTheAttributionSession) {
    MainTestScene scene(kQuietHour);
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    scene.engine().Step();
    // Pausing needs a running session to stop, so the session is started first.
    PluginManager::ADB_start();
    scene.engine().SetPaused(true);
    EXPECT_FALSE(PluginManager::sessionRunning());
    // Counted while paused, so the one extra request can only come from the resume.
    const int queries = scene.server().requests();
    scene.engine().SetPaused(false);
    EXPECT_TRUE(PluginManager::sessionRunning());
    EXPECT_EQ(scene.server().requests(), queries + 1) << "the resumed session starts at the network time";
}

// Covers both ends: -3 lies below its range, the other three positions lie above theirs. They are
// written before Build so that the start-up load meets them.
TEST(GameManagerRecord, PositionsOutsideTheirTablesReadAsZero) {
    MainTestScene scene(kQuietHour);
    MainTestScene::StoreReturningRecord(2);
    Prefs::SetInt("RewardIndexKey", 9999);
    Prefs::SetInt("FreeRewardnowindex", -3);
    Prefs::SetInt("EquipCharacterIndex", 40);
    Prefs::SetInt("nowmissionlevel", 10);
    // Opened before Build, since the warning about the character is logged during the load.
    engine::LogCapture log;
    scene.Build();
    scene.engine().StepFrames(10);
    const GameData& data = scene.gm().m_GameData;
    EXPECT_EQ(data.MyRewardStarIndex, 0);
    EXPECT_EQ(data.FreeRewardnowindex, 0);
    EXPECT_EQ(data.EquipCharacterIndex, 0);
    EXPECT_EQ(data.NowMissionLevel, 0);
    EXPECT_TRUE(log.Contains("equipped character 40 is outside 0..7; read as 0"));
    EXPECT_EQ(Prefs::GetInt("EquipCharacterIndex", 0), 40) << "the stored value is left for the next write";
}

// Serves one HTTP answer with the given body to each connection, on a loopback port.
class OnePageServer {
public:
    // Binds to port 0, so the system picks a free port and servers can run side by side. The
    // socket is already listening when the constructor returns, so a client may connect at once
    // and waits in the queue until the thread accepts.
    explicit OnePageServer(std::string body) : body_(std::move(body)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // Reads back the port the system chose; url() depends on it.
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 4);
        // Started last, because the thread uses fd_ and body_ as soon as it runs.
        thread_ = std::thread([this] {
            pollfd p{fd_, POLLIN, 0};
            // The 20 ms poll limit lets the loop notice stop_ soon. A bare accept would block
            // until another client came and the destructor would hang in join.
            while (!stop_)
                if (::poll(&p, 1, 20) > 0) {
                    const int client = ::accept(fd_, nullptr, nullptr);
                    // The request is read but not looked at: whatever the path, the answer is the
                    // same page.
                    char request[4096];
                    (void)::recv(client, request, sizeof request, 0);
                    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                                               "\r\nConnection: close\r\n\r\n" + body_;
                    (void)::send(client, answer.data(), answer.size(), 0);
                    ::close(client);
                }
        });
    }
    ~OnePageServer() {
        // The order matters: the flag ends the loop, join waits for the thread, and only then is
        // the socket closed, so the thread never polls a closed descriptor. Destroying a thread
        // that was not joined would end the program.
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/details"; }

private:
    std::string body_;
    int fd_ = -1;
    uint16_t port_ = 0;
    // Written by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The store page's version block as the store shows it.
std::string StorePage(const std::string& version) {
    // Both the outer and the inner span carry the class htlgb, but only the inner one holds the
    // version text directly.
    return "<div><div class=\"hAyfc\"><div class=\"BgcNfc\">Current Version</div><span class=\"htlgb\"><div "
           "class=\"IQ1z0d\"><span class=\"htlgb\">" +
           version + "</span></div></span></div></div>";
}

// False is reported only for a newer version in the store. Equal versions, being offline, an
// unreadable page and a failed connection all report true, so a player is not held up by a check
// that could not be made.
TEST(GameManagerVersionCheck, ComparesTheStoreVersionAndReportsTrueWhenItCannotBeRead) {
    MainTestScene scene(kQuietHour);
    GameManager* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    const nlohmann::json saved = engine::Settings::All();
    // Runs one check against the given page, then puts the network state and settings back before
    // judging the result, so the checks do not affect each other.
    auto check = [&](const std::string& url, bool online) {
        nlohmann::json settings = saved;
        settings["versionCheck"]["storeUrl"] = url;
        engine::Settings::Set(settings);
        Native_Brige::SetOnline(online);
        // Collects every callback, which shows that it comes exactly once and before
        // PlayStoreVersionCheck returns. With no callback the size check fails, and the guard on
        // the return avoids indexing an empty vector.
        std::vector<bool> results;
        gm->PlayStoreVersionCheck([&](bool ok) { results.push_back(ok); });
        Native_Brige::ResetOnline();
        engine::Settings::Set(saved);
        EXPECT_EQ(results.size(), 1u) << url;
        return !results.empty() && results[0];
    };
    // Built from AppVersion, so a release needs no edit here. The 9.9.9 below stands for a newer
    // version only while AppVersion stays lower.
    OnePageServer same(StorePage(GameManager::AppVersion));
    OnePageServer newer(StorePage("9.9.9"));
    OnePageServer junk("<html>no version here</html>");
    {
        engine::LogCapture log;
        EXPECT_TRUE(check(same.url(), true));
        EXPECT_TRUE(log.Contains(std::string("CurVersion: ") + GameManager::AppVersion + "  _StoreVersion: " +
                                 GameManager::AppVersion));
    }
    EXPECT_FALSE(check(newer.url(), true)) << "a newer version in the store";
    // The same page gave false online, so true here shows that its content plays no part when
    // offline.
    EXPECT_TRUE(check(newer.url(), false)) << "offline";
    {
        engine::LogCapture log;
        EXPECT_TRUE(check(junk.url(), true));
        EXPECT_TRUE(log.Contains("Failed Parsing PlayStore Version Text!, Please Check PlayStore html"));
    }
    {
        engine::LogCapture log;
        // Relies on nothing listening on this port, so that the connection fails.
        EXPECT_TRUE(check("http://127.0.0.1:9/details", true));
        EXPECT_TRUE(log.Contains("Version Check Error: "));
    }
}

// The first Stop logs the time and ends the measurement; the second has no Start before it and
// must log nothing, which leaves a count of one.
TEST(StartUpUtilities, StopWatchLogsOnlyWhileRunning) {
    engine::LogCapture log;
    StopWatch::Start();
    StopWatch::Stop("step");
    StopWatch::Stop("step");
    EXPECT_EQ(log.Count("step : "), 1);
    EXPECT_TRUE(log.Contains("msec"));
}

// The fixed clock gives 1/60 s a frame, so the label must settle at 16.7 ms and 60 fps. 600 frames
// are ten seconds, and a refresh every half second makes 20.
TEST(StartUpUtilities, FrameOverlayConvergesToTheFrameTimeAndRefreshesTwiceASecond) {
    engine::Engine engine;
    engine.SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
    engine::GameObject* go = engine::GameObject::Create("tempAppInfo");
    auto* overlay = go->AddComponent<tempAppInfo>();
    auto* label = go->AddComponent<engine::Label>("");
    overlay->_fps = engine::Ref<engine::Label>(label);
    int refreshes = 0;
    std::string last;
    for (int i = 0; i < 600; ++i) {
        engine.Step();
        // A refresh is counted on frames that leave _Delay at 0. The first frame counts only if it
        // also changed the text, as _Delay may be 0 there just from initialisation.
        if (label->text() != last || (overlay->_Delay == 0 && i > 0)) {
            if (overlay->_Delay == 0) ++refreshes;
            last = label->text();
        }
    }
    EXPECT_EQ(label->text(), "16.7 ms (60 fps)");
    EXPECT_NEAR(refreshes, 20, 2) << "about every half second over ten seconds";
}

} // namespace
