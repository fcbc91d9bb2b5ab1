#pragma once
#include "engine/render/RenderBackend.h"

struct SDL_Surface;

namespace engine {

// Draws frames into an offscreen surface with SDL's software renderer: the same pictures
// as the window, with no display at all (tests, servers, the headless driver).
class HeadlessBackend : public RenderBackend {
public:
    explicit HeadlessBackend(int width = 540, int height = 960);
    ~HeadlessBackend() override;

    bool headless() const override { return true; }
    void BindScreen() override;

private:
    SDL_Surface* surface_ = nullptr;
};

} // namespace engine
