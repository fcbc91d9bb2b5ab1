#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct SimRun {
    int status = -1;
    std::string out;
};

SimRun Sim(const std::string& args, bool withErrors = false) {
    const std::string cmd =
        std::string("\"") + MATCH3_BINARY + "\" sim " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    SimRun r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A binary that does not hand "sim" to the driver prints nothing: that is a failure.
#define REQUIRE_OUTPUT(run) ASSERT_FALSE((run).status == 0 && (run).out.empty()) << "match3 printed nothing for 'sim'"

TEST(SimCommand, StageOneSettlesInWaitWithTheWholeBoard) {
    const SimRun r = Sim("--stage 1 --seed 7");
    REQUIRE_OUTPUT(r);
    ASSERT_EQ(r.status, 0) << r.out;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["stage"], 1);
    EXPECT_EQ(j["seed"], 7);
    EXPECT_EQ(j["state"], "Playing");
    EXPECT_EQ(j["step"], "Wait");
    EXPECT_EQ(j["timeout"], false);
    EXPECT_GT(j["frames"].get<int>(), 0);
    EXPECT_EQ(j["moves_left"], 25);
    EXPECT_EQ(j["score"], 0);
    ASSERT_EQ(j["goals"].size(), 1u);
    EXPECT_EQ(j["goals"][0]["type"], "OrderN");
    EXPECT_EQ(j["goals"][0]["kind"], "Red");
    EXPECT_EQ(j["goals"][0]["count"], 10);
    ASSERT_EQ(j["board"].size(), 81u);
    for (int i = 0; i < 81; ++i) {
        const auto& c = j["board"][i];
        EXPECT_EQ(c["x"], i % 9);
        EXPECT_EQ(c["y"], i / 9);
        EXPECT_EQ(c["item"], "Normal");
        EXPECT_NE(c["color"], "None");
        ASSERT_EQ(c["panels"].size(), 1u);
        EXPECT_EQ(c["panels"][0]["type"], "Default_Full");
        EXPECT_TRUE(c["panels"][0].contains("defence"));
        EXPECT_TRUE(c["panels"][0].contains("value"));
    }
    // The same seed gives the same board; the stage file by path gives the same stage.
    EXPECT_EQ(Sim("--stage 1 --seed 7").out, r.out);
    const SimRun byFile = Sim("--stage-file resources/Data/Stage/1.txt --stage 1 --seed 7");
    EXPECT_EQ(byFile.status, 0);
    EXPECT_EQ(nlohmann::json::parse(byFile.out)["board"], j["board"]);
}

TEST(SimCommand, FailCountGivesTheAidAndTheDataDirKeepsTheRecord) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "m3-simtest-data";
    std::filesystem::remove_all(dir);
    const SimRun r = Sim("--stage 1 --fail-count 8 --data-dir " + dir.string());
    REQUIRE_OUTPUT(r);
    ASSERT_EQ(r.status, 0);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["moves_left"], 30);
    for (const auto& c : j["board"]) EXPECT_NE(c["color"], "PURPLE");
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
    std::filesystem::remove_all(dir);
}

// Stage pieces show their kind in `item` and what they carry in `item_state`: a time bomb its
// counter, a jelly monster what it has eaten; other pieces carry none.
TEST(SimCommand, StagePiecesReportTheirCountOrState) {
    struct Case {
        int stage;
        const char* item;
        const char* field;
        int value;
    };
    for (const Case c : {Case{27, "TimeBomb", "count", 14}, Case{36, "JellyMon", "eaten", 0}}) {
        SCOPED_TRACE(c.stage);
        const SimRun r = Sim("--stage " + std::to_string(c.stage));
        REQUIRE_OUTPUT(r);
        ASSERT_EQ(r.status, 0) << r.out;
        const auto j = nlohmann::json::parse(r.out);
        int found = 0;
        for (const auto& cell : j["board"]) {
            if (cell["item"] != c.item) {
                if (cell["item"] == "Normal") EXPECT_FALSE(cell.contains("item_state"));
                continue;
            }
            ++found;
            EXPECT_EQ(cell["item_state"][c.field], c.value);
        }
        EXPECT_GE(found, 2);
    }
}

TEST(SimCommand, ExitCodesForAMissingStageAndATimeout) {
    const SimRun missing = Sim("--stage 9999");
    REQUIRE_OUTPUT(missing);
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.out.empty());
    EXPECT_EQ(Sim("--stage-file /nonexistent/stage.txt").status, 2);

    const SimRun timeout = Sim("--stage 1 --max-frames 1");
    EXPECT_EQ(timeout.status, 3);
    const auto j = nlohmann::json::parse(timeout.out);
    EXPECT_EQ(j["timeout"], true);
    EXPECT_EQ(j["frames"], 1);

    EXPECT_EQ(Sim("--stage").status, 1);
    EXPECT_EQ(Sim("--bogus").status, 1);
}

