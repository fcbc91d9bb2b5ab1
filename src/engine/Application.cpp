/*
 * Runs the engine's frames either in an SDL window or headless, as the constructor decides once.
 * Each RunFrame drains the window's events into the input sink, waits for the frame's time, steps
 * the engine and presents the result. While the window is minimized or hidden, it only waits for
 * events. A quit, from an event or from the engine, ends the loop. The render system borrows the
 * backend owned here, so the destructor detaches it before freeing it.
 */
#include "engine/Application.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {
// A stall (a dragged window, a breakpoint) must not jump the game by seconds.
constexpr float kMaxFrameSeconds = 0.1f;

// True when either an X11 or a Wayland display is named; a variable that is set but empty counts
// as absent.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// The real clock of the window: seconds since the previous frame, capped.
class RealClock : public FrameClock {
public:
    // Starting the clock here makes the first frame measure from construction and not from zero.
    RealClock() : last_(SDL_GetPerformanceCounter()) {}
    float NextFrameSeconds() override {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double s = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        // The true time is stored, so whatever the cap cuts off is dropped and not caught up
        // later: a stall of 3 seconds advances the game by 0.1.
        last_ = now;
        return std::clamp(static_cast<float>(s), 0.0f, kMaxFrameSeconds);
    }

private:
    Uint64 last_;
};

// Maps both variants of a modifier, and both Enter keys, to one Key. Keys without a mapping become
// Unknown, which PollEvents does not deliver.
Key ToKey(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Control;
    case SDLK_LALT:
    case SDLK_RALT: return Key::Alt;
    default: break;
    }
    // Relies on F1 to F12 being consecutive in both enumerations: SDLK_F3 becomes Key::F1 + 2.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    // Printable ASCII keeps its code as the Key value, so the A key arrives as 97, the lower-case
    // letter, with or without Shift.
    if (k >= 32 && k < 127) return static_cast<Key>(k);
    return Key::Unknown;
}

// Mouse buttons use pointer ids 0 to 2, below the finger ids that start at 10; other buttons give
// -1 and are ignored.
int MouseButtonPointer(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}
} // namespace

Application::Application(Engine& engine, ApplicationOptions options) : engine_(engine), options_(std::move(options)) {
    // The headless option wins over forceWindow, and forceWindow skips the display check.
    const bool wantWindow = !options_.headless && (options_.forceWindow || HasDisplay());
    if (wantWindow) {
        auto window = std::make_unique<WindowBackend>(options_.title, options_.width, options_.height, options_.vsync);
        if (window->ok()) {
            // window_ is a plain pointer to the same object that backend_ owns, taken before the
            // move empties the local pointer. It stays valid as long as backend_ does.
            window_ = window.get();
            backend_ = std::move(window);
            headless_ = false;
        } else {
            LogWarning("Application: no window, running headless");
        }
    }
    // Reached without a backend when no window was wanted or it failed to open, so the rest of the
    // class can use backend_ unchecked.
    if (!backend_) backend_ = std::make_unique<HeadlessBackend>(options_.width, options_.height);

    auto& render = engine_.System<RenderSystem>();
    render.SetBackend(backend_.get());
    render.drawEveryFrame = !headless_ || options_.drawHeadless;
    render.drawOnlyOnChange = !headless_;

    if (headless_) {
        // Headless frames are not paced by WaitForFrame, so game time advances by a fixed sixtieth
        // per frame, however fast they run.
        engine_.SetClock(std::make_unique<FixedClock>(1.0f / 60.0f));
    } else {
        engine_.SetClock(std::make_unique<RealClock>());
        lastFrameCounter_ = SDL_GetPerformanceCounter();
    }
}

Application::~Application() {
    // The render system may be gone already or have been given another backend since; only a
    // pointer to this one is cleared.
    if (auto* render = engine_.FindSystem<RenderSystem>(); render && render->backend() == backend_.get())
        render->SetBackend(nullptr);
    backend_.reset();
}

bool Application::quitting() const { return quit_ || engine_.quitRequested(); }

void Application::Deliver(const InputEvent& event) {
    // The flag is set even without a sink, and the sink still receives the quit event.
    if (event.type == InputEventType::Quit) quit_ = true;
    if (sink_) sink_->OnInputEvent(event);
}

// Takes the same path as window events, so injected input also works headless, where PollEvents
// returns at once.
void Application::InjectEvent(const InputEvent& event) { Deliver(event); }

// Gives a finger the same small id from touch to lift. A move or lift of a finger never seen going
// down gives -1, which the caller drops. With 10 and 11 down, lifting the first frees 10 for the
// next touch.
int Application::FingerPointer(long long fingerId, bool down) {
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
    if (!down) return -1;
    // The lowest free id from 10, so the first finger is always 10.
    int id = 10;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers_[fingerId] = id;
    return id;
}

