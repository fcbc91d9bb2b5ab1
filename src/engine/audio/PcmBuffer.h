#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Signed 16-bit samples, interleaved when there is more than one channel.
struct PcmBuffer {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    bool empty() const { return samples.empty(); }
    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    float Length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f; }
};

} // namespace engine
