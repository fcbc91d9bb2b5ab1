/*
 * Finds the command named by the first words of the command line, parses the remaining words by
 * its syntax and runs it, with the command's return value as exit code. One table pairs each
 * syntax with its function and serves lookup, help and dispatch alike, so a new command needs only
 * an entry there.
 */
#include "app/GameCommand.h"
#include "app/SimCommand.h"
#include "app/StageCommand.h"
#include "engine/cli/CommandLine.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::cli::CommandLine;
using engine::cli::CommandSyntax;
using engine::cli::ParsedArgs;

struct Command {
    // A reference and not a copy: main finds the function to run by comparing the address of the
    // syntax.
    const CommandSyntax& syntax;
    int (*run)(const ParsedArgs&);
};

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {GameCommandSyntax(), GameCommand},
        {SimCommandSyntax(), SimCommand},
        {StagePackSyntax(), StagePack},
        {StageUnpackSyntax(), StageUnpack},
    };
    return commands;
}

std::string AllUsage() {
    std::string out;
    for (const Command& c : Commands()) out += (out.empty() ? "" : "\n") + CommandLine::Usage(c.syntax, "match3");
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    std::vector<const CommandSyntax*> syntaxes;
    for (const Command& c : Commands()) syntaxes.push_back(&c.syntax);
    size_t used = 0;
    const CommandSyntax* syntax = CommandLine::Find(syntaxes, words, used);
    if (!syntax) {
        std::fprintf(stderr, "match3: unknown command '%.*s'\n%s", static_cast<int>(words[0].size()), words[0].data(),
                     AllUsage().c_str());
        return 1;
    }
    // used says how many words named the command; only those after them are its arguments.
    const auto result = CommandLine::Parse(*syntax, std::span(words).subspan(used));
    // The bare program's help lists every command.
    const std::string usage = syntax->name.empty() ? AllUsage() : CommandLine::Usage(*syntax, "match3");
    // Help is looked at before errors and goes to standard output with exit code 0. Errors print
    // the same usage to standard error and give 1.
    if (result.help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    if (!result.ok) {
        const std::string who = syntax->name.empty() ? "match3" : "match3 " + std::string(syntax->name);
        std::fprintf(stderr, "%s: %s\n%s", who.c_str(), result.error.c_str(), usage.c_str());
        return 1;
    }
    for (const Command& c : Commands())
        if (&c.syntax == syntax) return c.run(result.args);
    return 1;
}
