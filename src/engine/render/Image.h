#pragma once
#include "engine/Math.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// Pixels read back from a drawing target: RGBA bytes, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w > 0 && h > 0 ? w * h * 4 : 0), 0) {}

    bool empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
    // The colour at (x, y), rows counted from the top; clear outside the image.
    Color At(int x, int y) const;
    // Same, with y counted from the bottom as screen points are.
    Color AtScreen(int x, int y) const { return At(x, height - 1 - y); }
    void Set(int x, int y, Color c);

    // Writes a PNG (opaque unless keepAlpha); false with a logged reason on failure.
    bool SavePng(const std::filesystem::path& path, bool keepAlpha = false) const;
    // Reads a PNG; an empty image with a logged reason on failure.
    static Image LoadPng(const std::filesystem::path& path);
};

} // namespace engine
