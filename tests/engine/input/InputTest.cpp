/*
 * Drives the input system with made-up pointer, key, focus, wheel and text events and checks which
 * callbacks reach the colliders, and in which order. Events wait in a queue until the next engine
 * step, so a test injects, steps, then compares. Pieces built by the fixture write to one shared
 * log as "name:event", which makes the order between objects visible as well as the order within
 * one. The inject functions take world positions, while events given to OnInputEvent carry screen
 * positions that are first converted.
 */
#include "engine/input/Input.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::BoxCollider2D;
using engine::Engine;
using engine::GameObject;
using engine::Input;
using engine::Key;
using engine::Vec2;

using Log = std::vector<std::string>;

// Turns pointer callbacks into log lines. The log is shared between pieces, so it holds one
// sequence for the whole scene. It must be set before the first event arrives, because Note uses
// it unchecked.
struct Touch : engine::Component, engine::PointerHandler {
    std::shared_ptr<Log> log;
    void Note(const char* what) { log->push_back(gameObject().name() + ":" + what); }
    void OnMouseDown() override { Note("down"); }
    void OnMouseEnter() override { Note("enter"); }
    void OnMouseExit() override { Note("exit"); }
    void OnMouseDrag() override { Note("drag"); }
    void OnMouseUp() override { Note("up"); }
    void OnMouseUpAsButton() override { Note("button"); }
};

// Draws nothing. The pieces need a renderable for its sorting order and layer, which the hit tests
// read.
struct Flat : engine::Renderable {
    void Draw(engine::DrawContext&) override {}
};

// Holds a fresh engine and log for every test. GameObject::Create and the static Input functions
// take no engine argument, so the engine member has to exist before a test body calls them.
class InputTest : public ::testing::Test {
protected:
    Engine engine;
    std::shared_ptr<Log> log = std::make_shared<Log>();

    // A piece of 0.9 units at (x, y): the gaps between neighbours touch nothing.
    GameObject* Piece(const std::string& name, float x, float y, int sortingOrder = 0, float z = 0) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition({x, y, z});
        // With a side of 0.9, a piece at x = 0 covers -0.45 to 0.45 and one at x = 1 covers 0.55
        // to 1.45, so x = 0.5 lies in neither.
        o->AddComponent<BoxCollider2D>()->size = {0.9f, 0.9f};
        o->AddComponent<Flat>()->sortingOrder = sortingOrder;
        o->AddComponent<Touch>()->log = log;
        return o;
    }
};

TEST_F(InputTest, DragOntoANeighbourGivesThePhoneOrderFrameByFrame) {
    Piece("A", 0, 0);
    Piece("B", 1, 0);
    Input::InjectPointerDown({0, 0});
    EXPECT_TRUE(log->empty()) << "injected input waits for the next frame";
    engine.Step();
    EXPECT_EQ(*log, (Log{"A:down", "A:enter"}));
    // Leaving A is a step of its own here: this move gives A:exit and the next one B:enter.
    Input::InjectPointerMove({0.5f, 0}); // the gap between them
    Input::InjectPointerMove({1, 0});
    engine.Step();
    Input::InjectPointerUp({1, 0});
    engine.Step();
    engine.Step();
    // Two moves in one frame give a single A:drag, after the exit and enter. Drag and up go to A,
    // where the press began, although the finger is over B; for the same reason there is no
    // A:button. The last step has no events and adds nothing.
    EXPECT_EQ(*log, (Log{"A:down", "A:enter", "A:exit", "B:enter", "A:drag", "A:up", "B:exit"}));
}

TEST_F(InputTest, EventsOfOneFrameAreHandledInTheirOrder) {
    Piece("A", 0, 0);
    Piece("B", 1, 0);
    Piece("C", 2, 0);
    // A fast finger: every position between the frames counts, so B is reached before C.
    Input::InjectPointerDown({0, 0});
    Input::InjectPointerMove({1, 0});
    Input::InjectPointerMove({2, 0});
    Input::InjectPointerUp({2, 0});
    engine.Step();
    // No drag is logged, as the press is over before the frame ends. A still gets the up, and C
    // gets an exit because a lifted finger hovers over nothing.
    EXPECT_EQ(*log, (Log{"A:down", "A:enter", "A:exit", "B:enter", "B:exit", "C:enter", "A:up", "C:exit"}));
}

