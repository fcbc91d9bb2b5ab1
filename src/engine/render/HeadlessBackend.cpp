/*
 * Builds a software renderer over a 32-bit surface in memory and passes it to the base class; when
 * a step fails, the reason is logged and the constructor returns before Attach, so ok() stays
 * false.
 */
#include "engine/render/HeadlessBackend.h"

#include "engine/Log.h"
#include "engine/render/SdlDrawContext.h"

#include <SDL.h>

namespace engine {

HeadlessBackend::HeadlessBackend(int width, int height) {
    if (width <= 0 || height <= 0) {
        LogError("HeadlessBackend: bad screen size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        LogError(std::string("HeadlessBackend: ") + SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
    if (!r) {
        LogError(std::string("HeadlessBackend: ") + SDL_GetError());
        return;
    }
    Attach(r, width, height);
    context_->SetScreenSurface(surface_);
}

HeadlessBackend::~HeadlessBackend() {
    // The context goes first, while the renderer it draws with still exists; the surface goes
    // last, because the renderer draws into it.
    Detach();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessBackend::BindScreen() {
    if (renderer_) SDL_SetRenderTarget(renderer_, nullptr);
}

} // namespace engine
