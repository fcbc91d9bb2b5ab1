/*
 * Steps through the input `pitch` frames at a time and blends the two frames around each position,
 * one channel at a time.
 */
#include "engine/audio/Resample.h"

#include <cmath>

namespace engine {

std::vector<int16_t> ResampleS16(const int16_t* samples, std::size_t frames, int channels, float pitch) {
    if (channels <= 0 || frames == 0) return {};
    if (pitch <= 0) return std::vector<int16_t>(samples, samples + frames * static_cast<std::size_t>(channels));
    const auto ch = static_cast<std::size_t>(channels);
    // Rounded down, so no output frame starts past the input: 5 frames at pitch 2 give 2, read at
    // 0 and 2.
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(frames) / pitch));
    std::vector<int16_t> out(outFrames * ch);
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * pitch;
        const auto i = static_cast<std::size_t>(at);
        const double t = at - static_cast<double>(i);
        // The last frame has no successor and blends with itself: 3 frames at pitch 0.5 are read
        // up to position 2.5.
        const std::size_t j = i + 1 < frames ? i + 1 : i;
        for (std::size_t c = 0; c < ch; ++c) {
            const double a = samples[i * ch + c];
            const double b = samples[j * ch + c];
            out[f * ch + c] = static_cast<int16_t>(std::lround(a + (b - a) * t));
        }
    }
    return out;
}

} // namespace engine
