/*
 * Checks LineEffect as the effect manager hands it out: the beams' stretch and fade, their sprite
 * and tint, the shots each line shows, and the time at which each kind of play goes back to the
 * pool. The tests start an effect, run the fixed clock to just before and just after a moment of
 * interest, and read the renderers. As instances are reused, several tests also check that nothing
 * of an earlier use shows up in the next one. Random looks come from a generator of their own,
 * apart from the game's.
 */
#include "board/ObjectPool.h"
#include "effects/EffectManager.h"
#include "effects/EffectSprites.h"
#include "effects/LineEffect.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

#include "support/CallRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr float kFrame = 0.02f;

// The stage's effect manager with its pool, on a fixed clock of 0.02 s a frame.
struct LineScene {
    engine::Engine engine;
    ObjectPool* pool = engine::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    EffectManager* fx = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    testsupport::SoundRecorder sound;

    LineScene() { engine.SetClock(std::make_unique<engine::FixedClock>(kFrame)); }
    LineEffect* Take() { return fx->GetLineEffect(); }
    // Rounds to whole frames, so that 0.06 s is 3 frames even when the division gives slightly
    // less than 3.
    void Run(float seconds) { engine.StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // An unset renderer counts as not shown, just like a hidden one.
    static bool Shown(const engine::Ref<engine::SpriteRenderer>& r) { return r && r->gameObject().activeSelf(); }
};

TEST(LineEffectTest, ABeamStretchesFadesFromHalfTimeAndIsBackInThePoolAfterOneSecond) {
    struct Case {
        const char* name;
        bool bonus;
        float stretch, time;
    };
    LineScene scene;
    // Taken just to read the stretch and time values set on the component, so the cases follow
    // them when they are tuned. It is restored before the first case takes its own instance.
    LineEffect* probe = scene.Take();
    const Case cases[] = {
        {"line", false, probe->scale_y, probe->scale_time},
        {"cross", false, 1.4f * probe->scale_y, probe->scale_time},
        {"bonus cross", true, 1.4f * probe->scale_y_bonus, probe->scale_time_bonus},
    };
    probe->Restore();
    for (const Case& c : cases) {
        LineEffect* line = scene.Take();
        const bool cross = std::string(c.name) != "line";
        if (cross) line->LineCEffect({1, 2, 0}, ColorType::BLUE, c.bonus);
        else line->LineXEffect({1, 2, 0}, ColorType::BLUE);
        engine::SpriteRenderer* beam = cross ? line->LineCL.Get() : line->LineX.Get();
        EXPECT_EQ(line->transform().position(), engine::Vec3(1, 2, -1.5f)) << c.name;
        EXPECT_EQ(beam->sprite(), EffectSprites::BeamSprite(ColorType::BLUE)) << c.name;
        scene.Run(c.time / 2);
        // The stretch runs evenly from 1 to its full value: a beam that ends at 3 is at 2 by half
        // time. The tolerance grows with the stretch because one frame then moves the scale
        // further.
        EXPECT_NEAR(beam->transform().localScale().y, 1 + (c.stretch - 1) / 2, 0.05f * c.stretch) << c.name;
        EXPECT_GT(beam->color().a, 0.9f) << c.name; // the fade starts at half time
        // Three quarters of the time is the middle of the fade, so about half of the alpha is
        // left.
        scene.Run(c.time / 4);
        EXPECT_NEAR(beam->color().a, 0.5f, 0.1f) << c.name;
        // The extra frame carries the clock past the end, so the check does not hang on rounding
        // in the last frame.
        scene.Run(c.time / 4 + kFrame);
        EXPECT_FALSE(beam->gameObject().activeSelf()) << c.name; // done: hidden at scale 0
        EXPECT_EQ(beam->transform().localScale().y, 0.0f) << c.name;
        // c.time plus one frame has gone by, so this brings the total to 0.96 s and the next run
        // to 1.02 s, either side of the return at 1 s. It needs a beam time below 0.94 s.
        scene.Run(0.96f - c.time - kFrame);
        EXPECT_TRUE(line->gameObject().activeSelf()) << c.name;
        scene.Run(0.06f);
        EXPECT_FALSE(line->gameObject().activeSelf()) << c.name;
    }
}

TEST(LineEffectTest, ShotsByLineAndTheBonusCrossShowsBubblesInstead) {
    LineScene scene;
    {
        LineEffect* line = scene.Take();
        line->LineCEffect({0, 0, 0}, ColorType::RED, false);
        for (auto* shot : {&line->LineShot1, &line->LineShot2, &line->LineShot3, &line->LineShot4})
            EXPECT_TRUE(LineScene::Shown(*shot));
        EXPECT_FALSE(line->LineBubble_B->activeSelf());
        // Long enough for the shot to have moved clear of the centre, yet well within the effect's
        // 1 s.
        scene.Run(0.5f);
        const engine::Vec3 p = line->LineShot4->transform().localPosition();
        EXPECT_GT(p.x, 0.15f);
        EXPECT_LT(p.y, -0.15f); // flies down to the right
    }
    {
        LineEffect* line = scene.Take(); // the cross still plays: a second instance
        line->LineCEffect({0, 0, 0}, ColorType::RED, true);
        EXPECT_TRUE(line->LineBubble_B->activeSelf());
        for (auto* shot : {&line->LineShot1, &line->LineShot2, &line->LineShot3, &line->LineShot4})
            EXPECT_FALSE(LineScene::Shown(*shot));
    }
    {
        // A Y line uses shots 3 and 4, where an X line uses 1 and 2.
        LineEffect* line = scene.Take();
        line->LineYEffect({0, 0, 0}, ColorType::RED);
        EXPECT_TRUE(LineScene::Shown(line->LineShot3));
        EXPECT_TRUE(LineScene::Shown(line->LineShot4));
        EXPECT_FALSE(LineScene::Shown(line->LineShot1));
        EXPECT_EQ(line->LineShot4->transform().localEulerAngles().z, 180.0f);
    }
}

// A cross's shots run 1.7 s and a line's 1.5 s, past the effect's return at 1 s: going back
// ends them, so the instance's next user keeps its own shots.
TEST(LineEffectTest, TheShotsOfAnEarlierUseNeverPlayOnTheNextOne) {
    LineScene scene;
    LineEffect* line = scene.Take();
    line->LineCEffect({0, 0, 0}, ColorType::GREEN, false);
    scene.Run(1.02f);
    ASSERT_FALSE(line->gameObject().activeSelf());
    LineEffect* again = scene.Take();
    ASSERT_EQ(again, line); // the same instance, reused
    again->LineXEffect({0, 0, 0}, ColorType::GREEN);
    // 1.82 s after the cross began, past the 1.7 s its shots would have run, but 0.8 s into the
    // new use.
    scene.Run(0.8f); // the earlier cross would have hidden shots 1 and 2 here
    EXPECT_TRUE(LineScene::Shown(again->LineShot1));
    EXPECT_TRUE(LineScene::Shown(again->LineShot2));
    EXPECT_FALSE(LineScene::Shown(again->LineShot3));
    scene.Run(0.16f);
    EXPECT_TRUE(again->gameObject().activeSelf()); // its own 1 s, not the cross's
    scene.Run(0.06f);
    EXPECT_FALSE(again->gameObject().activeSelf());
}

TEST(LineEffectTest, BeamSpritesByColourPickFromTheListThereIsAndFallBackToThePiecesColour) {
    struct Case {
        const char* name;
        std::vector<std::string> list;
        ColorType color;
        std::vector<std::string> sprites; // any of these
        engine::Color tint;
    };
    const std::string blue = EffectSprites::BeamSprite(ColorType::BLUE);
    const std::string red = EffectSprites::BeamSprite(ColorType::RED);
    const engine::Color white = engine::Color::white();
    // An empty list here leaves the component's own list as it is, while the entry <empty> asks
    // for that list to be cleared. Without the marker the two cases could not be told apart. A
    // fallback shows the plain beam tinted with the piece's colour; a sprite from the list stays
    // white.
    const Case cases[] = {
        {"own entry", {}, ColorType::BLUE, {blue}, white},
        {"one-colour list, its colour", {red}, ColorType::RED, {red}, white},
        {"one-colour list, another colour", {red}, ColorType::BLUE, {EffectSprites::Beam},
         EffectManager::GetColor(ColorType::BLUE)},
        {"empty list", {"<empty>"}, ColorType::ORANGE, {EffectSprites::Beam}, EffectManager::GetColor(ColorType::ORANGE)},
        {"None, one-colour list", {red}, ColorType::None, {red}, white},
        {"None, empty list", {"<empty>"}, ColorType::None, {EffectSprites::Beam}, white},
    };
    LineScene scene;
    for (const Case& c : cases) {
        LineEffect* line = scene.Take();
        if (c.list.size() == 1 && c.list[0] == "<empty>") line->m_ListLineSpr.clear();
        else if (!c.list.empty()) line->m_ListLineSpr = c.list;
        // A reused instance may still show an earlier case's sprite, and the case with None and an
        // empty list expects the plain beam.
        line->LineX->SetSprite(EffectSprites::Beam);
        line->LineXEffect({0, 0, 0}, c.color);
        const std::string shown = line->LineX->sprite();
        EXPECT_NE(std::find(c.sprites.begin(), c.sprites.end(), shown), c.sprites.end()) << c.name << ": " << shown;
        EXPECT_EQ(line->LineX->color(), c.tint) << c.name;
        line->Restore();
        scene.Run(kFrame);
    }
}

// The pick is the look's own: the game's random numbers do not move for it.
TEST(LineEffectTest, NoneShowsEachOfTheSixBeamsOverManyDrawsAndLeavesTheGamesNumbersAlone) {
    LineScene scene;
    EffectManager::LookRandom().Seed(7);
    // Draws the number this seed gives first, then seeds again. If any of the 60 looks below took
    // a number from the game's generator, the final draw would differ from this one.
    engine::Random::Seed(3);
    const int expected = engine::Random::Range(0, 1000000);
    engine::Random::Seed(3);
    std::vector<std::string> seen;
    // With even picks the chance that 60 draws miss one of six beams is about 1 in 10,000, and the
    // fixed seed makes the outcome the same on every run.
    for (int i = 0; i < 60; ++i) {
        LineEffect* line = scene.Take();
        line->LineYEffect({0, 0, 0}, ColorType::None);
        if (std::find(seen.begin(), seen.end(), line->LineY->sprite()) == seen.end()) seen.push_back(line->LineY->sprite());
        line->Restore();
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(engine::Random::Range(0, 1000000), expected);
}

TEST(LineEffectTest, TheCombineBurstTurnsOnlyForACrossSoundsAndGoesBackWhenItsRunEnds) {
    LineScene scene;
    for (bool cross : {false, true}) {
        // Without this the second round would pass on the sound recorded in the first.
        scene.sound.Clear();
        LineEffect* line = scene.Take();
        line->CombineBrust_Sprite({0, 0, 0}, cross);
        EXPECT_TRUE(scene.sound.Played("combine"));
        EXPECT_EQ(line->LineBig_Sprite->transform().localEulerAngles().z, cross ? 45.0f : 0.0f);
        // The burst opens from zero width at full height, so this must be read before a frame is
        // stepped.
        EXPECT_EQ(line->m_big[0]->transform().localScale(), engine::Vec3(0, 3, 0));
        // Stops 0.06 s short of the run's end; the 0.1 s that follows ends 0.04 s past it.
        scene.Run(LineEffect::kCombineRun - 0.06f);
        EXPECT_TRUE(line->gameObject().activeSelf()) << cross;
        scene.Run(0.1f);
        EXPECT_FALSE(line->gameObject().activeSelf()) << cross;
        EXPECT_FALSE(line->LineBig_Sprite->activeSelf()) << cross;
    }
}

TEST(LineEffectTest, BigShotsGoBackAfterOneAndAHalfSecondsWhateverTheLine) {
    LineScene scene;
    // Goes through the LineType values by number, from 0 to 4, since the return time must not
    // depend on the line.
    for (int line = 0; line <= 4; ++line) {
        LineEffect* fx = scene.Take();
        fx->LineShotBigEffect({0, 0, 0}, ColorType::RED, static_cast<LineType>(line));
        scene.Run(1.46f);
        EXPECT_TRUE(fx->gameObject().activeSelf()) << line;
        scene.Run(0.06f);
        EXPECT_FALSE(fx->gameObject().activeSelf()) << line;
    }
}

} // namespace
