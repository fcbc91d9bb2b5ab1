#pragma once
#include "engine/render/Image.h"

#include <memory>

struct SDL_Texture;

namespace engine {

class Camera;
class RenderBackend;

// An offscreen target of a fixed pixel size that a camera (or the whole scene) is drawn
// into on demand, with the pixels read back: the versus board's still picture, captures.
// The target is made once on the running backend and reused.
class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Draws what the camera sees now; false (logged) without a drawing backend.
    bool Render(Camera& camera);
    // Draws every camera, as the screen shows it.
    bool RenderScene();
    // The pixels of the last draw (empty before the first).
    const Image& pixels() const { return pixels_; }

private:
    bool Prepare();
    void Release();

    int width_, height_;
    SDL_Texture* target_ = nullptr;
    RenderBackend* owner_ = nullptr;
    std::weak_ptr<int> ownerAlive_;
    Image pixels_;
};

} // namespace engine
