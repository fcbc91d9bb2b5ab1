/*
 * Draws one camera or the whole scene into a texture and keeps a copy of the pixels. Each draw
 * first runs Prepare, which reuses the texture or makes it on the current backend, then passes it
 * to the render system.
 */
#include "engine/render/RenderTexture.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>

namespace engine {

RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height) {}

RenderTexture::~RenderTexture() { Release(); }

void RenderTexture::Release() {
    // The renderer destroys its textures itself when it goes first.
    if (target_ && !ownerAlive_.expired()) SDL_DestroyTexture(target_);
    target_ = nullptr;
    owner_ = nullptr;
    ownerAlive_.reset();
}

bool RenderTexture::Prepare() {
    if (width_ <= 0 || height_ <= 0) {
        LogError("RenderTexture: bad size " + std::to_string(width_) + "x" + std::to_string(height_));
        return false;
    }
    RenderSystem* system = Engine::HasCurrent() ? Engine::Current().FindSystem<RenderSystem>() : nullptr;
    RenderBackend* backend = system ? system->backend() : nullptr;
    if (!backend) {
        LogError("RenderTexture: nothing draws (no render backend)");
        return false;
    }
    // A texture belongs to the renderer that made it. The pointer test catches a switch to another
    // backend; the token catches a dead one whose address a new backend has taken.
    if (target_ && (owner_ != backend || ownerAlive_.expired())) Release();
    if (target_) return true;
    target_ = SDL_CreateTexture(backend->renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!target_) {
        LogError(std::string("RenderTexture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_BLEND);
    owner_ = backend;
    // Held weakly, so this object does not keep the token alive and expired() stays meaningful.
    ownerAlive_ = backend->lifeToken();
    return true;
}

bool RenderTexture::Render(Camera& camera) {
    if (!Prepare()) return false;
    // Prepare succeeded, so the engine and its render system exist here.
    Image img = Engine::Current().FindSystem<RenderSystem>()->DrawCameraToTarget(camera, target_, width_, height_);
    if (img.empty()) return false;
    pixels_ = std::move(img);
    return true;
}

bool RenderTexture::RenderScene() {
    if (!Prepare()) return false;
    Image img = Engine::Current().FindSystem<RenderSystem>()->DrawSceneToTarget(target_, width_, height_);
    // An empty result leaves the previous draw's pixels in place; only the return value tells.
    if (img.empty()) return false;
    pixels_ = std::move(img);
    return true;
}

} // namespace engine
