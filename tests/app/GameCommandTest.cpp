#include "engine/PlayerPrefs.h"
#include "shell/SecurityPlayerPrefs.h"
#include "support/MainTestScene.h"
#include "support/Match3Process.h"
#include "support/SntpTestServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::Match3;
using testsupport::UtcTime;

// A data folder for one run of the whole game, with network time from a loopback server
// at a quiet hour (no hot-time window, so no daily reward popup).
class GameRun : public ::testing::Test {
protected:
    fs::path dir;
    testsupport::SntpTestServer server;
    const std::chrono::system_clock::time_point serverTime = UtcTime(2030, 6, 1, 7, 15, 42);

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("m3-game-run-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        server.SetTime(serverTime);
    }
    void TearDown() override { fs::remove_all(dir); }

    testsupport::BinaryRun Run(const std::string& args) {
        return Match3("--headless --data-dir \"" + dir.string() + "\" --time-server " + server.address() + " " + args);
    }
    json Report(const std::string& args, int expectStatus = 0) {
        const auto r = Run(args + " --report");
        EXPECT_EQ(r.status, expectStatus) << args << "\n" << r.err;
        return r.out.empty() ? json() : json::parse(r.out);
    }
    // A record whose first play is over, stored the way the game stores it.
    void StoreRecord(int clearedStages, int language = -1) {
        engine::PlayerPrefs::Open(dir / "prefs.db");
        SecurityPlayerPrefs::SetBool("GamePalyFirst", false);
        SecurityPlayerPrefs::SetInt("CurrentStage", clearedStages);
        if (language >= 0) SecurityPlayerPrefs::SetInt("CurrenLanguage", language);
        engine::PlayerPrefs::Close();
    }
    static const json* Button(const json& report, const std::string& name) {
        for (const json& b : report["buttons"])
            if (b["name"] == name) return &b;
        return nullptr;
    }
};

TEST_F(GameRun, AFreshDataFolderLandsInStageOneWithTheStartingBoosters) {
    const json r = Report("--frames 400");
    EXPECT_EQ(r["frames"], 400);
    EXPECT_EQ(r["state"], "ThreeMatch");
    EXPECT_EQ(r["stage"], 1);
    EXPECT_TRUE(r["progress"].is_null());
    EXPECT_EQ(r["language"], "EN");
    EXPECT_EQ(r["popups"], json::array({"MissionPop"})) << "the goals come first";
    for (const char* key : {"MyItem0", "MyItem1", "MyItem2"}) EXPECT_EQ(r["record"][key], 2) << key;
    EXPECT_EQ(r["record"]["GamePalyFirst"], true);
    EXPECT_EQ(r["record"]["HotTimeDay"], 20300601);
    EXPECT_EQ(r["network_time"], "2030-06-01T07:15:42Z");
    EXPECT_EQ(r["time_source"], "server");
    ASSERT_TRUE(r.contains("match"));
    EXPECT_EQ(r["match"]["stage"], 1);
    EXPECT_EQ(r["match"]["state"], "PrepareGame");
    EXPECT_EQ(r["match"]["board"].size(), 81u);
    EXPECT_EQ(r["match"]["invariants_ok"], true);
}

TEST_F(GameRun, WhileLoadingTheReportShowsTheBar) {
    // The intro (2 s) and the logos (1 s) run first; the loading bar then moves once a frame.
    const json r = Report("--frames 184");
    EXPECT_EQ(r["state"], "Main");
    ASSERT_TRUE(r["progress"].is_string()) << r.dump();
    EXPECT_NE(r["progress"].get<std::string>().find("/6"), std::string::npos);
    EXPECT_FALSE(r.contains("match"));
}

TEST_F(GameRun, AReturningRecordLandsOnTheMapAndItsButtonsStartStages) {
    StoreRecord(3);
    const json map = Report("--frames 300");
    EXPECT_EQ(map["state"], "WorldMap");
    EXPECT_EQ(map["stage"], 0);
    for (int stage = 1; stage <= 4; ++stage) EXPECT_NE(Button(map, "Stage_" + std::to_string(stage)), nullptr) << stage;
    EXPECT_EQ(Button(map, "Stage_5"), nullptr);
    EXPECT_EQ(map["record"]["MyItem0"], 0) << "boosters come with the first play only";

    const json pressed = Report("--press Stage_2");
    EXPECT_EQ(pressed["state"], "ThreeMatch");
    EXPECT_EQ(pressed["stage"], 2);
    EXPECT_LT(pressed["frames"].get<int>(), 3600) << "the run ends once the stage waits for a move";

    const json* third = Button(map, "Stage_3");
    ASSERT_NE(third, nullptr);
    const int x = (*third)["x"].get<int>() + (*third)["w"].get<int>() / 2;
    const int y = (*third)["y"].get<int>() + (*third)["h"].get<int>() / 2;
    const json tapped = Report("--tap " + std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(tapped["stage"], 3) << "a tap on a button's reported centre presses it";
}

TEST_F(GameRun, ExitStatusOfScriptedRuns) {
    StoreRecord(1);
    struct Case {
        const char* args;
        int status;
    };
    const Case cases[] = {
        {"--press Stage_9", 4},               // no such button
        {"--frames 5 --press Stage_1", 3},    // the limit comes before the screen settles
        {"--back --back --press Stage_2 --back", 0}, // in order: quit popup, its close, press, goals' close
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.args).status, c.status) << c.args;
}

TEST_F(GameRun, TheLanguageFollowsTheDeviceOnTheFirstPlayAndTheStoreAfter) {
    struct Case {
        const char* lang;
        int stored; // -1: a fresh record
        const char* shown;
    };
    const Case cases[] = {
        {"de", -1, "DE"}, {"ar", -1, "AR"}, {"xx", -1, "EN"}, {"ZH_TW", -1, "EN"}, {"fr", 5, "DE"}, {"fr", 10, "HI"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.stored >= 0) StoreRecord(2, c.stored);
        const json r = Report(std::string("--frames 300 --lang ") + c.lang);
        EXPECT_EQ(r["language"], c.shown) << c.lang << " stored " << c.stored;
    }
}

} // namespace
