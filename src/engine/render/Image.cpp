/*
 * Reads and writes single pixels of a packed byte buffer, and moves whole images to and from PNG
 * files by way of SDL surfaces.
 */
#include "engine/render/Image.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

Color Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || rgba.empty()) return Color::clear();
    // Four bytes a pixel, with no padding between rows: in an image 10 wide, (3, 2) starts at byte
    // (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Image::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height || rgba.empty()) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    // Clamped, then rounded to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5,
    // cut to 255.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = byte(c.a);
}

bool Image::SavePng(const std::filesystem::path& path, bool keepAlpha) const {
    if (empty()) {
        LogError("Image: nothing to save to " + path.string());
        return false;
    }
    // The surface below borrows these pixels instead of copying them, so the copy must outlive it;
    // it also lets alpha be overwritten in a const method.
    std::vector<uint8_t> copy = rgba;
    if (!keepAlpha)
        for (size_t i = 3; i < copy.size(); i += 4) copy[i] = 255;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        LogError(std::string("Image: ") + SDL_GetError());
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
    if (!ok) LogError("Image: could not write " + path.string() + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

Image Image::LoadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        LogError("Image: could not read " + path.string() + ": " + IMG_GetError());
        return {};
    }
    // Whatever layout the file had, the pixels now lie in the byte order that rgba uses.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        LogError(std::string("Image: ") + SDL_GetError());
        return {};
    }
    Image img(s->w, s->h);
    SDL_LockSurface(s);
    // Copied row by row, since a surface's pitch may be wider than its w * 4 bytes of pixels.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(y) * s->w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return img;
}

} // namespace engine
