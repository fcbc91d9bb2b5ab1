/*
 * Reads a list of words against a command's option table, and prints that table as help. Find
 * picks the command from the leading words and reports how many it used; Parse then takes the rest
 * from left to right, matching each option to its row and passing its value to ReadValue for
 * checking. The first fault ends the reading with a one-line reason and no values. The result
 * copies the texts but points to the table's rows, so the table must stay alive and unmoved.
 */
#include "engine/cli/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>

namespace engine::cli {
namespace {

bool ReadWhole(std::string_view text, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops quietly at the first character it cannot use, so reaching the end is what
    // refuses "3x"; too large a number shows up in ec.
    return !text.empty() && ec == std::errc() && p == end;
}

// from_chars takes no minus sign for an unsigned type, so "-1" is refused instead of wrapping to a
// huge number.
bool ReadWhole(std::string_view text, uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end;
}

std::string Range(const OptionSyntax& o) {
    return "from " + std::to_string(o.min) + " to " + std::to_string(o.max);
}

// Reads the value of one option into `v`; the reason on failure.
std::string ReadValue(const OptionSyntax& o, std::string_view text, OptionValue& v) {
    const std::string name(o.name);
    const std::string got = ", got '" + std::string(text) + "'";
    // Kept for every kind, so ParsedArgs::Text also works on a number or a choice.
    v.text = text;
    switch (o.kind) {
    case ArgKind::Flag:
    case ArgKind::Text:
        return {};
    case ArgKind::Number: {
        int64_t n = 0;
        if (!ReadWhole(text, n) || n < o.min || n > o.max)
            return name + " expects a whole number " + Range(o) + got;
        v.numbers = {n};
        return {};
    }
    case ArgKind::Numbers: {
        std::string_view rest = text;
        for (int i = 0; i < o.count; ++i) {
            // Each number but the last ends at a separator; the last takes all that remains. With
            // a count of 2, "1,2,3" leaves "2,3" for the last, which is no whole number, and "1"
            // has no separator to find; both are refused.
            const size_t cut = i + 1 < o.count ? rest.find(o.separator) : rest.size();
            int64_t n = 0;
            if (cut == std::string_view::npos || !ReadWhole(rest.substr(0, cut), n) || n < o.min || n > o.max) {
                v.numbers.clear();
                return name + " expects " + std::string(o.value) + " (" + std::to_string(o.count) +
                       " whole numbers " + Range(o) + ")" + got;
            }
            v.numbers.push_back(n);
            rest = i + 1 < o.count ? rest.substr(cut + 1) : std::string_view();
        }
        return {};
    }
    case ArgKind::Unsigned:
        if (!ReadWhole(text, v.unsignedValue))
            return name + " expects a whole number from 0 to " +
                   std::to_string(std::numeric_limits<uint64_t>::max()) + got;
        return {};
    case ArgKind::OutputFile: {
        namespace fs = std::filesystem;
        if (text.empty()) return name + " expects a file name";
        const fs::path path(text);
        std::error_code ec;
        // With `ec` a path that cannot be examined counts as no folder instead of throwing.
        if (fs::is_directory(path, ec)) return name + ": '" + std::string(text) + "' is a folder";
        const fs::path folder = path.parent_path();
        // A bare file name has no parent path and means the current folder, so it passes.
        if (!folder.empty() && !fs::is_directory(folder, ec))
            return name + ": the folder '" + folder.string() + "' does not exist";
        return {};
    }
    case ArgKind::Choice: {
        std::string_view words = o.value;
        while (!words.empty()) {
            const size_t bar = words.find('|');
            // The last word has no bar, and substr up to npos takes it whole. The test for empty
            // text keeps a list such as "a||b" from accepting an empty value.
            if (words.substr(0, bar) == text && !text.empty()) return {};
            words = bar == std::string_view::npos ? std::string_view() : words.substr(bar + 1);
        }
        return name + " expects one of " + std::string(o.value) + got;
    }
    }
    return name + ": unknown kind of value";
}

const OptionSyntax* FindOption(const CommandSyntax& command, std::string_view name) {
    for (const OptionSyntax& o : command.options)
        if (o.name == name) return &o;
    return nullptr;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        // A space at the front, from leading or doubled spaces, yields no word.
        if (space != 0) out.push_back(text.substr(0, space));
        if (space == std::string_view::npos) break;
        text.remove_prefix(space + 1);
    }
    return out;
}

} // namespace

