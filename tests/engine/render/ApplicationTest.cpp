/*
 * Runs the application loop around an engine without a real display and checks frame counts,
 * screenshots, event forwarding, quitting and pausing. The application takes a reference to an
 * engine that must be built first and outlive it, so each test declares the engine before the
 * application. Most tests run headless; the last opens a window on a dummy video driver and steers
 * it with events pushed into SDL's queue.
 */
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using engine::Application;
using engine::ApplicationOptions;
using engine::InputEvent;
using engine::InputEventType;

// Stores a copy of each event, so a test can look at it after the sender's own is gone.
struct Recorder : engine::InputSink {
    std::vector<InputEvent> events;
    void OnInputEvent(const InputEvent& e) override { events.push_back(e); }
};

// Hides the display for one test, as on a server.
class NoDisplay {
public:
    NoDisplay() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            const char* v = std::getenv(name);
            // The value is copied into a string because the pointer from getenv may no longer be
            // valid after unsetenv. An empty optional marks a variable that was not set and must
            // stay unset afterwards.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    ~NoDisplay() {
        // The order must match the constructor's, since the saved values are found by index.
        const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY"};
        for (size_t i = 0; i < 2; ++i)
            if (saved_[i]) setenv(names[i], saved_[i]->c_str(), 1);
    }

private:
    std::vector<std::optional<std::string>> saved_;
};

ApplicationOptions Small() {
    ApplicationOptions o;
    o.headless = true;
    o.width = 54;
    o.height = 96;
    return o;
}

TEST(Application, HeadlessWithoutADisplayStepsFixedFrames) {
    // Declared first and so destroyed last: the display variables come back after the application
    // and the engine have shut down.
    NoDisplay noDisplay;
    engine::Engine engine;
    // The headless option is left at its default here, so the application has to choose headless
    // mode itself when it finds no display.
    ApplicationOptions o;
    o.width = 54;
    o.height = 96;
    Application app(engine, o);
    EXPECT_TRUE(app.headless());
    EXPECT_EQ(engine::Screen::width(), 54);
    EXPECT_EQ(app.RunFrames(3), 3);
    EXPECT_EQ(engine::Time::frameCount, 3);
    // The time step is a fixed 1/60 second, however fast the frames really run.
    EXPECT_FLOAT_EQ(engine::Time::deltaTime, 1.0f / 60.0f);
}

TEST(Application, ScreenshotHasTheScreenSize) {
    engine::Engine engine;
    Application app(engine, Small());
    auto* cam = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
    cam->backgroundColor = {0, 1, 0, 1};
    app.RunFrames(1);
    // The process id keeps test processes that run side by side from overwriting each other's
    // picture.
    const auto path = std::filesystem::temp_directory_path() / ("m3_app_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(app.Screenshot(path));
    const auto img = engine::Image::LoadPng(path);
    EXPECT_EQ(img.width, 54);
    EXPECT_EQ(img.height, 96);
    EXPECT_FLOAT_EQ(img.At(10, 10).g, 1);
    std::filesystem::remove(path);
}

TEST(Application, ScreenshotDrawsWhenHeadlessSkipsFrames) {
    engine::Engine engine;
    auto o = Small();
    o.drawHeadless = false;
    Application app(engine, o);
    auto* cam = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
    cam->backgroundColor = {1, 0, 0, 1};
    app.RunFrames(2);
    // No camera was drawn in the two frames, so the red pixel below can come only from the drawing
    // that Screenshot does itself.
    EXPECT_EQ(engine.System<engine::RenderSystem>().stats().cameras, 0);
    const auto path = std::filesystem::temp_directory_path() / ("m3_app_skip_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(app.Screenshot(path));
    EXPECT_FLOAT_EQ(engine::Image::LoadPng(path).At(3, 3).r, 1);
    std::filesystem::remove(path);
}

TEST(Application, InjectedEventsReachTheSinkAndQuitEndsTheLoop) {
    engine::Engine engine;
    Application app(engine, Small());
    Recorder sink;
    app.SetInputSink(&sink);
    InputEvent down;
    down.type = InputEventType::PointerDown;
    down.position = {10, 20};
    // The sink is called at once, without a frame in between.
    app.InjectEvent(down);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].position, (engine::Vec2{10, 20}));
    EXPECT_TRUE(app.RunFrame());
    InputEvent quit;
    quit.type = InputEventType::Quit;
    app.InjectEvent(quit);
    EXPECT_TRUE(app.quitting());
    EXPECT_FALSE(app.RunFrame());
    // After a quit no further frame runs, and the returned count of frames says so.
    EXPECT_EQ(app.RunFrames(5), 0);
}