TEST_F(InputTest, ReleaseOverThePressedPieceIsAClick) {
    Piece("A", 0, 0);
    Input::InjectPointerDown({0.1f, 0.1f});
    // A click needs the same object under press and release, not the same point: both positions
    // lie within 0.45 of the centre.
    Input::InjectPointerUp({-0.1f, 0});
    engine.Step();
    EXPECT_EQ(*log, (Log{"A:down", "A:enter", "A:up", "A:button", "A:exit"}));
}

TEST_F(InputTest, PressOnNothingStillReportsEnterOfWhatTheDragReaches) {
    Piece("A", 0, 0);
    // This press is far outside A, so no object is held. A later sees the finger come and go, but
    // gets no drag, up or button.
    Input::InjectPointerDown({5, 5});
    Input::InjectPointerMove({0, 0});
    Input::InjectPointerUp({0, 0});
    engine.Step();
    EXPECT_EQ(*log, (Log{"A:enter", "A:exit"})) << "the release belongs to the press, which hit nothing";
}

TEST_F(InputTest, TheTopmostColliderTakesThePress) {
    // All four pieces cover the same spot. Sorting order decides first, so z = -5 does not help
    // "nearButLow" against order 3. Among the two with order 3 the smaller z wins, -1 before 0.
    Piece("back", 0, 0, 0, 0);
    Piece("nearButLow", 0, 0, 0, -5);
    Piece("front", 0, 0, 3, 0);
    Piece("frontNearer", 0, 0, 3, -1);
    Input::InjectPointerDown({0, 0});
    Input::InjectPointerUp({0, 0});
    engine.Step();
    EXPECT_EQ(log->front(), "frontNearer:down");
    // rfind with start 0 can match at the beginning only, so this is a prefix test: no covered
    // piece may hear any event.
    for (const auto& line : *log) EXPECT_EQ(line.rfind("frontNearer:", 0), 0u) << line;
}

TEST_F(InputTest, InactiveObjectsDisabledCollidersAndDisabledHandlersTakeNoPart) {
    Piece("under", 0, 0, 0);
    // The sorting orders 9, 8 and 7 put these three above "under", so each would take the press if
    // its switched-off part were ignored.
    GameObject* hidden = Piece("hidden", 0, 0, 9);
    GameObject* off = Piece("off", 0, 0, 8);
    GameObject* deaf = Piece("deaf", 0, 0, 7);
    hidden->SetActive(false);
    off->GetComponent<BoxCollider2D>()->SetEnabled(false);
    deaf->GetComponent<Touch>()->SetEnabled(false); // it still covers what lies under it
    Input::InjectPointerDown({0, 0});
    engine.Step();
    EXPECT_TRUE(log->empty());
    // The pressed object is the one whose collider was hit, whether or not its handler is enabled.
    EXPECT_EQ(Input::pressedObject(), deaf);

    // With the cover gone while it is still pressed, the release reaches nobody, and the second
    // press in the same frame falls through to "under".
    deaf->SetActive(false);
    Input::InjectPointerUp({0, 0});
    Input::InjectPointerDown({0, 0});
    engine.Step();
    EXPECT_EQ(*log, (Log{"under:down", "under:enter"}));
}

// Destroys its own object when pressed.
struct SelfDestroy : engine::Component, engine::PointerHandler {
    std::shared_ptr<Log> log;
    void OnMouseDown() override {
        log->push_back("down");
        // The object goes away in the middle of event delivery. Input must notice this before it
        // sends the enter that normally follows a down in the same frame.
        GameObject::Destroy(&gameObject());
    }
    void OnMouseEnter() override { log->push_back("enter"); }
    void OnMouseUp() override { log->push_back("up"); }
};