ParseResult CommandLine::Parse(const CommandSyntax& command, std::span<const std::string_view> args) {
    ParseResult r;
    // Drops what was read so far, so a refused line never hands out half its values; `ok` is still
    // false.
    auto fail = [&r](std::string why) {
        r.error = std::move(why);
        r.args = {};
        return std::move(r);
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        // Seen only where an option may stand: in "--stage --help" it is the value of --stage, and
        // a fault further left is reported first. `ok` stays false, so callers have to look at
        // `help` before treating the result as an error.
        if (word == "--help" || word == "-h") {
            r.help = true;
            r.args = {};
            return r;
        }
        // A lone "-" and an empty word are operands too.
        if (word.size() < 2 || word[0] != '-') {
            if (static_cast<int>(r.args.operands_.size()) >= command.maxOperands)
                return fail("unexpected argument '" + std::string(word) + "'");
            r.args.operands_.emplace_back(word);
            continue;
        }
        std::string_view name = word;
        std::optional<std::string_view> inlineValue;
        // Only the first "=" cuts, so "--name=a=b" has the value "a=b", and "--name=" has an empty
        // value, which is not the same as none. A short option is not split: "-o=x" is looked up
        // whole.
        if (const size_t eq = word.find('='); word.starts_with("--") && eq != std::string_view::npos) {
            name = word.substr(0, eq);
            inlineValue = word.substr(eq + 1);
        }
        const OptionSyntax* syntax = FindOption(command, name);
        if (!syntax) return fail("unknown option '" + std::string(name) + "'");
        // An action may be repeated even when its row does not say `repeatable`.
        if (!syntax->repeatable && !syntax->action && r.args.Has(syntax->name))
            return fail(std::string(syntax->name) + " is given more than once");
        std::string_view value;
        if (syntax->kind == ArgKind::Flag) {
            if (inlineValue) return fail(std::string(syntax->name) + " takes no value");
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Taken whatever it looks like, which lets "-1" be a value; the increment keeps it
            // from being read again as an option.
            value = args[++i];
        } else {
            return fail(std::string(syntax->name) + " needs a value (" + std::string(syntax->value) + ")");
        }
        OptionValue v;
        v.syntax = syntax;
        if (std::string why = ReadValue(*syntax, value, v); !why.empty()) return fail(std::move(why));
        r.args.values_.push_back(std::move(v));
    }
    // Too few can be known only after the last word, while too many is caught at the first one
    // over.
    if (static_cast<int>(r.args.operands_.size()) < command.minOperands)
        return fail("missing " + std::string(command.operands));
    r.ok = true;
    return r;
}

ParseResult CommandLine::Parse(const CommandSyntax& command, const std::vector<std::string>& args) {
    // The views last only for this call, which is enough because the result holds copies of the
    // words.
    const std::vector<std::string_view> words(args.begin(), args.end());
    return Parse(command, std::span<const std::string_view>(words));
}

std::string CommandLine::Usage(const CommandSyntax& command, std::string_view program) {
    std::string out = "usage: " + std::string(program);
    if (!command.name.empty()) out += " " + std::string(command.name);
    if (!command.operands.empty()) out += " " + std::string(command.operands);
    out += " [options]\n";
    if (!command.summary.empty()) out += "  " + std::string(command.summary) + "\n";
    constexpr size_t column = 28;
    for (const OptionSyntax& o : command.options) {
        std::string left = "    " + std::string(o.name);
        if (o.kind != ArgKind::Flag) left += " " + std::string(o.value);
        // Help starts at column 28 with at least two spaces before it: "    --stage N" is 13 long
        // and gets 15 spaces, while anything over 26 puts its help on the next line.
        left += left.size() + 2 <= column ? std::string(column - left.size(), ' ') : "\n" + std::string(column, ' ');
        out += left + std::string(o.help);
        if (o.action) out += " (repeatable, kept in order)";
        else if (o.repeatable) out += " (repeatable)";
        out += "\n";
    }
    return out;
}

const CommandSyntax* CommandLine::Find(std::span<const CommandSyntax* const> commands,
                                     std::span<const std::string_view> words, size_t& used) {
    const CommandSyntax* best = nullptr;
    const CommandSyntax* unnamed = nullptr;
    used = 0;
    for (const CommandSyntax* c : commands) {
        const std::vector<std::string_view> name = Words(c->name);
        if (name.empty()) {
            unnamed = c;
            continue;
        }
        // Only a longer name can replace the best one: for "stage pack x", "stage pack" beats
        // "stage" in either order. Between equal names the earlier wins.
        if (name.size() > words.size() || (best && name.size() <= used)) continue;
        bool match = true;
        for (size_t i = 0; i < name.size() && match; ++i) match = name[i] == words[i];
        if (match) {
            best = c;
            used = name.size();
        }
    }
    if (best) return best;
    // `used` is still 0 here, so all the words are left for Parse. A first word that names no
    // command is an error even when there is an unnamed command.
    if (words.empty() || words[0].starts_with("-")) return unnamed;
    return nullptr;
}

} // namespace engine::cli
