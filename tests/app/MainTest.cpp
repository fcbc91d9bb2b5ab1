/*
 * Runs the match3 binary and checks its command line from the outside: the help texts, the refusal
 * of bad arguments and where the sim command logs. The tests look at the exit status together with
 * both output streams, because help and results belong on standard output and complaints and logs
 * on standard error.
 */
#include "support/Match3Process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

using testsupport::BinaryRun;
using testsupport::Match3;

TEST(Match3Binary, HelpPrintsTheUsageOfEveryCommand) {
    const BinaryRun r = Match3("--help");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* line : {"usage: match3 [options]", "usage: match3 sim [options]",
                             "usage: match3 stage pack FILE.json [options]", "usage: match3 stage unpack FILE [options]",
                             "--headless", "--size WxH", "--move X1,Y1,X2,Y2", "--quiet", "-o OUT"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    const BinaryRun sim = Match3("sim --help");
    EXPECT_EQ(sim.status, 0);
    // rfind with position 0 can match only at the very start, so sim's help has to open with its
    // own usage line.
    EXPECT_EQ(sim.out.rfind("usage: match3 sim [options]", 0), 0u) << sim.out;
    EXPECT_EQ(sim.out.find("stage pack"), std::string::npos);
}

TEST(Match3Binary, BadArgumentsExitOneWithTheReasonAndTheUsage) {
    // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, so those cases show that a
    // number is checked before it is narrowed.
    struct Case {
        const char* args;
        const char* reason;
    } cases[] = {
        {"--headless --frames 4294967297", "--frames expects a whole number from 1 to 2147483647, got '4294967297'"},
        {"--frames ten --headless", "--frames expects"},
        {"--stage 3", "unknown option '--stage'"},
        {"--report", "--report needs --headless"},
        {"--press Stage_1", "--press needs --headless"},
        {"--headless --tap 10", "--tap expects"},
        {"--headless --time-server host:70000", "--time-server expects HOST[:PORT]"},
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
        // A caller that reads results from standard output gets nothing there from a refused
        // command.
        EXPECT_TRUE(r.out.empty()) << c.args;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find("usage: match3"), std::string::npos) << c.args;
    }
    // Refusing a screenshot path must not create the folder it names.
    EXPECT_FALSE(fs::exists("/nonexistent-m3"));
}

TEST(Match3Binary, SimLogsToStandardErrorUnlessQuiet) {
    const BinaryRun loud = Match3("sim --stage 1");
    ASSERT_EQ(loud.status, 0) << loud.err;
    EXPECT_FALSE(loud.err.empty());
    // Neither run names a seed, so comparing their outputs relies on the default giving the same
    // game each time.
    const BinaryRun quiet = Match3("sim --stage 1 --quiet");
    ASSERT_EQ(quiet.status, 0);
    EXPECT_TRUE(quiet.err.empty()) << quiet.err;
    EXPECT_EQ(quiet.out, loud.out); // the log never reaches the JSON
}

} // namespace
