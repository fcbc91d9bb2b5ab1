#pragma once
#include "engine/cli/CommandSyntax.h"
#include "engine/cli/ParsedArgs.h"

// The headless driver, `match3 sim (--stage N | --stage-file PATH) [options]`: runs the real
// game without a window at 1/60 s a frame until the board waits for a move or the stage
// ends (and after each --move), and prints one JSON object with the board and the stage
// state. The game's log goes to standard error unless --quiet.
// Exit codes: 0 done, 1 bad arguments, 2 stage not loadable, 3 timeout.
const engine::cli::CommandSyntax& SimCommandSyntax();
int SimCommand(const engine::cli::ParsedArgs& args);
