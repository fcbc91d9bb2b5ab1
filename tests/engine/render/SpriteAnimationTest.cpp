/*
 * Plays a SpriteAnimation through real engine frames and checks which sprite name its renderer
 * shows. Make builds the animated object and fills the shared pointers, so a test calls it before
 * Run, which steps the engine and records the name after each step. The steps are 1/60 s, so
 * expected frames follow from counting them: at 10 frames per second a sprite lasts six. The last
 * tests cover time scale, a UI sprite as the target, and input that gives nothing to play.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::SpriteAnimation;
using engine::SpriteRenderer;

class SpriteAnimationTest : public ::testing::Test {
protected:
    engine::Engine engine; // fixed 1/60 s frames
    SpriteRenderer* renderer = nullptr;
    SpriteAnimation* anim = nullptr;
    int finishes = 0;

    // The fields are set after AddComponent, which works because playing starts no earlier than
    // the first engine step. Calling it again points renderer and anim at a new object but neither
    // removes the old one nor clears finishes.
    void Make(float fps, bool loop, bool playOnStart = true) {
        GameObject* go = GameObject::Create("anim");
        renderer = go->AddComponent<SpriteRenderer>("rest");
        anim = go->AddComponent<SpriteAnimation>();
        anim->frames = {"f0", "f1", "f2", "f3"};
        anim->framesPerSecond = fps;
        anim->loop = loop;
        anim->playOnStart = playOnStart;
        anim->onFinished.Add([this] { ++finishes; });
    }
    // The sprite shown after each of n frames.
    std::vector<std::string> Run(int n) {
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            engine.Step();
            shown.push_back(renderer->sprite());
        }
        return shown;
    }
};

TEST_F(SpriteAnimationTest, FramesAdvanceAtTheRateAndLoop) {
    Make(10, true); // six engine frames per animation frame
    const auto shown = Run(30);
    // The first frame shows from the first engine frame; every sixth frame moves on.
    EXPECT_EQ(shown[0], "f0");
    EXPECT_EQ(shown[4], "f0");
    // Index 5 is the sixth step: 6/60 s = 0.1 s, just when f1 is due. Likewise index 23 is 0.4 s,
    // the end of the four frames.
    EXPECT_EQ(shown[5], "f1");
    EXPECT_EQ(shown[11], "f2");
    EXPECT_EQ(shown[17], "f3");
    EXPECT_EQ(shown[23], "f0"); // wrapped
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(finishes, 0);
}

TEST_F(SpriteAnimationTest, NegativeRatePlaysBackwardsFromTheLastFrame) {
    Make(-10, true);
    const auto shown = Run(24);
    EXPECT_EQ(shown[0], "f3");
    EXPECT_EQ(shown[5], "f2");
    EXPECT_EQ(shown[11], "f1");
    EXPECT_EQ(shown[17], "f0");
    EXPECT_EQ(shown[23], "f3");
}

TEST_F(SpriteAnimationTest, WithoutLoopItFinishesOnceOnTheLastFrame) {
    for (float fps : {10.0f, -10.0f}) {
        SCOPED_TRACE(fps);
        finishes = 0;
        Make(fps, false);
        // Four frames at 10 per second; the length stays positive for the negative rate too.
        EXPECT_FLOAT_EQ(anim->duration(), 0.4f);
        // One step short of the end: 23/60 = 0.383 s.
        const auto shown = Run(23);
        EXPECT_TRUE(anim->isPlaying());
        EXPECT_EQ(finishes, 0);
        Run(1); // 24 frames = 0.4 s
        EXPECT_FALSE(anim->isPlaying());
        EXPECT_TRUE(anim->finished());
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(renderer->sprite(), fps > 0 ? "f3" : "f0");
        Run(30);
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(renderer->sprite(), fps > 0 ? "f3" : "f0");
        // Played again, it starts over and finishes again.
        anim->Play();
        // Play shows the starting frame at once, before another step.
        EXPECT_EQ(renderer->sprite(), fps > 0 ? "f0" : "f3");
        Run(24);
        EXPECT_EQ(finishes, 2);
        // The next pass makes its own object, so this one is destroyed and a step run to let it
        // go.
        GameObject::Destroy(&anim->gameObject());
        engine.Step();
    }
}

TEST_F(SpriteAnimationTest, PauseHoldsAndPlayResumes) {
    Make(10, true);
    Run(7); // on f1
    anim->Pause();
    EXPECT_FALSE(anim->isPlaying());
    const auto held = Run(20);
    EXPECT_EQ(held.back(), "f1");
    anim->Play();
    // f1 came on at step 6, so 7 + 5 = 12 steps reach f2; the 20 paused ones add nothing.
    Run(5);
    EXPECT_EQ(renderer->sprite(), "f2");
}

TEST_F(SpriteAnimationTest, PausedBeforeItStartsItWaits) {
    Make(10, true);
    // Pausing before the first step overrides playOnStart, so the renderer keeps its own sprite.
    anim->Pause();
    Run(10);
    EXPECT_EQ(renderer->sprite(), "rest");
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(SpriteAnimationTest, ResetAndRewindGoBackToTheFirstFrame) {
    Make(10, false, false);
    Run(10);
    EXPECT_EQ(renderer->sprite(), "rest"); // not started
    EXPECT_FALSE(anim->isPlaying());
    // Starts playing even with playOnStart off, and sets the sprite without waiting for a step.
    anim->ResetToBeginning();
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(renderer->sprite(), "f0");
    // 13/60 = 0.217 s, two whole frames of 0.1 s.
    Run(13);
    EXPECT_EQ(anim->frameIndex(), 2);
    anim->Pause();
    // Unlike ResetToBeginning, this leaves the animation paused.
    anim->Rewind();
    EXPECT_EQ(anim->frameIndex(), 0);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(SpriteAnimationTest, TimeScaleSlowsItUnlessIgnored) {
    Make(10, true);
    engine::Time::timeScale = 0;
    Run(12);
    EXPECT_EQ(renderer->sprite(), "f0");
    anim->ignoreTimeScale = true;
    Run(6);
    EXPECT_EQ(renderer->sprite(), "f1");
    // The scale is global, so it must be put back or later tests would run with stopped time.
    engine::Time::timeScale = 1;
}

TEST_F(SpriteAnimationTest, DrivesAUiSpriteToo) {
    GameObject* go = GameObject::Create("ui anim");
    auto* sprite = go->AddComponent<engine::UISprite>("rest");
    auto* a = go->AddComponent<SpriteAnimation>();
    a->frames = {"a", "b"};
    // Two engine steps per frame, so the third step is inside "b".
    a->framesPerSecond = 30;
    engine.StepFrames(3);
    EXPECT_EQ(sprite->sprite(), "b");
}

TEST_F(SpriteAnimationTest, NoFramesOrZeroRateDoNothing) {
    Make(0, true);
    Run(10);
    EXPECT_EQ(renderer->sprite(), "f0");
    anim->SetFrames({});
    Run(3);
    EXPECT_FALSE(anim->isPlaying());
    // With no frames and a zero rate a plain division would be 0/0; the duration has to come out
    // as 0.
    EXPECT_EQ(anim->duration(), 0);
}

} // namespace
