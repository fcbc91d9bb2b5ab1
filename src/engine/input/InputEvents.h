#pragma once
#include "engine/Math.h"

#include <string>

namespace engine {

// Keys the game reads. Printable keys carry their lower-case ASCII code ('a', '1', ' ');
// the rest have the named values below.
enum class Key : int {
    Unknown = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Back = 27, // Escape on the desktop, the phone's back key
    Space = 32,
    Delete = 127,
    Left = 1000,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    Shift,
    Control,
    Alt,
    F1 = 1100, // F1..F12 follow in order
};

enum class InputEventType {
    PointerDown,  // a mouse button or a finger went down
    PointerMove,  // a pointer moved (also while no button is held, for the mouse)
    PointerUp,    // the button or finger was released
    Wheel,        // mouse wheel; `wheel` holds the steps (positive: away from the player)
    KeyDown,      // `key`; `repeat` is set for auto-repeats
    KeyUp,
    TextInput,    // `text` holds the typed UTF-8 characters
    FocusLost,    // the window lost keyboard focus
    FocusGained,
    Quit,         // the window was closed; the application quits after this frame
};

// One input happening, as the application loop polls it from the window, before the frame
// in which the input system handles it.
//
// Positions are screen points in pixels of the game's screen (the letterboxed 9:16 area,
// not the window): origin at the bottom-left corner, y upwards, as cameras use them.
// Pointer ids: 0 is the left mouse button, 1 the right, 2 the middle; fingers are
// 10 and upwards, in the order they touched (the first finger down while none is held is 10).
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    int pointerId = 0;
    Vec2 position;
    float wheel = 0;
    Key key = Key::Unknown;
    bool repeat = false;
    std::string text;
};

// Where the application loop hands the polled input. The input system implements it; it
// should queue the events and act on them in its frame pass, not inside OnInputEvent.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void OnInputEvent(const InputEvent& event) = 0;
};

} // namespace engine
