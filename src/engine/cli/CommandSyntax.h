#pragma once
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace engine::cli {

// What an option takes after its name ("--stage 3" or "--stage=3").
enum class ArgKind {
    Flag,       // nothing
    Text,       // any text
    Number,     // one whole number within [min, max]
    Numbers,    // `count` whole numbers within [min, max] joined by `separator` ("2,2,3,2", "270x480")
    Unsigned,   // an unsigned 64-bit number (seeds), any value
    OutputFile, // a file to write, in a folder that exists (nothing is created)
    Choice,     // one of the words of `value`, written "a|b|c"
};

// One row of a command's option table, written with designated initializers:
//   {.name = "--tap", .kind = ArgKind::Numbers, .value = "X,Y", .help = "a tap at (X, Y)",
//    .max = 4095, .count = 2, .action = true}
// The command reads what was given through ParsedArgs (Has, Number, Text, All, Actions).
struct OptionSyntax {
    std::string_view name{}; // with its dashes: "--stage", "-o"
    ArgKind kind = ArgKind::Flag;
    std::string_view value{}; // the value's name in the usage: "N", "FILE", "X1,Y1,X2,Y2"; a Choice's words
    std::string_view help{};
    int64_t min = 0;
    int64_t max = std::numeric_limits<int32_t>::max();
    int count = 1;
    char separator = ',';
    // May be given more than once; every value is kept.
    bool repeatable = false;
    // An action (a move, a tap, a key press): repeatable, and kept with the command's other
    // actions in the order they were given, whatever their names.
    bool action = false;
};

// A command: the words that name it after the program's name ("" for the bare program,
// "sim", "stage pack"), its operands and its option table. Every command also takes --help.
struct CommandSyntax {
    std::string_view name{};
    std::string_view summary{};
    std::string_view operands{}; // the operands in the usage: "FILE.json"
    int minOperands = 0;
    int maxOperands = 0;
    std::vector<OptionSyntax> options{};
};

} // namespace engine::cli
