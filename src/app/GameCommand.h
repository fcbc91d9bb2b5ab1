#pragma once
#include "engine/cli/CommandSpec.h"
#include "engine/cli/ParsedArgs.h"

// The game itself: `match3 [options]` opens stage --stage in a window, or with --headless
// draws --frames frames offscreen and writes the screenshot. Exit codes: 0 done, 1 bad
// arguments or the screenshot could not be written, 2 the stage cannot be loaded.
const engine::cli::CommandSpec& GameCommandSpec();
int GameCommand(const engine::cli::ParsedArgs& args);
