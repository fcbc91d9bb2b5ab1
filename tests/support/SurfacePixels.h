#pragma once
#include "engine/render/Image.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>

namespace testsupport {

// Whether two 32-bit surfaces have the same size, layout and pixels.
inline bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                        static_cast<const char*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// How many pixels of two pictures of one size differ in colour (-1: the sizes differ).
inline int DifferentPixels(const engine::Image& a, const engine::Image& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++n;
    return n;
}

} // namespace testsupport
