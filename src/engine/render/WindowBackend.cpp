/*
 * Opens an SDL window and converts between the fixed screen size and the window's current size.
 * Where render targets work, frames go into screen_ and Present copies that texture into the
 * letterbox; otherwise screen_ stays null and drawing goes straight to the window. Letterbox
 * supplies the geometry for both output and input conversion. Construction can stop early, so
 * later calls test the pointers they use.
 */
#include "engine/render/WindowBackend.h"

#include "engine/Log.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

WindowBackend::WindowBackend(const std::string& title, int width, int height, bool vsync) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogError(std::string("WindowBackend: no video: ") + SDL_GetError());
        return;
    }
    // Recorded at once, so the destructor shuts the subsystems down even if a later step fails.
    videoStarted_ = true;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        LogError(std::string("WindowBackend: no window: ") + SDL_GetError());
        return;
    }
    const Uint32 vs = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vs);
    if (!r) {
        Log(std::string("WindowBackend: no hardware renderer (") + SDL_GetError() + "), drawing in software");
        r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vs);
        software_ = true;
    }
    if (!r) {
        LogError(std::string("WindowBackend: no renderer: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    // The renderer's own flags replace the assumption made above.
    if (SDL_GetRendererInfo(r, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (SDL_RenderTargetSupported(r)) {
        screen_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (screen_) SDL_SetTextureScaleMode(screen_, SDL_ScaleModeLinear);
    }
    if (!screen_) {
        // Drawing straight to the window; SDL letterboxes it for us.
        SDL_RenderSetLogicalSize(r, width, height);
    }
    Attach(r, width, height);
}

WindowBackend::~WindowBackend() {
    Detach();
    // Reverse order of creation: the texture belongs to the renderer, and the renderer draws to
    // the window.
    if (screen_) SDL_DestroyTexture(screen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowBackend::BindScreen() {
    // A null screen_ selects the window itself as the target.
    if (renderer_) SDL_SetRenderTarget(renderer_, screen_);
}

void WindowBackend::Letterbox(int areaW, int areaH, float& x, float& y, float& scale) const {
    // The smaller ratio makes the whole screen fit: 800 by 600 in an area of 1920 by 1080 gives
    // scale 1.8, x 240 and y 0.
    scale = std::min(static_cast<float>(areaW) / width_, static_cast<float>(areaH) / height_);
    // An area without width or height would give 0, by which LetterboxToScreen divides.
    if (scale <= 0) scale = 1;
    x = (areaW - width_ * scale) * 0.5f;
    y = (areaH - height_ * scale) * 0.5f;
}

void WindowBackend::Present() {
    if (!renderer_) return;
    if (screen_) {
        // The copy has to reach the window uncut by an old clip rectangle; clearing to black
        // paints the bars.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        float x, y, scale;
        Letterbox(ow, oh, x, y, scale);
        const SDL_FRect dst{x, y, width_ * scale, height_ * scale};
        // Tint, alpha and blending are reset so that the frame is copied unchanged.
        SDL_SetTextureColorMod(screen_, 255, 255, 255);
        SDL_SetTextureAlphaMod(screen_, 255);
        SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(renderer_, screen_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
}

Vec2 WindowBackend::WindowToScreen(float wx, float wy) const {
    // With a logical size SDL already reports the mouse in screen pixels.
    if (!screen_) return {wx, height_ - wy};
    return LetterboxToScreen(wx, wy);
}

Vec2 WindowBackend::FingerToScreen(float nx, float ny) const {
    int ww = width_, wh = height_;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    return LetterboxToScreen(nx * ww, ny * wh);
}

Vec2 WindowBackend::LetterboxToScreen(float wx, float wy) const {
    int ww = width_, wh = height_;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    float x, y, scale;
    Letterbox(ww, wh, x, y, scale);
    // Undoes the letterbox and flips y. In the 1920 by 1080 example, window point (960, 270)
    // becomes (400, 450).
    return {(wx - x) / scale, height_ - (wy - y) / scale};
}

} // namespace engine
