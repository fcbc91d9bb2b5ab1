#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISpringMover.h"
#include "engine/ui/UIWrapContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::GameObject;
using engine::Input;
using engine::UIScrollView;
using engine::UIWrapContent;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRow = 100;
constexpr int kRows = 7;

// A vertical list in world units (no cameras: pointer positions are world positions): a
// window 700 high at the origin, seven row objects of 100 under the list root, row
// positions 0..74 as on the world map, and a button on row object 0.
class ScrollFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    UIScrollView* scroll = nullptr;
    UIWrapContent* wrap = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
    struct Fill {
        int object, real;
    };
    std::vector<Fill> fills;

    void SetUp() override {
        engine.System<Input>();
        GameObject* view = GameObject::Create("view");
        view->AddComponent<engine::UIPanel>()->SetClipping({0, 0}, {540, 700});
        scroll = view->AddComponent<UIScrollView>();
        GameObject* root = GameObject::Create("root", &view->transform());
        wrap = root->AddComponent<UIWrapContent>();
        wrap->itemSize = kRow;
        wrap->minIndex = -74;
        wrap->maxIndex = 0;
        for (int i = 0; i < kRows; ++i) {
            GameObject* row = GameObject::Create("row_" + std::to_string(i), &root->transform());
            row->transform().SetLocalPosition({0, -kRow * i, 0});
            if (i == 0) {
                row->AddComponent<engine::BoxCollider2D>()->size = {500, 90};
                button = row->AddComponent<engine::Button>();
                button->onClick.Add([this] { ++clicks; });
            }
        }
        wrap->onInitializeItem.Add([this](GameObject* o, int object, int real) {
            EXPECT_EQ(o, wrap->rows()[static_cast<size_t>(object)]);
            fills.push_back({object, real});
        });
        wrap->SortBasedOnScrollMovement();
        engine.Step();
    }

    // Presses at y, moves the pointer by the steps (one a frame), releases.
    void Drag(float y, const std::vector<float>& steps, bool release = true) {
        Input::InjectPointerDown({0, y});
        engine.Step();
        for (float s : steps) {
            y += s;
            Input::InjectPointerMove({0, y});
            engine.Step();
        }
        if (release) {
            Input::InjectPointerUp({0, y});
            engine.Step();
        }
    }
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (GameObject* o : wrap->rows()) out.push_back(wrap->PositionOf(o));
        return out;
    }
};

// Row position p is shown by object p mod 7; the seven positions nearest the window's
// middle are shown, and the ends of the list hold the objects on its last seven positions.
TEST_F(ScrollFixture, RowPositionPIsShownByObjectPModN) {
    struct Case {
        float position; // the scroll view's: the window's middle is at row position / 100
        int first;      // first position shown
    };
    const Case cases[] = {
        {0, 0}, {300, 0}, {340, 0}, {360, 1}, {4000, 37}, {4049, 37}, {4051, 38},
        {7100, 68}, {7400, 68}, {90000, 68}, {-500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        scroll->MoveTo(c.position);
        wrap->WrapContent();
        const std::vector<int> shown = Shown();
        for (int i = 0; i < kRows; ++i) {
            const int p = shown[static_cast<size_t>(i)];
            EXPECT_EQ(p % kRows, i);
            EXPECT_GE(p, c.first);
            EXPECT_LT(p, c.first + kRows);
            EXPECT_FLOAT_EQ(wrap->rows()[static_cast<size_t>(i)]->transform().localPosition().y, -kRow * p);
        }
    }
}

TEST_F(ScrollFixture, AJumpSettlesInOneWrapAndRefillsOnlyMovedRowsTopDown) {
    fills.clear();
    scroll->MoveTo(4000); // positions 37..43
    engine.Step();
    ASSERT_EQ(fills.size(), 7u);
    for (size_t k = 0; k < fills.size(); ++k) {
        EXPECT_EQ(fills[k].real, -(37 + static_cast<int>(k))); // from the top on down
        EXPECT_EQ(fills[k].object, (37 + static_cast<int>(k)) % kRows);
    }
    fills.clear();
    engine.Step(); // nothing moved
    wrap->WrapContent();
    EXPECT_TRUE(fills.empty());
    scroll->MoveTo(4100); // one row further: only the top object goes to the bottom
    engine.Step();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].real, -44);
    EXPECT_EQ(fills[0].object, 44 % kRows);
}

