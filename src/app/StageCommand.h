#pragma once

// The stage authoring command:
//   match3 stage pack FILE.json [-o OUT] [--seed N]
//       packs a readable stage record (arrays in board order) into a stage file with
//       freshly drawn permutations; writes OUT, or prints the file to stdout.
//   match3 stage unpack FILE [-o OUT]
//       prints (or writes to OUT) the readable record of a stage file, arrays back in
//       board order.
// argv[0] is "stage". Returns the process exit code (0 done, 1 failed, 2 usage).
int StageCommand(int argc, char** argv);
