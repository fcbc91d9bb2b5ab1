#pragma once
#include <functional>

class Board;

// A drag as a finger makes it, through the engine's pointer input: press on the piece of
// `from`, move onto `to`, lift, one frame each (`nextFrame` runs a frame). The headless
// driver and the benchmarks play their moves this way.
void PointerDrag(const Board& from, const Board& to, const std::function<void()>& nextFrame);
