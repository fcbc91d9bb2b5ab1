/*
 * Feeds argument lists to the command line parser, mostly against one shared syntax, and checks
 * the values, the error texts and the usage text. A parse ends in one of three ways: accepted with
 * its values, refused with a reason and no values, or cut short by a request for help. Options
 * marked as actions can also be read back as one list in the order given. Choosing a command is a
 * separate step that looks at the first words and reports how many of them it used.
 */
#include "engine/cli/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::cli::ArgKind;
using engine::cli::CommandLine;
using engine::cli::CommandSyntax;

// A command shaped like the drivers: numbers with ranges, a seed, ordered actions of
// several names, a repeatable text, an output file and one optional operand.
const CommandSyntax& Driver() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Fields left out keep their defaults: no kind makes a flag, no range lets a number run
    // from 0 to 2147483647, and no separator means a comma.
    static const CommandSyntax syntax{
        .name = "drive",
        .summary = "test driver",
        .operands = "[FILE]",
        .maxOperands = 1,
        .options = {
            {.name = "--stage", .kind = ArgKind::Number, .value = "N", .help = "stage"},
            {.name = "--frames", .kind = ArgKind::Number, .value = "N", .help = "frames", .min = 1, .max = 100},
            {.name = "--seed", .kind = ArgKind::Unsigned, .value = "S", .help = "seed"},
            {.name = "--move", .kind = ArgKind::Numbers, .value = "X1,Y1,X2,Y2", .help = "move", .max = 8,
             .count = 4, .action = true},
            {.name = "--tap", .kind = ArgKind::Numbers, .value = "X,Y", .help = "tap", .max = 9999, .count = 2,
             .action = true},
            {.name = "--size", .kind = ArgKind::Numbers, .value = "WxH", .help = "size", .min = 1, .max = 8192,
             .count = 2, .separator = 'x'},
            {.name = "--back", .help = "back key", .action = true},
            {.name = "--lang", .kind = ArgKind::Text, .value = "CODE", .help = "language", .repeatable = true},
            {.name = "--out", .kind = ArgKind::OutputFile, .value = "FILE", .help = "output"},
            {.name = "--ads", .kind = ArgKind::Choice, .value = "fill|none|fail", .help = "ad stand-in"},
            {.name = "--quiet", .help = "quiet"},
        }};
    return syntax;
}

engine::cli::ParseResult Parse(const std::vector<std::string>& args) { return CommandLine::Parse(Driver(), args); }

