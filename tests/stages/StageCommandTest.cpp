/*
 * Tests the stage command of the game binary from the outside: each call runs as a child process
 * and is judged by its exit code, its printed text and the files it leaves. The readable records
 * in tools/stages and the packed files in resources/Data/Stage must agree in both directions, so a
 * change to one without the other fails here. The fixture probes the command before each test, and
 * files made by a test go into its own temporary folder.
 */
#include "stages/JFileMgr.h"
#include "stages/StageFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace {

struct Result {
    // Stays -1 when the pipe cannot be opened, and becomes -1 when the child does not exit
    // normally, so neither case passes for the 0 or 1 that the tests expect.
    int code = -1;
    std::string out;
};

// Runs the game binary with the given arguments (our own fixed paths only).
Result RunMatch3(const std::string& args, bool withErrors = false) {
    Result r;
    // Standard error is either merged into the captured text, for tests that look for a message,
    // or dropped, so that printed records can be compared byte for byte.
    const std::string cmd = std::string("\"") + MATCH3_BINARY + "\" " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    const int status = ::pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Source(const std::string& rel) { return std::string(MATCH3_SOURCE_DIR) + "/" + rel; }
std::string Read(const std::string& path) { return JFileMgr::File_Read_String(path).value_or("<missing>"); }

class StageCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running. The bare command without an
        // action is expected to exit with 1.
        ASSERT_EQ(RunMatch3("stage").code, 1) << "match3 does not run the stage command (StageCommand in main.cpp)";
    }
};

TEST_F(StageCommandTest, UnpackPrintsTheReadableRecordOfEveryShippedStage) {
    for (int n = 1; n <= 10; ++n) {
        const auto r = RunMatch3("stage unpack \"" + Source("resources/Data/Stage/" + std::to_string(n) + ".txt") + "\"");
        EXPECT_EQ(r.code, 0) << n;
        // Printing to standard output ends the record with one extra newline; writing with -o, as
        // in the next test, does not.
        EXPECT_EQ(r.out, Read(Source("tools/stages/" + std::to_string(n) + ".json")) + "\n") << n;
    }
}

TEST_F(StageCommandTest, PackReproducesTheShippedFilesAndUnpacksBack) {
    stage_fixtures::TempDir dir;
    for (int n : {1, 3, 10}) {
        const std::string src = Source("tools/stages/" + std::to_string(n) + ".json");
        const auto printed = RunMatch3("stage pack \"" + src + "\"");
        EXPECT_EQ(printed.code, 0);
        // Without --seed the packing has to be repeatable, because it is compared with the shipped
        // file byte for byte.
        EXPECT_EQ(printed.out, Read(Source("resources/Data/Stage/" + std::to_string(n) + ".txt")))
            << "resources/Data/Stage/" << n << ".txt is stale: run tools/stages/pack.sh";

        const std::string packed = (dir.path() / "p.txt").string();
        const std::string unpacked = (dir.path() / "u.json").string();
        EXPECT_EQ(RunMatch3("stage pack \"" + src + "\" --seed 42 -o \"" + packed + "\"").code, 0);
        EXPECT_NE(Read(packed), printed.out); // another permutation
        EXPECT_EQ(RunMatch3("stage unpack \"" + packed + "\" -o \"" + unpacked + "\"").code, 0);
        // Unpacking needs no seed: it gets the same record back from a permutation it was not told
        // about.
        EXPECT_EQ(Read(unpacked), Read(src));
    }
}

TEST_F(StageCommandTest, RefusesWhatItCannotCarry) {
    stage_fixtures::TempDir dir;
    const std::string bad = (dir.path() / "bad.json").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // child process reads it.
    std::ofstream(bad) << "{\"panels\": [] }";
    EXPECT_EQ(RunMatch3("stage pack \"" + bad + "\"").code, 1); // 0 cells is not a board

    // A shipped stage with a marker character in a panel's settings.
    std::string text = Read(Source("tools/stages/1.json"));
    // A '*' in packed text stands for a line break and a tab, so one inside a value could not be
    // told from layout when unpacking.
    text.replace(text.find("\"value\": 0"), 11, "\"value\": 0, \"addData\": \"x*y\"");
    const std::string star = (dir.path() / "star.json").string();
    std::ofstream(star) << text;
    const auto starred = RunMatch3("stage pack \"" + star + "\"", true);
    EXPECT_EQ(starred.code, 1);
    EXPECT_EQ(starred.out.find("cannot be played"), std::string::npos) << starred.out; // refused for the packing

    const std::string junk = (dir.path() / "junk.txt").string();
    std::ofstream(junk) << "junk";
    EXPECT_EQ(RunMatch3("stage unpack \"" + junk + "\"").code, 1);
    EXPECT_EQ(RunMatch3("stage unpack \"" + (dir.path() / "missing").string() + "\"").code, 1);
    EXPECT_EQ(RunMatch3("stage shuffle x").code, 1);
}

// A record the board could not play is refused with its cause, before anything is written.
TEST_F(StageCommandTest, PackRefusesAStageThatCannotBePlayed) {
    stage_fixtures::TempDir dir;
    const std::string shipped = Read(Source("tools/stages/1.json"));
    // Returns a copy of the shipped record with the first match replaced. A missing match is
    // reported as a failure, since the unchanged record would no longer test the intended cause.
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string t = shipped;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    // Each edit breaks one rule and is paired with part of the expected message. Renaming "colors"
    // works because unknown fields are skipped: the colours then keep their default of None.
    const std::pair<std::string, std::string> cases[] = {
        {edited("\"appearColor\": \r\n\t\t[\r\n\t\t\ttrue,\r\n\t\t\ttrue,\r\n\t\t\ttrue",
                "\"appearColor\": \r\n\t\t[\r\n\t\t\tfalse,\r\n\t\t\tfalse,\r\n\t\t\tfalse"),
         "only 2 colours appear"},
        {edited("\"colors\"", "\"colours\""), "cell 0 (0, 0) holds a Normal piece without a colour"},
        {edited("\"limit_Move\": 25", "\"limit_Move\": 2147483647"), "move limit of 2147483647"},
        // Every cell takes its pieces from the right and the last column from the left:
        // the chains end in loops between the two last columns and reach no spawn.
        {edited("\"DropDirs\": \r\n\t\t[],\r\n\t\"isUseGravity\": false", [] {
             std::string dirs = "\"DropDirs\": [";
             for (int i = 0; i < 81; ++i) dirs += std::string(i ? "," : "") + (i % 9 == 8 ? "[\"L\"]" : "[\"R\"]");
             return dirs + "], \"isUseGravity\": true";
         }()),
         "cell 0 (0, 0) is playable but no drop chain can fill it"},
    };
    for (const auto& [text, cause] : cases) {
        const std::string file = (dir.path() / "s.json").string();
        std::ofstream(file, std::ios::trunc) << text;
        const std::string out = (dir.path() / "out.txt").string();
        const auto r = RunMatch3("stage pack \"" + file + "\" -o \"" + out + "\"", true);
        EXPECT_EQ(r.code, 1) << cause;
        EXPECT_NE(r.out.find("cannot be played: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(cause), std::string::npos) << r.out;
        // The check comes before the output is opened, so a refused stage leaves no file behind.
        EXPECT_FALSE(std::filesystem::exists(out)) << cause;
    }
}

} // namespace