TEST(SimCommand, MovesAreDraggedWhenTheBoardWaitsAndReportedInOrder) {
    // Seed 7's stage 1: (2, 2) onto (3, 2) lines up three reds in column 3; afterwards
    // (0, 8) and (1, 8) form nothing; (0, 0) and (2, 0) are no neighbours.
    const SimRun r = Sim("--stage 1 --seed 7 --move 2,2,3,2 --move 0,8,1,8 --move 0,0,2,0");
    REQUIRE_OUTPUT(r);
    ASSERT_EQ(r.status, 0) << r.out;
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["moves"].size(), 3u);
    EXPECT_EQ(j["moves"][0]["from"], nlohmann::json::array({2, 2}));
    EXPECT_EQ(j["moves"][0]["to"], nlohmann::json::array({3, 2}));
    EXPECT_EQ(j["moves"][0]["result"], "stood");
    EXPECT_EQ(j["moves"][1]["result"], "back");
    EXPECT_EQ(j["moves"][2]["result"], "refused");
    EXPECT_EQ(j["moves_left"], 24);
    EXPECT_EQ(j["goals"][0]["count"], 7);
    EXPECT_EQ(j["step"], "Wait");
    EXPECT_EQ(j["timeout"], false);
    EXPECT_EQ(j["invariants_ok"], true);
    EXPECT_TRUE(j["invariant_violations"].empty());
    // The same seed and moves give the same game.
    EXPECT_EQ(Sim("--stage 1 --seed 7 --move 2,2,3,2 --move 0,8,1,8 --move 0,0,2,0").out, r.out);

    // A turn longer than the frame limit is a timeout, never a hang.
    const SimRun cut = Sim("--stage 1 --seed 7 --max-frames 30 --move 2,2,3,2 --move 0,8,1,8");
    EXPECT_EQ(cut.status, 3);
    const auto k = nlohmann::json::parse(cut.out);
    EXPECT_EQ(k["timeout"], true);
    ASSERT_EQ(k["moves"].size(), 2u);
    EXPECT_EQ(k["moves"][0]["result"], "stood");
    EXPECT_EQ(k["moves"][1]["result"], "refused");

    for (const char* bad : {"1,2,3", "1,2,3,9", "a,b,c,d", "1,2,3,4,5"})
        EXPECT_EQ(Sim(std::string("--stage 1 --move ") + bad).status, 1) << bad;
}

// The world map's stages from 71 on are written by tools/stages/world_stages.py, whose
// --check plays every one of them; here a sample stands for them.
constexpr int kFirstWorldStage = 71, kLastWorldStage = 292;

// Every hand-made shipped stage played by the hint's moves ends, cleared or failed, within
// its moves; never by the frame limit.
TEST(SimCommand, EveryShippedStagePlayedByHintsEnds) {
    int stages = 0;
    for (const auto& entry : std::filesystem::directory_iterator("resources/Data/Stage")) {
        if (entry.path().extension() != ".txt") continue;
        const std::string n = entry.path().stem().string();
        if (const int number = std::stoi(n); number >= kFirstWorldStage && number <= kLastWorldStage) continue;
        const SimRun r = Sim("--stage " + n + " --seed 3 --auto 500");
        ASSERT_EQ(r.status, 0) << "stage " << n << ": " << r.out.substr(0, 200);
        const auto j = nlohmann::json::parse(r.out);
        ++stages;
        EXPECT_FALSE(j["timeout"].get<bool>()) << n;
        const std::string state = j["state"];
        EXPECT_TRUE(state == "GameClear" || state == "GameFail") << "stage " << n << " ended " << state;
        EXPECT_EQ(j["fail_type"] == "None", state == "GameClear") << n << " " << j["fail_type"];
        EXPECT_TRUE(j["invariants_ok"].get<bool>()) << n << " " << j["invariant_violations"].dump();
        EXPECT_GE(j["combo_max"].get<int>(), 1) << n;
        for (const auto& m : j["moves"]) EXPECT_NE(m["result"], "refused") << n;
    }
    EXPECT_GE(stages, 10);
}

