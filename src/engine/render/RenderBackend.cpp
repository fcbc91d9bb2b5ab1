/*
 * Holds what the backends share: the renderer, its drawing context and reading pixels back. A
 * derived backend calls Attach once its renderer exists and Detach before destroying it; until
 * Attach, reading yields an empty image.
 */
#include "engine/render/RenderBackend.h"

#include "engine/Log.h"
#include "engine/render/SdlDrawContext.h"

#include <SDL.h>

namespace engine {

RenderBackend::RenderBackend() = default;
RenderBackend::~RenderBackend() = default;

void RenderBackend::Attach(SDL_Renderer* renderer, int width, int height) {
    renderer_ = renderer;
    width_ = width;
    height_ = height;
    context_ = std::make_unique<SdlDrawContext>(renderer);
    // Only the token's lifetime matters, not its value: weak pointers from lifeToken() expire once
    // Detach drops it.
    alive_ = std::make_shared<int>(0);
}

void RenderBackend::Detach() {
    alive_.reset();
    context_.reset();
}

Image RenderBackend::ReadTarget(int width, int height) {
    if (!renderer_ || width <= 0 || height <= 0) return {};
    Image img(width, height);
    SDL_Rect rect{0, 0, width, height};
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), width * 4) != 0) {
        LogError(std::string("RenderBackend: could not read pixels: ") + SDL_GetError());
        return {};
    }
    return img;
}

Image RenderBackend::ReadScreen() {
    if (!renderer_) return {};
    // Pixels are read from the current target, which may be a texture, so the screen is bound
    // first and stays bound afterwards.
    BindScreen();
    return ReadTarget(width_, height_);
}

bool RenderBackend::Screenshot(const std::filesystem::path& path) {
    const Image img = ReadScreen();
    if (img.empty()) {
        LogError("RenderBackend: no screen to capture for " + path.string());
        return false;
    }
    return img.SavePng(path);
}

} // namespace engine
