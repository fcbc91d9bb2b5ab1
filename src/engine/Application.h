#pragma once
#include "engine/input/InputEvents.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class RenderBackend;
class WindowBackend;

struct ApplicationOptions {
    std::string title = "match3";
    int width = 540;  // the game's screen, portrait 9:16
    int height = 960;
    // Draw offscreen with no window. Also chosen when neither DISPLAY nor WAYLAND_DISPLAY
    // is set, or when the window cannot be opened.
    bool headless = false;
    bool forceWindow = false;
    // The window waits for the display's refresh where the renderer can; either way it
    // sleeps out the rest of each 1/targetFrameRate.
    bool vsync = true;
    // Headless only: draw every frame (off: draw only for captures and screenshots).
    bool drawHeadless = true;
};

// The frame loop around an engine: opens the window (or the headless screen), polls the
// window's events and hands them to the input sink, steps the engine (real time capped at
// Time::targetFrameRate in the window, a fixed 1/60 s headless), draws and presents.
// In the window, what callers may rely on:
// - No more than Time::targetFrameRate frames a second: vertical sync where the renderer
//   has it, and a sleep (not a busy wait) for what is left of each frame.
// - A frame that looks like the last one is neither drawn nor presented
//   (RenderSystem::drawOnlyOnChange), so a still screen costs next to nothing.
// - Focus lost or the window hidden pauses the application (Engine::SetPaused: components'
//   OnApplicationPause, sound holds); focus back on a shown window resumes it. While the
//   window is hidden no frames run at all, as for a phone app in the background.
// Headless, every frame is stepped and drawn (if asked) exactly as before.
class Application {
public:
    Application(Engine& engine, ApplicationOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    bool headless() const { return headless_; }
    RenderBackend& backend() { return *backend_; }
    Engine& engine() { return engine_; }
    const ApplicationOptions& options() const { return options_; }

    void SetInputSink(InputSink* sink) { sink_ = sink; }
    // Hands an event to the input sink as if the window had sent it (the headless driver's
    // taps, tests). A Quit event ends the loop after the current frame.
    void InjectEvent(const InputEvent& event);

    // One frame: events, engine step, draw, present. False once the application quits.
    bool RunFrame();
    // Up to n frames; stops early on quit. Returns the frames run.
    int RunFrames(int n);
    // Frames until quit (window closed, Engine::RequestQuit); returns the exit code 0.
    int Run();
    bool quitting() const;

    // The screen as last drawn, as a PNG.
    bool Screenshot(const std::filesystem::path& path);

private:
    void PollEvents();
    void WaitForFrame();
    void Deliver(const InputEvent& event);
    int FingerPointer(long long fingerId, bool down);

    Engine& engine_;
    ApplicationOptions options_;
    std::unique_ptr<RenderBackend> backend_;
    WindowBackend* window_ = nullptr;
    InputSink* sink_ = nullptr;
    bool headless_ = true;
    bool quit_ = false;
    bool minimized_ = false;
    bool focused_ = true;

    unsigned long long lastFrameCounter_ = 0;
    std::map<long long, int> fingers_;
};

} // namespace engine