// Every 11th world stage (so every goal family comes round, and early, middle and late
// stages) played by the hint's moves ends soundly and gets nearer its goals.
TEST(SimCommand, SampledWorldStagesPlayedByHintsEndAndGetNearerTheirGoals) {
    auto remaining = [](const nlohmann::json& j) {
        int left = 0;
        for (const auto& g : j["goals"])
            if (g["kind"] != "Score") left += g["count"].get<int>();
        return left;
    };
    for (int n = kFirstWorldStage; n <= kLastWorldStage; n += 11) {
        const std::string stage = "--stage " + std::to_string(n) + " --seed 3";
        const SimRun start = Sim(stage);
        const SimRun end = Sim(stage + " --auto 500");
        ASSERT_EQ(start.status, 0) << n;
        ASSERT_EQ(end.status, 0) << "stage " << n << ": " << end.out.substr(0, 200);
        const auto s = nlohmann::json::parse(start.out);
        const auto j = nlohmann::json::parse(end.out);
        EXPECT_FALSE(j["timeout"].get<bool>()) << n;
        EXPECT_TRUE(j["invariants_ok"].get<bool>()) << n << " " << j["invariant_violations"].dump();
        const std::string state = j["state"];
        EXPECT_TRUE(state == "GameClear" || state == "GameFail") << "stage " << n << " ended " << state;
        const bool score = s["goals"].size() == 1 && s["goals"][0]["kind"] == "Score";
        EXPECT_TRUE(state == "GameClear" || remaining(j) < remaining(s) || (score && j["score"].get<int>() > 0))
            << "stage " << n << " made no progress: " << j["goals"].dump();
    }
}

TEST(SimCommand, AutoMovesFollowTheGivenOnesAndReportComboAndFailType) {
    const SimRun start = Sim("--stage 1 --seed 7");
    const auto s = nlohmann::json::parse(start.out);
    EXPECT_EQ(s["combo_max"], 0);
    EXPECT_EQ(s["fail_type"], "None");
    const SimRun r = Sim("--stage 1 --seed 7 --move 2,2,3,2 --auto 2");
    ASSERT_EQ(r.status, 0);
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["moves"].size(), 3u);
    EXPECT_EQ(j["moves"][0]["from"], nlohmann::json::array({2, 2}));
    for (const auto& m : j["moves"]) EXPECT_EQ(m["result"], "stood");
    EXPECT_EQ(j["moves_left"], 22);
    EXPECT_GE(j["combo_max"].get<int>(), 1);
    EXPECT_EQ(Sim("--stage 1 --seed 7 --move 2,2,3,2 --auto 2").out, r.out);
    EXPECT_EQ(Sim("--stage 1 --auto -1").status, 1);
}

// A fresh record holds two of each booster: the third of a kind is refused, and so is a
// lightning on a cell without a coloured piece. A booster spends no move.
TEST(SimCommand, BoostersAreUsedOnACellAndReported) {
    const SimRun r = Sim("--stage 1 --seed 7 --booster Hammer,4,4 --booster Hammer,0,0 --booster Hammer,1,1 "
                         "--booster Bomb,4,4 --booster Lightning,-1,0");
    ASSERT_EQ(r.status, 0);
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["boosters"].size(), 5u);
    const char* results[] = {"used", "used", "refused", "used", "refused"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(j["boosters"][i]["result"], results[i]) << i;
    EXPECT_EQ(j["boosters"][0]["name"], "Hammer");
    EXPECT_EQ(j["boosters"][0]["at"], nlohmann::json::array({4, 4}));
    EXPECT_EQ(j["boosters"][2]["reason"], "out of stock");
    EXPECT_EQ(j["boosters"][4]["reason"], "a cell it cannot act on");
    EXPECT_EQ(j["moves_left"], 25);
    EXPECT_TRUE(j["invariants_ok"].get<bool>());
    EXPECT_EQ(Sim("--stage 1 --booster Spade,1,1").status, 1);
    EXPECT_EQ(Sim("--stage 1 --booster Hammer,1").status, 1);
}

// Without --data-dir the run's record is kept in memory: a run killed mid-way leaves no
// folder behind. The stage file is a pipe nobody writes, so the run waits until killed.
TEST(SimCommand, ARunKilledWithoutADataDirLeavesNothingBehind) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("m3-simtest-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "tmp");
    ASSERT_EQ(::mkfifo((dir / "stage.fifo").c_str(), 0600), 0);
    const std::string cmd = "TMPDIR=\"" + (dir / "tmp").string() + "\" timeout -s KILL 0.5 \"" + MATCH3_BINARY +
                            "\" sim --quiet --stage-file \"" + (dir / "stage.fifo").string() + "\" >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 137) << "the run was not killed";
    EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp"));
    std::filesystem::remove_all(dir);
}

// A data folder held by another run is refused with a message; its record is untouched.
TEST(SimCommand, ADataDirInUseIsRefused) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("m3-simtest-busy-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_EQ(Sim("--stage 1 --quiet --data-dir " + dir.string()).status, 0);
    const auto before = std::filesystem::last_write_time(dir / "prefs.db");
    const int held = ::open((dir / "prefs.db.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const SimRun r = Sim("--stage 1 --quiet --data-dir " + dir.string(), true);
    ::close(held);
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.out.find("the data folder " + dir.string() + " is in use by another run of the game"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(std::filesystem::last_write_time(dir / "prefs.db"), before);
    std::filesystem::remove_all(dir);
}

} // namespace
