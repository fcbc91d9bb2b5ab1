#pragma once
#include "engine/Math.h"
#include "engine/render/RenderBackend.h"

#include <string>

struct SDL_Window;

namespace engine {

// An SDL window showing the screen letterboxed at any window size. Frames are drawn into a
// screen texture of the fixed screen size (so screenshots have that size and stay readable
// after presenting), then scaled into the window. Hardware renderer where there is one,
// software otherwise.
class WindowBackend : public RenderBackend {
public:
    WindowBackend(const std::string& title, int width, int height, bool vsync = false);
    ~WindowBackend() override;

    bool headless() const override { return false; }
    void BindScreen() override;
    void Present() override;

    SDL_Window* window() const { return window_; }
    // A point of the window (pixels, y down, as SDL reports the mouse) to a screen point
    // (pixels of the screen, y up); outside 0..width / 0..height in the letterbox bars.
    Vec2 WindowToScreen(float x, float y) const;
    // A finger position (0..1 over the window, as SDL reports touches) to a screen point.
    Vec2 FingerToScreen(float x, float y) const;
    bool softwareRenderer() const { return software_; }

private:
    // The screen's rectangle inside an area of the given size.
    void Letterbox(int areaW, int areaH, float& x, float& y, float& scale) const;
    Vec2 LetterboxToScreen(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    SDL_Texture* screen_ = nullptr;
    bool software_ = false;
    bool videoStarted_ = false;
};

} // namespace engine
