#include "stages/JFileMgr.h"
#include "stages/StageFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace {

struct Result {
    int code = -1;
    std::string out;
};

// Runs the game binary with the given arguments (our own fixed paths only).
Result RunMatch3(const std::string& args) {
    Result r;
    const std::string cmd = std::string("\"") + MATCH3_BINARY + "\" " + args + " 2>/dev/null";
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
        ASSERT_EQ(RunMatch3("stage").code, 1) << "match3 does not run the stage command (StageCommand in main.cpp)";
    }
};

TEST_F(StageCommandTest, UnpackPrintsTheReadableRecordOfEveryShippedStage) {
    for (int n = 1; n <= 10; ++n) {
        const auto r = RunMatch3("stage unpack \"" + Source("resources/Data/Stage/" + std::to_string(n) + ".txt") + "\"");
        EXPECT_EQ(r.code, 0) << n;
        EXPECT_EQ(r.out, Read(Source("tools/stages/" + std::to_string(n) + ".json")) + "\n") << n;
    }
}

TEST_F(StageCommandTest, PackReproducesTheShippedFilesAndUnpacksBack) {
    stage_fixtures::TempDir dir;
    for (int n : {1, 3, 10}) {
        const std::string src = Source("tools/stages/" + std::to_string(n) + ".json");
        const auto printed = RunMatch3("stage pack \"" + src + "\"");
        EXPECT_EQ(printed.code, 0);
        EXPECT_EQ(printed.out, Read(Source("resources/Data/Stage/" + std::to_string(n) + ".txt")))
            << "resources/Data/Stage/" << n << ".txt is stale: run tools/stages/pack.sh";

        const std::string packed = (dir.path() / "p.txt").string();
        const std::string unpacked = (dir.path() / "u.json").string();
        EXPECT_EQ(RunMatch3("stage pack \"" + src + "\" --seed 42 -o \"" + packed + "\"").code, 0);
        EXPECT_NE(Read(packed), printed.out); // another permutation
        EXPECT_EQ(RunMatch3("stage unpack \"" + packed + "\" -o \"" + unpacked + "\"").code, 0);
        EXPECT_EQ(Read(unpacked), Read(src));
    }
}

TEST_F(StageCommandTest, RefusesWhatItCannotCarry) {
    stage_fixtures::TempDir dir;
    const std::string bad = (dir.path() / "bad.json").string();
    std::ofstream(bad) << "{\"panels\": [] }";
    EXPECT_EQ(RunMatch3("stage pack \"" + bad + "\"").code, 1); // 0 cells is not a board

    const std::string star = (dir.path() / "star.json").string();
    std::ofstream(star) << "{\"panels\": [" << [] {
        std::string cells;
        for (int i = 0; i < 81; ++i)
            cells += std::string(i ? "," : "") + "{\"listinfo\": [{\"paneltype\": \"Default_Full\", \"defence\": -1, "
                     "\"value\": 0" + (i == 3 ? ", \"addData\": \"x*y\"" : "") + "}]}";
        return cells;
    }() << "]}";
    EXPECT_EQ(RunMatch3("stage pack \"" + star + "\"").code, 1);

    const std::string junk = (dir.path() / "junk.txt").string();
    std::ofstream(junk) << "junk";
    EXPECT_EQ(RunMatch3("stage unpack \"" + junk + "\"").code, 1);
    EXPECT_EQ(RunMatch3("stage unpack \"" + (dir.path() / "missing").string() + "\"").code, 1);
    EXPECT_EQ(RunMatch3("stage shuffle x").code, 1);
}

} // namespace