TEST(Application, RunStopsWhenTheGameAsksToQuit) {
    engine::Engine engine;
    Application app(engine, Small());
    struct Quitter : engine::Component {
        int frames = 0;
        void Update() override {
            // Asks to quit in the middle of the fourth frame. That frame counts, and a fifth
            // Update must not follow.
            if (++frames == 4) engine::Engine::Current().RequestQuit();
        }
    };
    auto* q = engine::GameObject::Create("q")->AddComponent<Quitter>();
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(q->frames, 4);
}

TEST(Application, DetachesItsBackendWhenGone) {
    engine::Engine engine;
    {
        // The inner scope ends the application while the engine lives on, which must then be left
        // without a backend pointer.
        Application app(engine, Small());
        EXPECT_NE(engine.System<engine::RenderSystem>().backend(), nullptr);
    }
    EXPECT_EQ(engine.System<engine::RenderSystem>().backend(), nullptr);
    engine.Step(); // no drawing into a dead backend
}


struct PauseWatch : engine::Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

void PushWindowEvent(Uint8 what) {
    // The event is zeroed first, so the fields not set here hold no garbage. SDL copies it into
    // its queue, and it takes effect when a later frame reads that queue.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

// A real window on SDL's dummy video driver: hidden, the application pauses and runs no
// frames; shown with the focus, it resumes; a still screen is not drawn again.
TEST(Application, AHiddenWindowPausesAndRunsNoFramesAndAStillScreenIsNotRedrawn) {
    // SDL reads this variable when its video part starts, so it must be set before the application
    // is built. It can be removed right after, which keeps it from reaching other tests.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::Engine engine;
    ApplicationOptions o = Small();
    o.headless = false;
    o.forceWindow = true;
    Application app(engine, o);
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_FALSE(app.headless()) << "SDL's dummy video driver opens a window";
    auto& render = engine.System<engine::RenderSystem>();
    EXPECT_TRUE(render.drawOnlyOnChange);
    app.RunFrames(3); // the window's own first events
    // Added after the window's first events, so that any pause they cause is not recorded. The
    // call below then sets a known running state.
    auto* watch = engine::GameObject::Create("watch")->AddComponent<PauseWatch>();
    engine.SetPaused(false);
    app.RunFrames(1);
    // Taken after one more frame, so the redraw caused by the new object and the resume is already
    // counted.
    const int drawn = render.framesDrawn();
    app.RunFrames(3);
    EXPECT_EQ(render.framesDrawn(), drawn) << "nothing changed on screen";

    const int64_t frames = engine::Time::frameCount;
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    // These calls still read events but must not advance the engine's frame count.
    app.RunFrames(2);
    EXPECT_TRUE(engine.paused());
    EXPECT_EQ(engine::Time::frameCount, frames);
    EXPECT_EQ(watch->calls, (std::vector<bool>{true}));

    PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    app.RunFrames(3); // SDL may hand the event over a frame late
    EXPECT_FALSE(engine.paused());
    // Three frames were asked for and one may pass before the event arrives, so at least two must
    // have run.
    EXPECT_GE(engine::Time::frameCount, frames + 2);
    EXPECT_EQ(watch->calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(render.framesDrawn(), drawn + 1) << "shown again, the window is drawn once";
}

} // namespace