TEST_F(InputTest, AnObjectDestroyedByItsPressHearsNothingMore) {
    GameObject* o = GameObject::Create("bomb");
    o->AddComponent<BoxCollider2D>();
    o->AddComponent<SelfDestroy>()->log = log;
    Input::InjectPointerDown({0, 0});
    engine.Step();
    Input::InjectPointerUp({0, 0});
    engine.Step();
    // Neither the enter of the first frame nor the up of the second may arrive.
    EXPECT_EQ(*log, (Log{"down"}));
    EXPECT_EQ(Input::pressedObject(), nullptr);
}

TEST_F(InputTest, OnlyTheFirstFingerDrivesTheColliders) {
    Piece("A", 0, 0);
    Piece("B", 1, 0);
    Input::InjectPointerDown({0, 0}, 10);
    // The last argument is the finger's id. Finger 11 lands on B while finger 10 is held, so it
    // counts as a touch but sends B nothing.
    Input::InjectPointerDown({1, 0}, 11);
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the first finger counts as the left button";
    // The second finger lifts first; this must not end the press on A, which still gets its full
    // click from finger 10.
    Input::InjectPointerUp({1, 0}, 11);
    Input::InjectPointerUp({0, 0}, 10);
    engine.Step();
    EXPECT_EQ(*log, (Log{"A:down", "A:enter", "A:up", "A:button", "A:exit"}));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, WithMultiTouchOffASecondFingerIsIgnoredWhole) {
    Piece("A", 0, 0);
    Input::SetMultiTouchEnabled(false);
    Input::InjectPointerDown({0, 0}, 10);
    Input::InjectPointerDown({1, 0}, 11);
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    Input::InjectPointerUp({0, 0}, 10); // the first finger lifts while the ignored one is held
    // Finger 11 was refused when it went down, so its later moves must not be taken for those of a
    // first finger, even though none is held now.
    Input::InjectPointerMove({2, 0}, 11);
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    // The late release of the refused finger has no effect, and finger 12 then starts a normal
    // press on A.
    Input::InjectPointerUp({1, 0}, 11);
    Input::InjectPointerDown({0, 0}, 12); // the next finger down is the first again
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(*log, (Log{"A:down", "A:enter", "A:up", "A:button", "A:exit", "A:down", "A:enter"}));
}