// A drag moves the list by the pointer's way past the threshold and takes the press from the
// button under it; the release glides on, slowing by exp(-dampening * t), until under the
// stop speed; then onStoppedMoving, once.
TEST_F(ScrollFixture, ADragGlidesOnAndSlowsOnAFixedClock) {
    scroll->SetBounds(0, 7000);
    scroll->MoveTo(1000);
    std::vector<float> speeds;
    int stops = 0;
    scroll->onMomentumMove.Add([&](float s) { speeds.push_back(s); });
    scroll->onStoppedMoving.Add([&] { ++stops; });
    // Positions 7..13 are shown: object 0 (the button's) shows 7, at world y 1000 - 700.
    Drag(300, {4, 4, 30, 30, 30}, false);
    EXPECT_NEAR(scroll->position(), 1090, 1e-3); // 90 of the 98 moved past the threshold of 8
    Input::InjectPointerUp({0, 398});
    engine.Step();
    EXPECT_EQ(clicks, 0);
    ASSERT_FALSE(speeds.empty());
    const float v0 = speeds.front();
    EXPECT_GT(v0, 1000);
    // The glide's speeds on the fixed clock: each frame keeps exp(-6 / 60) of the last.
    for (size_t k = 1; k < speeds.size() && speeds[k] >= scroll->stopSpeed; ++k)
        EXPECT_NEAR(speeds[k], speeds[k - 1] * std::exp(-scroll->dampening * kFrame), 1e-2f) << k;
    engine.StepFrames(200);
    EXPECT_LT(speeds.back(), scroll->stopSpeed);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(scroll->isMoving());
    // The whole glide: the release speed times one frame, summed over the shrinking frames.
    const float keep = std::exp(-scroll->dampening * kFrame);
    EXPECT_NEAR(scroll->position(), 1090 + v0 / keep * kFrame / (1 - keep), 2);
}

TEST_F(ScrollFixture, ATapMovesNothingAndClicks) {
    Drag(0, {3, -2});
    EXPECT_FLOAT_EQ(scroll->position(), 0);
    EXPECT_EQ(clicks, 1);
}

// Beyond a bound the list follows the pointer by half; released there, the spring takes it
// back to the bound and lands exactly on it.
TEST_F(ScrollFixture, PastTheBoundsItStretchesThenSpringsBack) {
    scroll->SetBounds(0, 7000);
    Drag(0, {-28, -20, -20}, false); // 20 past the threshold, then 40 more, all beyond 0
    EXPECT_NEAR(scroll->position(), -30, 1e-3);
    Input::InjectPointerUp({0, -68});
    float last = scroll->position();
    int finished = 0;
    scroll->spring()->onFinished.Add([&] { ++finished; });
    for (int f = 0; f < 120 && finished == 0; ++f) {
        engine.Step();
        EXPECT_GE(scroll->position(), last); // straight back, no overshoot
        EXPECT_LE(scroll->position(), 0);
        last = scroll->position();
    }
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(scroll->position(), 0);
    EXPECT_FALSE(scroll->spring()->enabled());
}

// The spring closes the distance by exp(-strength * dt) a frame and lands exactly; a jump
// (the absolute move) cancels a glide at once.
TEST_F(ScrollFixture, TheSpringEasesOnAFixedClockAndAJumpStopsAGlide) {
    engine::UISpringMover* spring = scroll->spring();
    spring->Begin({0, 1000, 0});
    const float keep = std::exp(-spring->strength * kFrame);
    engine.Step();
    EXPECT_NEAR(scroll->position(), 1000 - 1000 * keep, 1e-2);
    engine.Step();
    EXPECT_NEAR(scroll->position(), 1000 - 1000 * keep * keep, 1e-2);
    engine.StepFrames(120);
    EXPECT_FLOAT_EQ(scroll->position(), 1000);
    EXPECT_FALSE(spring->enabled());

    Drag(0, {20, 40, 40});
    ASSERT_TRUE(scroll->isMoving());
    scroll->MoveTo(200);
    engine.Step();
    EXPECT_FALSE(scroll->isMoving());
    EXPECT_FLOAT_EQ(scroll->position(), 200);
}

} // namespace
