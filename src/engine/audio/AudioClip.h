#pragma once
#include "engine/audio/PcmBuffer.h"

#include <filesystem>
#include <string>

namespace engine {

// A sound known by name: either samples made by code or a WAV/OGG file under the resources.
struct AudioClip {
    std::string name;
    PcmBuffer pcm;              // empty for a file clip
    std::filesystem::path file; // empty for a synthesised clip
    float length = 0;           // seconds; 0 when the file's length could not be read

    bool fromFile() const { return !file.empty(); }
};

} // namespace engine
