#pragma once

// The headless driver:
//   match3 sim (--stage N | --stage-file PATH) [--seed S] [--fail-count F] [--data-dir DIR]
//              [--screenshot FILE] [--max-frames N]
// runs the real game without a window at 1/60 s a frame until the board waits for a move or
// the stage ends, and prints one JSON object with the board and the stage state.
// argv[0] is "sim". Exit codes: 0 done, 1 bad arguments, 2 stage not loadable, 3 timeout.
int SimCommand(int argc, char** argv);
