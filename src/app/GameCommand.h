#pragma once
#include "engine/cli/CommandSyntax.h"
#include "engine/cli/ParsedArgs.h"

// The whole game from start-up: `match3 [options]` in a window, or with --headless offscreen
// at 1/60 s a frame, driven by the actions given and reported as JSON (see GameDriver).
// Exit codes: 0 done, 1 bad arguments, a data folder in use elsewhere or a screenshot that
// could not be written, 3 the frame limit was reached with actions left, 4 a press found no
// button.
const engine::cli::CommandSyntax& GameCommandSyntax();
int GameCommand(const engine::cli::ParsedArgs& args);
