// The small self-running components scenes put on objects: Shake, ObjectControl, Rotate,
// PlayOnEnable with DeactiveAtFinish, and ScaleAni.
#include "effects/DeactiveAtFinish.h"
#include "effects/ObjectControl.h"
#include "effects/PlayOnEnable.h"
#include "effects/Rotate.h"
#include "effects/ScaleAni.h"
#include "effects/Shake.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vec3;

// A frame of 0.0625 s is a sixteenth of a second, which a float holds exactly, so 16 frames add up
// to one second without rounding. Fixtures built on this one can pass another frame length.
struct SmallAnimationTest : ::testing::Test {
    engine::Engine engine;
    explicit SmallAnimationTest(float frame = 0.0625f) {
        engine.SetClock(std::make_unique<engine::FixedClock>(frame));
    }
};

TEST_F(SmallAnimationTest, AShakeJumpsOneToTwoUnitsOnXAndYEveryFrameAndEndsExactlyHome) {
    const Vec3 home{3, 4, 5};
    GameObject* go = GameObject::Create("Box");
    go->transform().SetLocalPosition(home);
    // The shake begins when the object is shown, so it is hidden while the component goes on and
    // the loop below sees the shake from its first frame.
    go->SetActive(false);
    auto* shake = go->AddComponent<Shake>();
    go->SetActive(true);
    int shaken = 0;
    bool ended = false;
    // The limit of 40 frames is 2.5 s, about twice the shake, so a shake that does not end fails
    // the test instead of hanging it.
    for (int frame = 0; frame < 40 && !ended; ++frame) {
        const Vec3 p = go->transform().localPosition();
        // Looked at before the offset checks, because on the frame past the end the object is home
        // and its offset is 0, below the minimum of 1.
        if (shake->delta > Shake::kShakeSeconds) {
            EXPECT_EQ(p, home) << "back exactly at home on the first frame past 1.2 s";
            ended = true;
            break;
        }
        ++shaken;
        EXPECT_GE(std::abs(p.x - home.x), 1.0f) << frame;
        EXPECT_LE(std::abs(p.x - home.x), 2.0f) << frame;
        EXPECT_GE(std::abs(p.y - home.y), 1.0f) << frame;
        EXPECT_LE(std::abs(p.y - home.y), 2.0f) << frame;
        EXPECT_EQ(p.z, home.z) << frame;
        engine.StepFrames(1);
    }
    ASSERT_TRUE(ended);
    // 1.2 s is 19.2 frames of 0.0625 s, so at least 19 positions must have been seen shaking.
    EXPECT_GE(shaken, 19);
    engine.StepFrames(3);
    EXPECT_EQ(go->transform().localPosition(), home) << "the shake is over";

    // Hidden mid-shake it keeps its offset; shown again it starts from home.
    go->SetActive(false);
    go->SetActive(true);
    // About 0.31 s into the shake, well before its end.
    engine.StepFrames(5);
    go->SetActive(false);
    const Vec3 left = go->transform().localPosition();
    EXPECT_NE(left, home);
    engine.StepFrames(30);
    EXPECT_EQ(go->transform().localPosition(), left);
    go->SetActive(true);
    // Home must not be taken again from the offset position: with up to 2 units left over, a new
    // jump could then land as far as 4 away.
    EXPECT_LE(std::abs(go->transform().localPosition().x - home.x), 2.0f);
    EXPECT_EQ(shake->obj_pos, home);
}

// At 0.05 s a frame, one reveal step of a tenth of a second is two frames, which lets the test
// look midway between steps.
struct ObjectControlTest : SmallAnimationTest {
    ObjectControlTest() : SmallAnimationTest(0.05f) {}
    GameObject* holder = nullptr;
    std::vector<GameObject*> items;
    void SetUp() override {
        holder = GameObject::Create("Reveal");
        // Hidden while the items and the component are added, so the reveal starts when a test
        // shows the holder.
        holder->SetActive(false);
        std::vector<engine::Ref<GameObject>> list;
        for (int i = 0; i < 4; ++i) {
            items.push_back(GameObject::Create("Item" + std::to_string(i), &holder->transform()));
            list.emplace_back(items.back());
        }
        // The list becomes item 0, item 1, the gap, item 2, item 3.
        list.insert(list.begin() + 2, engine::Ref<GameObject>()); // a missing entry is skipped
        holder->AddComponent<ObjectControl>(list);
    }
    int Shown() const {
        int n = 0;
        for (GameObject* g : items) n += g->activeSelf() ? 1 : 0;
        return n;
    }
    // Checks the order as well as the number: the first n items are shown and the rest are hidden.
    bool FirstShown(int n) const {
        for (int i = 0; i < 4; ++i)
            if (items[static_cast<size_t>(i)]->activeSelf() != (i < n)) return false;
        return true;
    }
};

