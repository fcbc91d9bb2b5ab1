#pragma once
#include "engine/cli/CommandSyntax.h"
#include "engine/cli/ParsedArgs.h"

// The stage authoring commands:
//   match3 stage pack FILE.json [-o OUT] [--seed N]
//       packs a readable stage record (arrays in board order) into a stage file with
//       freshly drawn permutations; writes OUT, or prints the file to stdout.
//   match3 stage unpack FILE [-o OUT]
//       prints (or writes to OUT) the readable record of a stage file, arrays back in
//       board order.
// Exit codes: 0 done, 1 failed or bad arguments.
const engine::cli::CommandSyntax& StagePackSyntax();
int StagePack(const engine::cli::ParsedArgs& args);
const engine::cli::CommandSyntax& StageUnpackSyntax();
int StageUnpack(const engine::cli::ParsedArgs& args);