TEST(CommandLine, RefusesEveryMalformedOrOutOfRangeValue) {
    // Its parent folder must not exist on the machine; the check after the loop confirms that
    // parsing did not create it.
    const std::string missingFolder = "/nonexistent-m3/dir/shot.png";
    const std::string folder = std::filesystem::temp_directory_path().string();
    // Many cases sit just past an edge. 4294967297 is 2^32 + 1 and would pass as 1 if cut to 32
    // bits; 18446744073709551616 is one more than 64 bits hold. A leading plus or space is refused
    // although strtol would accept it. 0x480 reads as width 0 and height 480, and 0 is below the
    // minimum of 1.
    struct Case {
        std::vector<std::string> args;
        const char* error; // a fragment of the reason
    } cases[] = {
        {{"--stage", "4294967297"}, "--stage expects a whole number from 0 to 2147483647, got '4294967297'"},
        {{"--stage", "99999999999999999999999"}, "got '99999999999999999999999'"},
        {{"--stage", "-1"}, "got '-1'"},
        {{"--stage", "3x"}, "got '3x'"},
        {{"--stage", "+3"}, "got '+3'"},
        {{"--stage", " 3"}, "got ' 3'"},
        {{"--stage", "0x10"}, "got '0x10'"},
        {{"--stage="}, "got ''"},
        {{"--stage"}, "--stage needs a value (N)"},
        {{"--frames", "0"}, "from 1 to 100"},
        {{"--frames", "101"}, "from 1 to 100"},
        {{"--seed", "18446744073709551616"}, "--seed expects a whole number from 0 to 18446744073709551615"},
        {{"--seed", "-1"}, "--seed expects"},
        {{"--move", "1,2,3"}, "--move expects X1,Y1,X2,Y2 (4 whole numbers from 0 to 8), got '1,2,3'"},
        {{"--move", "1,2,3,9"}, "got '1,2,3,9'"},
        {{"--move", "1,2,3,4,5"}, "got '1,2,3,4,5'"},
        {{"--move", "a,b,c,d"}, "got 'a,b,c,d'"},
        {{"--move", "1,,3,4"}, "got '1,,3,4'"},
        {{"--size", "270,480"}, "--size expects WxH"},
        {{"--size", "0x480"}, "--size expects WxH"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--quiet=yes"}, "--quiet takes no value"},
        {{"--stage", "1", "--stage", "2"}, "--stage is given more than once"},
        {{"a", "b"}, "unexpected argument 'b'"},
        {{"--out", missingFolder}, "--out: the folder '/nonexistent-m3/dir' does not exist"},
        {{"--out", folder}, "is a folder"},
        {{"--out", ""}, "--out expects a file name"},
        {{"--ads", "fil"}, "--ads expects one of fill|none|fail, got 'fil'"},
        {{"--ads", "fill|none"}, "got 'fill|none'"},
        {{"--ads="}, "got ''"},
    };
    for (const Case& c : cases) {
        const auto r = Parse(c.args);
        // The failure messages carry the whole argument list, since the cases share these lines
        // and would look alike otherwise.
        const std::string shown = ::testing::PrintToString(c.args);
        EXPECT_FALSE(r.ok) << shown;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << shown << " gave: " << r.error;
        // A refusal also drops what was read before the bad argument: a second --stage leaves no
        // value from the first.
        EXPECT_TRUE(r.args.Values().empty()) << shown;
    }
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-m3")); // a refused output creates nothing
}

TEST(CommandLine, ReadsValuesAtTheirLimitsInBothSpellings) {
    // Mixes --name=value with --name value and puts the operand between options, so its position
    // must not matter.
    const auto r = Parse({"--stage=2147483647", "--frames", "100", "--seed", "18446744073709551615", "--size",
                          "270x480", "--out", "shot.png", "--quiet", "level.json", "--lang", "ko", "--lang=en",
                          "--ads", "fail"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.args.Number("--stage", 0), 2147483647);
    EXPECT_EQ(r.args.Number("--frames", 0), 100);
    // This is 2^64 - 1, which no signed 64-bit number can hold.
    EXPECT_EQ(r.args.Unsigned("--seed", 0), 18446744073709551615ull);
    EXPECT_EQ(r.args.Find("--size")->numbers, (std::vector<int64_t>{270, 480}));
    EXPECT_EQ(r.args.Text("--out"), "shot.png"); // no folder: the current one
    EXPECT_TRUE(r.args.Has("--quiet"));
    EXPECT_EQ(r.args.Text("--ads"), "fail");
    EXPECT_EQ(r.args.Operands(), std::vector<std::string>{"level.json"});
    // Asserted and not just expected, because the next line indexes into the result.
    ASSERT_EQ(r.args.All("--lang").size(), 2u);
    EXPECT_EQ(r.args.All("--lang")[0]->text, "ko");
    EXPECT_EQ(r.args.Text("--lang"), "en"); // the last one
    // Absent options give the caller's fallback.
    const auto none = Parse({});
    ASSERT_TRUE(none.ok);
    EXPECT_EQ(none.args.Number("--stage", 7), 7);
    EXPECT_EQ(none.args.Unsigned("--seed", 1), 1u);
    EXPECT_EQ(none.args.Text("--out", "screenshot.png"), "screenshot.png");
    EXPECT_FALSE(none.args.Has("--quiet"));
    EXPECT_TRUE(none.args.Actions().empty());
}

TEST(CommandLine, KeepsActionsOfEveryNameInTheOrderGiven) {
    const auto r = Parse({"--move", "1,1,2,1", "--back", "--stage", "3", "--tap", "30,40", "--move", "0,0,0,1", "--back"});
    ASSERT_TRUE(r.ok) << r.error;
    const auto actions = r.args.Actions();
    // Six options were given, but --stage is not an action and is left out of the list; its value
    // is still read by name below.
    ASSERT_EQ(actions.size(), 5u);
    const char* names[] = {"--move", "--back", "--tap", "--move", "--back"};
    for (size_t i = 0; i < actions.size(); ++i) EXPECT_EQ(actions[i]->name(), names[i]) << i;
    EXPECT_EQ(actions[0]->numbers, (std::vector<int64_t>{1, 1, 2, 1}));
    EXPECT_EQ(actions[2]->numbers, (std::vector<int64_t>{30, 40}));
    EXPECT_EQ(actions[3]->numbers, (std::vector<int64_t>{0, 0, 0, 1}));
    EXPECT_EQ(r.args.All("--move").size(), 2u);
    EXPECT_EQ(r.args.Number("--stage", 0), 3);
}

TEST(CommandLine, HelpEndsTheReadingAndTheUsageNamesEveryOption) {
    // In the second list -h comes before --bogus, so reading stops there and the unknown option
    // raises no error.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"--stage", "1", "-h", "--bogus"}}) {
        const auto r = Parse(args);
        EXPECT_TRUE(r.help);
        // Help leaves ok false, so a caller must look at help first to tell it from a refusal.
        EXPECT_FALSE(r.ok);
    }
    // A value that reads like --help is still the option's value.
    EXPECT_FALSE(Parse({"--lang", "--help"}).help);

    const std::string usage = CommandLine::Usage(Driver(), "match3");
    // rfind with position 0 can match at the start and nowhere else, so the usage text must begin
    // with this line.
    EXPECT_EQ(usage.rfind("usage: match3 drive [FILE] [options]\n", 0), 0u) << usage;
    for (const auto& o : Driver().options) {
        // A flag is shown by its name alone, any other kind with its placeholder, as in --stage N.
        const std::string shown = std::string(o.name) + (o.kind == ArgKind::Flag ? "" : " " + std::string(o.value));
        EXPECT_NE(usage.find(shown), std::string::npos) << shown;
    }
    // --move may be given more than once because it is an action, without being marked repeatable;
    // --lang is marked and gets the shorter note.
    EXPECT_NE(usage.find("move (repeatable, kept in order)"), std::string::npos);
    EXPECT_NE(usage.find("language (repeatable)"), std::string::npos);
}

TEST(CommandLine, FindsTheLongestCommandNamedByTheFirstWords) {
    // The command with the empty name is the one chosen when there are no words or the first one
    // is an option.
    const CommandSyntax game{.name = ""}, sim{.name = "sim"}, pack{.name = "stage pack"}, unpack{.name = "stage unpack"};
    const CommandSyntax* all[] = {&game, &sim, &pack, &unpack};
    // Names are compared by whole words: simulate does not match sim, and stage alone is just the
    // beginning of two commands, so both find nothing.
    struct Case {
        std::vector<std::string_view> words;
        const CommandSyntax* command;
        size_t used;
    } cases[] = {
        {{}, &game, 0},
        {{"--headless", "sim"}, &game, 0},
        {{"sim", "--stage", "1"}, &sim, 1},
        {{"stage", "pack", "a.json"}, &pack, 2},
        {{"stage", "unpack"}, &unpack, 2},
        {{"stage"}, nullptr, 0},
        {{"stage", "shuffle"}, nullptr, 0},
        {{"simulate"}, nullptr, 0},
    };
    for (const Case& c : cases) {
        // 99 is no expected count, so a Find that returns a command without setting used is
        // noticed. The count is not checked when no command is found.
        size_t used = 99;
        EXPECT_EQ(CommandLine::Find(all, c.words, used), c.command) << ::testing::PrintToString(c.words);
        if (c.command) EXPECT_EQ(used, c.used) << ::testing::PrintToString(c.words);
    }
}

} // namespace
