#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Interleaved 16-bit samples played `pitch` times as fast (2: an octave up, half as long), by
// linear interpolation between neighbouring frames. A pitch of 0 or below gives the input.
std::vector<int16_t> ResampleS16(const int16_t* samples, std::size_t frames, int channels, float pitch);

} // namespace engine
