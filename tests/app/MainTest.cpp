#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {
namespace fs = std::filesystem;

struct BinaryRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the game binary (our own fixed arguments only) with standard error kept apart.
BinaryRun Match3(const std::string& args) {
    const fs::path errFile = fs::temp_directory_path() / ("m3-main-test-" + std::to_string(::getpid()) + ".err");
    const std::string cmd = "\"" + std::string(MATCH3_BINARY) + "\" " + args + " 2>\"" + errFile.string() + "\"";
    BinaryRun r;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    r.err = text.str();
    fs::remove(errFile);
    return r;
}

TEST(Match3Binary, HelpPrintsTheUsageOfEveryCommand) {
    const BinaryRun r = Match3("--help");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* line : {"usage: match3 [options]", "usage: match3 sim [options]",
                             "usage: match3 stage pack FILE.json [options]", "usage: match3 stage unpack FILE [options]",
                             "--headless", "--size WxH", "--move X1,Y1,X2,Y2", "--quiet", "-o OUT"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    const BinaryRun sim = Match3("sim --help");
    EXPECT_EQ(sim.status, 0);
    EXPECT_EQ(sim.out.rfind("usage: match3 sim [options]", 0), 0u) << sim.out;
    EXPECT_EQ(sim.out.find("stage pack"), std::string::npos);
}

TEST(Match3Binary, BadArgumentsExitOneWithTheReasonAndTheUsage) {
    struct Case {
        const char* args;
        const char* reason;
    } cases[] = {
        {"--stage 4294967297", "--stage expects a whole number from 1 to 2147483647, got '4294967297'"},
        {"--frames ten --headless", "--frames expects"},
        {"--bogus", "unknown option '--bogus'"},
        {"--headless --screenshot /nonexistent-m3/shots/a.png", "the folder '/nonexistent-m3/shots' does not exist"},
        {"nope", "unknown command 'nope'"},
        {"sim", "give --stage N or --stage-file PATH"},
        {"sim --stage 4294967297", "got '4294967297'"},
        {"sim --stage 1 --seed x", "--seed expects"},
        {"sim --stage 1 --move 1,2,3", "--move expects"},
        {"sim --stage 1 --screenshot /nonexistent-m3/a.png", "does not exist"},
        {"stage pack", "missing FILE.json"},
        {"stage unpack a b", "unexpected argument 'b'"},
        {"stage pack a.json --seed -5", "--seed expects"},
    };
    for (const Case& c : cases) {
        const BinaryRun r = Match3(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find("usage: match3"), std::string::npos) << c.args;
    }
    EXPECT_FALSE(fs::exists("/nonexistent-m3"));
}

TEST(Match3Binary, SimLogsToStandardErrorUnlessQuiet) {
    const BinaryRun loud = Match3("sim --stage 1");
    ASSERT_EQ(loud.status, 0) << loud.err;
    EXPECT_FALSE(loud.err.empty());
    const BinaryRun quiet = Match3("sim --stage 1 --quiet");
    ASSERT_EQ(quiet.status, 0);
    EXPECT_TRUE(quiet.err.empty()) << quiet.err;
    EXPECT_EQ(quiet.out, loud.out); // the log never reaches the JSON
}

} // namespace