TEST_F(InputTest, ScreenEventsGoThroughTheScreenToWorldHook) {
    Piece("B", 1, 0);
    // The hook divides by 100, so screen (100, 0) becomes world (1, 0), the centre of B.
    Input::SetScreenToWorld([](Vec2 s) { return Vec2{s.x / 100, s.y / 100}; });
    engine::InputEvent down;
    down.type = engine::InputEventType::PointerDown;
    down.position = {100, 0};
    Input::Instance().OnInputEvent(down);
    engine.Step();
    EXPECT_EQ(*log, (Log{"B:down", "B:enter"}));
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 0}));
    EXPECT_EQ(Input::mouseWorldPosition(), (Vec2{1, 0}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    engine.Step();
    // The "down" state lasts for the one frame that handled the press, while GetMouseButton stays
    // true until the release.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, ScreenEventsTryTheInterfaceCameraBeforeTheBoardCamera) {
    // The screen size is static and outlives this test's engine, so it is kept here and put back
    // at the end for the tests that follow.
    const int oldW = engine::Screen::width(), oldH = engine::Screen::height();
    engine::Screen::SetSize(720, 1280);
    auto* board = GameObject::Create("boardCamera")->AddComponent<engine::Camera>();
    board->orthographicSize = 5; // 128 pixels a unit
    GameObject* uiCam = GameObject::Create("uiCamera");
    // Button and piece are 100 units apart in the world, but each camera is centred on its own
    // one, so both appear at the middle of the screen.
    uiCam->transform().SetPosition({100, 0, 0});
    uiCam->AddComponent<engine::Camera>()->SetUI(true); // 640 pixels a unit
    Piece("piece", 0, 0);
    GameObject* button = Piece("button", 100, 0);
    // At 640 pixels a unit the button is 64 pixels wide, 32 to each side. The tap 50 pixels off
    // centre therefore misses it, yet lies 50 / 128 = 0.39 units from the piece's centre, inside
    // its 0.45.
    button->GetComponent<BoxCollider2D>()->size = {0.1f, 0.1f};
    button->GetComponent<Flat>()->layer = engine::kUILayer;

    auto tap = [](Vec2 screen) {
        for (auto type : {engine::InputEventType::PointerDown, engine::InputEventType::PointerUp}) {
            engine::InputEvent e;
            e.type = type;
            e.position = screen;
            Input::Instance().OnInputEvent(e);
        }
    };
    tap({360, 640}); // the screen's centre: the button covers the piece there
    tap({410, 640}); // 50 pixels right: beside the button, still on the piece
    engine.Step();
    EXPECT_EQ(*log, (Log{"button:down", "button:enter", "button:up", "button:button", "button:exit", "piece:down",
                         "piece:enter", "piece:up", "piece:button", "piece:exit"}));
    EXPECT_NEAR(Input::mouseWorldPosition().x, 50.0f / 128, 1e-4) << "world positions are the board camera's";
    engine::Screen::SetSize(oldW, oldH);
}

// Reads the per-frame input in Update, as game code does.
struct KeyReader : engine::Component {
    std::vector<int> backPresses; // frame numbers
    bool held = false, released = false;
    int64_t frame = 0;
    void Update() override {
        // Counted before the key is read, so the first Update is frame 1.
        ++frame;
        if (Input::BackKeyPressed()) backPresses.push_back(static_cast<int>(frame));
        held = Input::GetKey(Key::Back);
        released = Input::GetKeyUp(Key::Back);
    }
};

TEST_F(InputTest, BackKeyIsReadOnceInTheFrameAfterItWentDown) {
    auto* reader = GameObject::Create("reader")->AddComponent<KeyReader>();
    Input::InjectKeyDown(Key::Back);
    engine.Step(); // frame 1
    engine::InputEvent repeat;
    repeat.type = engine::InputEventType::KeyDown;
    repeat.key = Key::Back;
    repeat.repeat = true;
    Input::Instance().OnInputEvent(repeat);
    engine.Step(); // frame 2: an auto-repeat is no new press
    EXPECT_TRUE(reader->held);
    Input::InjectKeyUp(Key::Back);
    engine.Step(); // frame 3
    EXPECT_TRUE(reader->released);
    EXPECT_FALSE(reader->held);
    Input::InjectKeyDown(Key::Back);
    Input::InjectKeyUp(Key::Back);
    engine.Step(); // frame 4: a tap within one frame still counts
    engine.Step();
    // Frame 2 is missing because of the auto-repeat, and there is no 5 because the tap of frame 4
    // is not reported again in the step after it.
    EXPECT_EQ(reader->backPresses, (std::vector<int>{1, 4}));
}

// Keeps every call in order, so a pause told twice would show up as an extra entry.
struct PauseWatch : engine::Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

TEST_F(InputTest, FocusLossPausesTheApplicationAndItsReturnResumesIt) {
    auto* watch = GameObject::Create("watch")->AddComponent<PauseWatch>();
    // No key-up follows for this key: losing the focus alone has to release it.
    Input::InjectKeyDown(Key::Control);
    engine.Step();
    Input::InjectFocus(false);
    Input::InjectFocus(false); // told twice, paused once
    engine.Step();
    EXPECT_EQ(watch->calls, (std::vector<bool>{true}));
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_FALSE(Input::GetKey(Key::Control)) << "keys held when the focus left are let go";
    Input::InjectFocus(true);
    engine.Step();
    EXPECT_EQ(watch->calls, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, WheelAndTextLastOneFrame) {
    // Wheel steps within a frame add up, 1 + 2 = 3, and texts are joined in order. The step
    // without events then clears both.
    Input::InjectWheel(1);
    Input::InjectWheel(2);
    Input::InjectText("a");
    Input::InjectText("b");
    engine.Step();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 3);
    EXPECT_EQ(Input::inputString(), "ab");
    engine.Step();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0);
    EXPECT_EQ(Input::inputString(), "");
}

} // namespace
