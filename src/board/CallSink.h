#pragma once
#include "engine/Math.h"

#include <cstdint>
#include <string>

// The test seam of the managers whose requests the game never reads back: the stage screen's
// display operations, the board effects, the versus reports, popup pushes and pops, analytics
// events and the game shell's screen switches and achievement checks. (Sound goes through the
// engine's audio instead: tests install its recording backend.)
//
// What callers may rely on:
// - In the game no sink is installed and a manager builds nothing for it: wrap the building
//   of a call in NoteCall's callable, which runs only while a sink is installed.
// - A manager notes a request as it is made, in call order, before acting on it; what it
//   keeps for itself (what the screen shows, the current state) it keeps in its own fields.
// - One sink at a time; Install(nullptr) removes it. Tests install it through a scoped
//   helper (testsupport::CallRecorder), so a test that fails never leaves one behind.
// - The fields a call fills are named by the manager at the NoteCall site; the rest keep
//   their defaults.
struct ManagerCall {
    const char* manager = "";     // "EffectManager", "UI_ThreeMatch", "PVP_Manager", ...
    std::string name;             // the operation ("ComboText") or, for analytics, the event name
    int64_t a = 0;                // the numbers that matter: colour or variant index, score,
    int64_t b = 0;                //   combo, popup index, state, flags
    double number = 0;            // an analytics value
    std::string text;             // an analytics parameter name, a debug line
    std::string detail;           // an analytics text value
    engine::Vec3 position{};      // where an effect plays
    const void* target = nullptr; // identity only (the cell reported), never read through
};

class CallSink {
public:
    virtual ~CallSink() = default;
    virtual void Note(const ManagerCall& call) = 0;

    static CallSink* Current() { return current_; }
    static void Install(CallSink* sink) { current_ = sink; }

private:
    static inline CallSink* current_ = nullptr;
};

// Notes the call `make()` builds, only while a sink is installed.
template <class Make>
inline void NoteCall(Make&& make) {
    if (CallSink* sink = CallSink::Current()) sink->Note(make());
}

// A call of a manager's operation with up to two numbers.
inline ManagerCall MakeCall(const char* manager, const char* name, int64_t a = 0, int64_t b = 0) {
    ManagerCall call;
    call.manager = manager;
    call.name = name;
    call.a = a;
    call.b = b;
    return call;
}
inline void NoteCall(const char* manager, const char* name, int64_t a = 0, int64_t b = 0) {
    NoteCall([&] { return MakeCall(manager, name, a, b); });
}