// Translates all waiting SDL events in order. Each gets a fresh InputEvent, so no field carries
// over from the one before.
void Application::PollEvents() {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        switch (e.type) {
        case SDL_QUIT:
            ev.type = InputEventType::Quit;
            Deliver(ev);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break; // the finger events carry touches
            const int id = MouseButtonPointer(e.button.button);
            if (id < 0) break;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
            ev.pointerId = id;
            ev.position = window_->WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Deliver(ev);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            ev.type = InputEventType::PointerMove;
            // Motion is reported for pointer 0 whichever button is held.
            ev.pointerId = 0;
            ev.position = window_->WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            Deliver(ev);
            break;
        case SDL_MOUSEWHEEL:
            ev.type = InputEventType::Wheel;
            // A flipped wheel reports reversed values; negating them gives the same sign on every
            // setup.
            ev.wheel = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            {
                int mx = 0, my = 0;
                // The position is asked for separately and converted like that of a click, so the
                // sink can tell what lies under the cursor.
                SDL_GetMouseState(&mx, &my);
                ev.position = window_->WindowToScreen(static_cast<float>(mx), static_cast<float>(my));
            }
            Deliver(ev);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            const int id = FingerPointer(static_cast<long long>(e.tfinger.fingerId), down);
            if (id < 0) break;
            ev.type = down ? InputEventType::PointerDown
                           : (e.type == SDL_FINGERUP ? InputEventType::PointerUp : InputEventType::PointerMove);
            ev.pointerId = id;
            // SDL gives finger positions as fractions of the window, not pixels, hence a different
            // conversion from the mouse.
            ev.position = window_->FingerToScreen(e.tfinger.x, e.tfinger.y);
            // The id is released only after it was copied into the event, so the lift still
            // carries it.
            if (e.type == SDL_FINGERUP) fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
            Deliver(ev);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ev.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            ev.key = ToKey(e.key.keysym.sym);
            ev.repeat = e.key.repeat != 0;
            // Typed characters arrive separately as TextInput, so dropping an unknown key does not
            // lose its text.
            if (ev.key != Key::Unknown) Deliver(ev);
            break;
        case SDL_TEXTINPUT:
            ev.type = InputEventType::TextInput;
            ev.text = e.text.text;
            Deliver(ev);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            // The input pass turns these into the pause and its end (Input::hasFocus).
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Remembered here because the restore case below needs it to decide whether the
                // pause may end.
                focused_ = false;
                ev.type = InputEventType::FocusLost;
                Deliver(ev);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                ev.type = InputEventType::FocusGained;
                Deliver(ev);
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: RenderSystem::RequestRedraw(); break;
            // Hidden like a phone app sent to the background: the game's pause signal.
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                // Minimizing can send both events; the flag lets only the first one pause the
                // engine.
                if (!minimized_) {
                    minimized_ = true;
                    engine_.SetPaused(true);
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                if (minimized_) {
                    minimized_ = false;
                    RenderSystem::RequestRedraw();
                    // Without focus the pause lasts until the focus comes back.
                    if (focused_) engine_.SetPaused(false);
                }
                break;
            default: break;
            }
            break;
        default: break;
        }
    }
}

void Application::WaitForFrame() {
    // A target of zero or less means no limit, and would also make the division below meaningless.
    if (headless_ || Time::targetFrameRate <= 0) return;
    // Also with vertical sync: a renderer may claim it and not wait (a virtual display).
    // Where it does wait, the sleep below is then next to nothing.
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double target = 1.0 / Time::targetFrameRate;
    for (;;) {
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastFrameCounter_) / freq;
        if (elapsed >= target) break;
        // Sleeps only: a frame that starts up to a millisecond late costs nothing, a busy
        // wait costs a core.
        SDL_Delay(std::max<Uint32>(1, static_cast<Uint32>((target - elapsed) * 1000)));
    }
    // Stamped after the wait, so the work of the coming frame counts towards the next interval.
    lastFrameCounter_ = SDL_GetPerformanceCounter();
}

bool Application::RunFrame() {
    if (quitting()) return false;
    // Events come before the step, so the engine sees this frame's input in this frame. A quit
    // found here still lets the step below run once.
    PollEvents();
    if (minimized_ && !quitting()) {
        // Hidden: no frames until it is shown again; wake now and then for its events.
        SDL_WaitEventTimeout(nullptr, 100);
        return !quitting();
    }
    WaitForFrame();
    engine_.Step();
    auto& render = engine_.System<RenderSystem>();
    // A window presents only when something was drawn in this step; headless presents every frame.
    if (headless_ || render.drewLastFrame()) backend_->Present();
    return !quitting();
}

// Returns how many frames were run, including the one in which the quit came: if that is the third
// of ten, the result is 3. A hidden window's waits count too.
int Application::RunFrames(int n) {
    int ran = 0;
    for (int i = 0; i < n; ++i) {
        if (quitting()) break;
        RunFrame();
        ++ran;
    }
    return ran;
}

int Application::Run() {
    while (RunFrame()) {
    }
    return 0;
}

bool Application::Screenshot(const std::filesystem::path& path) {
    auto& render = engine_.System<RenderSystem>();
    // A headless run that skips drawing draws the frame now, so the picture is current.
    if (headless_ && !render.drawEveryFrame) render.DrawFrame();
    return backend_->Screenshot(path);
}

} // namespace engine
