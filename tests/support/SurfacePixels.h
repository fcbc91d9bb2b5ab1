#pragma once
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

} // namespace testsupport