TEST_F(ObjectControlTest, RevealsTheListATenthOfASecondApartAndHidesItAllWhenHidden) {
    holder->SetActive(true);
    EXPECT_TRUE(FirstShown(1)) << "the first at once";
    // Midway between the steps: 0.05, 0.15, 0.25, 0.35, 0.45 s (the missing entry takes a step).
    const int expected[] = {1, 2, 2, 3, 4};
    // The first look comes after one frame and the later ones two frames apart. Item 1 appears at
    // 0.1 s, the gap passes at 0.2 s with nothing new, then item 2 comes at 0.3 s and item 3 at
    // 0.4 s.
    for (int step = 0; step < 5; ++step) {
        engine.StepFrames(step == 0 ? 1 : 2);
        EXPECT_TRUE(FirstShown(expected[step])) << "at step " << step << ": " << Shown();
    }

    holder->SetActive(false);
    holder->SetActive(true);
    engine.StepFrames(3); // 0.15 s
    EXPECT_TRUE(FirstShown(2)) << "each showing reveals from the first";
    // The holder itself stays active here, so this covers disabling the component alone, apart
    // from hiding its object.
    holder->GetComponent<ObjectControl>()->SetEnabled(false); // disabled mid-reveal, at 0.15 s
    EXPECT_EQ(Shown(), 0);
    // Half a second is longer than the rest of the reveal would take.
    engine.StepFrames(10);
    EXPECT_EQ(Shown(), 0) << "hidden and the reveal stopped";
}

TEST_F(SmallAnimationTest, RotateTurnsAtItsSpeedEitherWay) {
    struct Case {
        float speed, turned;
    } cases[] = {{90, 90}, {-90, -90}, {1, 1}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Spin");
        go->AddComponent<Rotate>(c.speed);
        // One frame goes by before the angle is read, so the measured second holds 16 full frames
        // of turning: 5.625 degrees each at a speed of 90.
        engine.StepFrames(1);
        const float from = go->transform().localRotationZ();
        engine.StepFrames(16); // one second
        EXPECT_NEAR(go->transform().localRotationZ() - from, c.turned, 1e-3f) << c.speed;
        GameObject::Destroy(go);
    }
}

struct FinishTest : SmallAnimationTest {
    GameObject* go = nullptr;
    DeactiveAtFinish* finish = nullptr;
    int bound = 0;
    // The object is shown after the clip, the components and the delay are in place, because
    // showing it is what starts the clip.
    void Build(float delay) {
        go = GameObject::Create("Banner");
        go->SetActive(false);
        auto* anim = go->AddComponent<engine::Animation>();
        // The clip lasts 0.5 s and its event lies at 0.5 s, its very end, where it calls the
        // finish handler by name.
        anim->AddClip({"Banner", 0.5f, false, 1, {{0.5f, DeactiveAtFinish::kFinishedEvent, 0}}, {}});
        go->AddComponent<PlayOnEnable>();
        finish = go->AddComponent<DeactiveAtFinish>();
        finish->DeactiveDelay = delay;
        go->SetActive(true);
        // Added after the clip has started but still in time, as the event lies half a second
        // ahead.
        finish->OnFinished.Add([this] { ++bound; }); // a listener bound in the scene data
    }
};

TEST_F(FinishTest, TheClipPlaysWhileShownAndItsEndHidesTheObjectAfterTheDelay) {
    // A delay of 0.25 s is four frames: the object is still shown for three and gone on the
    // fourth. With no delay it is gone on the first frame after the event.
    struct Case {
        float delay;
        int framesShownAfterEnd;
    } cases[] = {{0, 0}, {0.25f, 3}};
    for (const Case& c : cases) {
        bound = 0;
        Build(c.delay);
        auto* anim = go->GetComponent<engine::Animation>();
        EXPECT_TRUE(anim->IsPlaying("Banner")) << "played when shown";
        int frame = 0;
        while (bound == 0 && frame < 20) engine.StepFrames(1), ++frame;
        ASSERT_EQ(bound, 1);
        EXPECT_TRUE(go->activeSelf()) << "never hidden inside the end event";
        for (int i = 0; i < c.framesShownAfterEnd; ++i) {
            engine.StepFrames(1);
            EXPECT_TRUE(go->activeSelf()) << c.delay << " frame " << i;
        }
        engine.StepFrames(1);
        EXPECT_FALSE(go->activeSelf()) << c.delay;
        EXPECT_FALSE(anim->isPlaying()) << "stopped when hidden";
        GameObject::Destroy(go);
    }
}

TEST_F(SmallAnimationTest, ScaleAniSwitchesTheScaleStateAndNeedsAnAnimator) {
    GameObject* go = GameObject::Create("Button");
    auto* animator = go->AddComponent<engine::Animator>();
    // The object gets a state to be in; the switch itself is read back as a bool on the animator.
    animator->AddState({"Idle", 1});
    auto* scale = go->AddComponent<ScaleAni>();
    scale->ScaleAnichk();
    EXPECT_TRUE(animator->GetBool(ScaleAni::kScaleCheck));
    scale->Scaleidlechk();
    EXPECT_FALSE(animator->GetBool(ScaleAni::kScaleCheck));

    GameObject* bare = GameObject::Create("Bare");
    auto* alone = bare->AddComponent<ScaleAni>();
    alone->ScaleAnichk(); // nothing to switch: no effect, no crash
    alone->Scaleidlechk();
    SUCCEED();
}

} // namespace
