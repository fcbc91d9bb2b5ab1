/*
 * Checks that delayed calls on a component run in the right frame and order, and stop when
 * cancelled. Caller wraps Invoke so that a call leaves its name and frame number in a log; each
 * table case schedules some calls, steps a new engine and compares the whole log. The repeating
 * call is checked apart, with a plain counter.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::GameObject;

// Logs each call with the frame it ran in.
struct Caller : engine::Component {
    std::vector<std::string> log;
    void Call(const std::string& name, float seconds) {
        // The name is captured by value, since the call runs frames after the reference passed in
        // may have gone.
        Invoke(name, seconds, [this, name] { Log(name); });
    }
    // A call that makes another one when it runs.
    void CallThen(const std::string& name, float seconds, const std::string& then, float thenSeconds) {
        Invoke(name, seconds, [=, this] {
            Log(name);
            Call(then, thenSeconds);
        });
    }
    void Log(const std::string& name) { log.push_back(name + "@" + std::to_string(engine::Time::frameCount)); }
};

// Frames are 1/60 s: a call at 0.05 s is due in frame 3, one at 0.1 s in frame 6.
TEST(DelayedCallsTest, EachCallRunsInTheFrameItIsDue) {
    struct Case {
        const char* name;
        void (*schedule)(Caller&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a later call due sooner than the pending one",
         [](Caller& c) {
             c.Call("late", 0.1f);
             c.Call("soon", 0.05f);
         },
         {"soon@3", "late@6"}},
        {"the pending one cancelled, another made",
         [](Caller& c) {
             c.Call("gone", 0.05f);
             c.CancelInvoke("gone");
             c.Call("kept", 0.1f);
         },
         {"kept@6"}},
        {"a call made by a due call, due at once, waits for the next frame",
         [](Caller& c) { c.CallThen("outer", 0.05f, "inner", 0); }, {"outer@3", "inner@4"}},
        {"a call made by a due call, due later", [](Caller& c) { c.CallThen("outer", 0.05f, "inner", 0.05f); },
         {"outer@3", "inner@6"}},
        {"calls due together run in the order they were made, past one cancelled among them",
         [](Caller& c) {
             c.Call("first", 0.05f);
             c.Call("dropped", 0.05f);
             c.Call("later", 0.1f);
             c.Call("second", 0.05f);
             c.CancelInvoke("dropped");
             // "fourth" is made in frame 3 and falls due in frame 6 beside "later", which was made
             // first and so runs first.
             c.CallThen("third", 0.05f, "fourth", 0.05f);
         },
         {"first@3", "second@3", "third@3", "later@6", "fourth@6"}},
        {"most of the list cancelled: the others and the ones made later keep their order",
         [](Caller& c) {
             c.Call("x", 0.05f);
             c.Call("kept", 0.05f);
             c.Call("x", 0.05f);
             c.Call("x", 0.1f);
             c.Call("kept later", 0.1f);
             // Takes all three calls named x, whatever their due time, leaving two of five before
             // "last" joins.
             c.CancelInvoke("x");
             c.CallThen("last", 0.05f, "made by it", 0);
         },
         {"kept@3", "last@3", "made by it@4", "kept later@6"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new engine for each case: the expected frame numbers count from its start.
        Engine engine;
        auto* c = GameObject::Create("c")->AddComponent<Caller>();
        k.schedule(*c);
        // Well past frame 6, the latest one expected, so a call that ran twice or outlived its
        // cancelling would show.
        engine.StepFrames(20);
        EXPECT_EQ(c->log, k.expected);
    }
}

TEST(DelayedCallsTest, RepeatingCallKeepsItsRateUntilCancelled) {
    Engine engine;
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    int calls = 0;
    c->RegisterMethod("Tick", [&calls] { ++calls; });
    c->InvokeRepeating("Tick", 0.05f, 0.1f); // 0.05, 0.15, 0.25 ...
    // The three calls fall in frames 3, 9 and 15; the next would be due at 0.35 s, in frame 21.
    engine.StepFrames(16);                    // to 0.267 s
    EXPECT_EQ(calls, 3);
    c->CancelInvoke("Tick");
    EXPECT_FALSE(c->IsInvoking("Tick"));
    // Runs on to frame 46, far past the turn the cancelled call would have had in frame 21.
    engine.StepFrames(30);
    EXPECT_EQ(calls, 3);
}

} // namespace
