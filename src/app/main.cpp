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
using engine::cli::CommandSpec;
using engine::cli::ParsedArgs;

struct Command {
    const CommandSpec& spec;
    int (*run)(const ParsedArgs&);
};

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {GameCommandSpec(), GameCommand},
        {SimCommandSpec(), SimCommand},
        {StagePackSpec(), StagePack},
        {StageUnpackSpec(), StageUnpack},
    };
    return commands;
}

std::string AllUsage() {
    std::string out;
    for (const Command& c : Commands()) out += (out.empty() ? "" : "\n") + CommandLine::Usage(c.spec, "match3");
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    std::vector<const CommandSpec*> specs;
    for (const Command& c : Commands()) specs.push_back(&c.spec);
    size_t used = 0;
    const CommandSpec* spec = CommandLine::Find(specs, words, used);
    if (!spec) {
        std::fprintf(stderr, "match3: unknown command '%.*s'\n%s", static_cast<int>(words[0].size()), words[0].data(),
                     AllUsage().c_str());
        return 1;
    }
    const auto result = CommandLine::Parse(*spec, std::span(words).subspan(used));
    // The bare program's help lists every command.
    const std::string usage = spec->name.empty() ? AllUsage() : CommandLine::Usage(*spec, "match3");
    if (result.help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    if (!result.ok) {
        const std::string who = spec->name.empty() ? "match3" : "match3 " + std::string(spec->name);
        std::fprintf(stderr, "%s: %s\n%s", who.c_str(), result.error.c_str(), usage.c_str());
        return 1;
    }
    for (const Command& c : Commands())
        if (&c.spec == spec) return c.run(result.args);
    return 1;
}
