#pragma once
#include "engine/Math.h"
#include "engine/render/Image.h"

#include <filesystem>
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlDrawContext;

// Where frames are drawn: an SDL renderer with a screen of a fixed pixel size. The window
// and the headless backend differ only in where that screen ends up.
class RenderBackend {
public:
    virtual ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    // False when the backend could not be made (the reason was logged).
    bool ok() const { return renderer_ != nullptr; }
    virtual bool headless() const = 0;
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SdlDrawContext& context() { return *context_; }

    // Makes the screen the target of the drawing that follows.
    virtual void BindScreen() = 0;
    // Shows the finished frame (the window) or nothing (headless).
    virtual void Present() {}
    // The screen's pixels as last drawn (stay readable after Present).
    Image ReadScreen();
    // The screen as a PNG file; false with a logged reason on failure.
    bool Screenshot(const std::filesystem::path& path);
    // Pixels of the current target (the screen or a render texture being drawn).
    Image ReadTarget(int width, int height);

    // Render textures made on this backend live only as long as this does.
    std::weak_ptr<int> lifeToken() const { return alive_; }

protected:
    RenderBackend();
    // Called by a backend's constructor once its renderer exists.
    void Attach(SDL_Renderer* renderer, int width, int height);
    // Called by a backend's destructor before it destroys the renderer.
    void Detach();

    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawContext> context_;
    int width_ = 0, height_ = 0;
    std::shared_ptr<int> alive_;
};

} // namespace engine
