#pragma once
#include "engine/cli/CommandSyntax.h"
#include "engine/cli/ParsedArgs.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::cli {

// The outcome of reading one command line: ok with the values, or the one-line reason it
// was refused. --help (or -h) asks for the usage instead and ends the reading.
struct ParseResult {
    bool ok = false;
    bool help = false;
    std::string error;
    ParsedArgs args;
};

// Reads command lines against option tables. What callers may rely on:
// - an option is its name then its value as the next word ("--stage 3", "--stage -1"), or
//   "--name=value" in one word; a flag takes no value;
// - a number is read whole, in base 10, with no sign but "-", and checked against the row's
//   range: "3x", "", " 3", "+3" and anything out of range are refused, never cut or wrapped;
// - an unknown option, a missing or malformed value, a second value of an option that is
//   not repeatable, and too many or too few operands are refused;
// - an output file's folder must exist; nothing is created;
// - a choice is one of the words its row lists;
// - every word that does not start with "-" (and is no option's value) is an operand.
class CommandLine {
public:
    // `args` are the words after the command's name.
    static ParseResult Parse(const CommandSyntax& command, std::span<const std::string_view> args);
    static ParseResult Parse(const CommandSyntax& command, const std::vector<std::string>& args);

    // "usage: PROGRAM NAME OPERANDS [options]", the summary, then one line per option.
    static std::string Usage(const CommandSyntax& command, std::string_view program);

    // The command that the first words name: the longest name whose words open `words`,
    // with `used` set to the number of its words. The unnamed command (name "") is chosen
    // when the first word is an option or there is none. nullptr for an unknown command.
    static const CommandSyntax* Find(std::span<const CommandSyntax* const> commands,
                                   std::span<const std::string_view> words, size_t& used);
};

} // namespace engine::cli
