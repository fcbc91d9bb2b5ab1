/*
 * Runs the effect actors (sign turns, springs, jumps, rocking, bounces and shared sparkles) on a
 * fixed clock and checks angles, heights and play flags at chosen moments. Each test builds its
 * objects inactive, sets their fields, activates them and steps the engine, because set-up happens
 * on waking or on the first frame. Sparkles are shared through a static table in AnimationManager,
 * filled from its list when it wakes and searched by name by the actors that borrow them. The
 * later tests put a manager over a set of decorations and check which of them loop, which count as
 * near the camera and which get started.
 */
#include "effects/AnimationManager.h"
#include "effects/Dounce.h"
#include "effects/EffectActpr.h"
#include "effects/Jump.h"
#include "effects/MyTweenerActor.h"
#include "effects/Reverse.h"
#include "effects/Rocking.h"
#include "effects/Spring.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UISprite.h"
#include "shell/GameManager.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
using engine::Vec3;

// A frame of 1/128 s keeps the clock exact; a wait ends on the first frame at or past its time.
constexpr float kFrame = 1.0f / 128;

// A scene on a fixed clock; times below are checked to within a frame or two.
struct ActorScene {
    engine::Engine engine;
    ActorScene() {
        engine.SetClock(std::make_unique<engine::FixedClock>(kFrame));
        // The table is static and outlives a scene, so an entry left by an earlier test would
        // otherwise be found by name in this one.
        AnimationManager::EffectActors().clear();
    }
    // A destructor's body runs before the members are destroyed, so the table lets go of its
    // actors while the engine still exists.
    ~ActorScene() { AnimationManager::EffectActors().clear(); }
    // Steps until the scene's clock has gone `seconds` further.
    void Run(float seconds) {
        // Taking off half a frame rounds the wait to the nearest whole frame and keeps rounding in
        // the sum from adding one. Run(0.25f) is exactly 32 steps; Run(0.3f), 38.4 frames long,
        // takes 38.
        const double until = engine::Time::time + seconds - kFrame / 2;
        while (engine::Time::time < until) engine.Step();
    }
    // An object built inactive, so that its components wake with the fields the test set.
    template <class T>
    T* Make(const char* name, Vec3 at = {0, 100, 0}, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->transform().SetLocalPosition(at);
        // Must come before AddComponent: on an active object the component could wake before the
        // test has set its fields. The caller activates the object when it is ready.
        go->SetActive(false);
        return go->AddComponent<T>();
    }
};

// A shared-effect-like actor: one scale tweener and one UI sprite.
MyTweenerActor* MakeTweenerActor(ActorScene& s, const char* name, float duration, engine::UITweener::Style style) {
    // The actor comes back still inactive, so callers can go on setting fields and must activate
    // it themselves if it is to run.
    auto* actor = s.Make<MyTweenerActor>(name);
    auto* tween = actor->gameObject().AddComponent<engine::TweenScale>();
    tween->duration = duration;
    tween->style = style;
    // Only the end is set; the tests count on the scale starting from 1, so half time reads 1.5.
    tween->to = {2, 2, 2};
    // Switched off from the start, so that a sprite seen enabled later must have been switched on
    // by the actor.
    actor->gameObject().AddComponent<engine::UISprite>("spark")->SetEnabled(false);
    return actor;
}

float Wrap360(float a) {
    // fmod keeps the sign of its argument: 540 gives 180, while -180 stays -180 and needs the 360
    // added below.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360 : a;
}

// A sign facing 180 turns to 0 and one at any other tested angle turns to 180. There is no
// tolerance, so 179.9 goes on to 180, but -180 and 540 are the same facing as 180 and turn back to
// 0.
TEST(TweenActorsTest, ReverseTurnsToZeroOnlyFromExactly180) {
    const struct {
        float startY, endY;
    } cases[] = {{180, 0}, {0, 180}, {90, 180}, {179.9f, 180}, {-180, 0}, {540, 0}};
    for (const auto& c : cases) {
        ActorScene s;
        auto* reverse = s.Make<Reverse>("Sign");
        reverse->transform().SetLocalEulerAngles({0, c.startY, 0});
        reverse->gameObject().SetActive(true);
        // The play flag is expected at once, before any frame has been stepped, so a caller can
        // test it right after asking.
        reverse->Actor();
        EXPECT_TRUE(reverse->IsPlay());
        s.Run(0.25f); // the 0.1 s wait, the 0.1 s turn
        EXPECT_NEAR(Wrap360(reverse->transform().localEulerAngles().y), c.endY, 1e-3f) << c.startY;
        EXPECT_FALSE(reverse->IsPlay()) << c.startY;
    }
}

// A RepeatTime of -1 asks for the time to be worked out from the tweener: 0.5 s for Once and Loop,
// and 1.1 s for PingPong, which covers 0.5 s each way with 0.1 s to spare. Other values stay as
// set, and 0 counts as set.
TEST(TweenActorsTest, MyTweenerActorTakesItsTimeFromTheFirstTweener) {
    using Style = engine::UITweener::Style;
    const struct {
        float repeat;
        Style style;
        float expected;
    } cases[] = {{-1, Style::Once, 0.5f}, {-1, Style::Loop, 0.5f}, {-1, Style::PingPong, 1.1f}, {0.7f, Style::PingPong, 0.7f}, {0, Style::Once, 0}};
    for (const auto& c : cases) {
        ActorScene s;
        MyTweenerActor* actor = MakeTweenerActor(s, "Spark", 0.5f, c.style);
        // Has to be in place before the first frame, when the set-up decides whether to replace
        // it.
        actor->RepeatTime = c.repeat;
        actor->gameObject().SetActive(true);
        s.engine.Step(); // set-up on the first frame
        EXPECT_FLOAT_EQ(actor->RepeatTime, c.expected) << static_cast<int>(c.style) << " " << c.repeat;
    }
}

TEST(TweenActorsTest, MyTweenerActorShowsItsSpritesForOneRunThenHidesThem) {
    ActorScene s;
    MyTweenerActor* actor = MakeTweenerActor(s, "Spark", 0.5f, engine::UITweener::Style::Once);
    // Differs from 1 on purpose: the scale still reads 1 right after Actor, so the tweener's
    // starting value wins over Size on the object's own scale.
    actor->Size = 1.5f;
    actor->gameObject().SetActive(true);
    s.engine.Step();
    auto* sprite = actor->gameObject().GetComponent<engine::UISprite>();
    auto* tween = actor->gameObject().GetComponent<engine::TweenScale>();
    actor->Actor();
    EXPECT_TRUE(actor->IsPlay());
    EXPECT_TRUE(sprite->enabled());
    EXPECT_TRUE(tween->enabled());
    EXPECT_FLOAT_EQ(actor->transform().localScale().x, 1); // the tweener starts from its beginning
    s.Run(0.25f);
    EXPECT_NEAR(actor->transform().localScale().x, 1.5f, 0.05f); // halfway from 1 to 2
    // Brings the total to 70 frames, about 0.55 s, just past the 0.5 s run.
    s.Run(0.3f);
    EXPECT_FALSE(actor->IsPlay());
    EXPECT_FALSE(sprite->enabled());
    EXPECT_FALSE(tween->enabled());
}

// An actor needs both a tweener and a sprite. Each pass leaves one of them out, and the actor must
// then refuse to play instead of failing.
TEST(TweenActorsTest, MyTweenerActorWithoutTweenerOrSpriteNeverRuns) {
    for (const bool withTweener : {false, true}) {
        ActorScene s;
        auto* actor = s.Make<MyTweenerActor>("Bare");
        if (withTweener) actor->gameObject().AddComponent<engine::TweenScale>();
        else actor->gameObject().AddComponent<engine::UISprite>("spark");
        // With looping asked for as well, a run that started by itself would show up just like one
        // started by Actor.
        actor->IsLoop = true;
        actor->gameObject().SetActive(true);
        s.engine.Step();
        actor->Actor();
        EXPECT_FALSE(actor->IsPlay()) << withTweener;
    }
}

// Both components sit on the same object, because Jump plays the Spring beside it. The pointers
// own nothing and are good only while the scene lives.
struct JumpFixture {
    Jump* jump;
    Spring* spring;
};
JumpFixture MakeJump(ActorScene& s, float repeat, float springRepeat) {
    auto* spring = s.Make<Spring>("Tree");
    spring->RepeatTime = springRepeat;
    auto* jump = spring->gameObject().AddComponent<Jump>();
    jump->RepeatTime = repeat;
    // One activation wakes both components, after both repeat times are set.
    spring->gameObject().SetActive(true);
    return {jump, spring};
}

TEST(TweenActorsTest, JumpSquashesRisesFallsAndSquashesAgain) {
    // Squash at 0.2 s, rise from 0.6 s, fall from 1.2 s, landing squash from 1.4 s, done at 1.8 s.
    ActorScene s;
    // The landing squash waits for the fall time less twice the spring time: 0.6 - 2 * 0.2 = 0.2 s
    // after the fall begins at 1.2 s, hence 1.4 s. The squash then ends together with the fall at
    // 1.8 s.
    auto [jump, spring] = MakeJump(s, 0.6f, 0.2f);
    jump->Actor();
    s.Run(0.25f);
    EXPECT_TRUE(spring->IsPlay());
    s.Run(0.65f); // 0.9 s: on the way up
    // Make puts the object at height 100, so 105 is a mark that it must be above in mid-rise and
    // below again in mid-fall.
    EXPECT_GT(jump->transform().localPosition().y, 105);
    s.Run(0.6f); // 1.5 s: on the way down, landing squash under way
    EXPECT_LT(jump->transform().localPosition().y, 105);
    EXPECT_TRUE(spring->IsPlay());
    s.Run(0.6f); // 2.1 s
    EXPECT_FALSE(jump->IsPlay());
    // Each move starts from where the object stands when it begins (the last frame of the
    // one before may still be due): back to within a hair of where it started.
    EXPECT_NEAR(jump->transform().localPosition().y, 100, 0.01f);
    // Leaves the spring time to finish its last stretch, so that the scale is compared at rest.
    s.Run(0.3f);
    EXPECT_NEAR(spring->transform().localScale().y, 1, 1e-3f);
}

TEST(TweenActorsTest, JumpWithAShortFallLandsOnTheNextFrame) {
    // Fall 0.3 s, spring 0.2 s: the wait after the fall, at 0.9 s, is -0.1 s. Waited as 0.1 s
    // the landing squash would begin at 1.0 s.
    ActorScene s;
    auto [jump, spring] = MakeJump(s, 0.3f, 0.2f);
    jump->Actor();
    // This is 111 frames, about 0.87 s. The first squash, from 0.2 s to 0.6 s, is over, so the
    // spring is idle and the next squash can be told from it.
    s.Run(0.87f); // before the fall
    EXPECT_FALSE(spring->IsPlay());
    // Ten more frames reach about 0.945 s, past the fall's start at 0.9 s but short of 1.0 s. A
    // spring playing here can only have started without a wait.
    s.Run(0.08f);
    EXPECT_TRUE(spring->IsPlay());
}

TEST(TweenActorsTest, JumpWithoutSpringDoesNotRun) {
    ActorScene s;
    auto* jump = s.Make<Jump>("Lonely");
    jump->gameObject().SetActive(true);
    jump->Actor();
    EXPECT_FALSE(jump->IsPlay());
}

// Disabling in mid-swing stops the motion, leaves the angle where it was and puts the object back
// at the position it had when set up, even if something moved it since.
TEST(TweenActorsTest, ADisabledRockingKeepsItsLeanAndGoesBackInPlace) {
    ActorScene s;
    auto* rocking = s.Make<Rocking>("Flag", {10, 20, 0});
    rocking->gameObject().SetActive(true);
    s.engine.Step();
    rocking->Actor();
    s.Run(0.1f + 1 + 0.5f); // halfway to -10
    rocking->transform().SetLocalPosition({50, 60, 0}); // pushed away meanwhile
    // Read as a signed angle. The bounds below would not hold if it came back wrapped, as 355
    // instead of -5.
    const float lean = rocking->transform().localEulerAngles().z;
    EXPECT_LT(lean, -1);
    EXPECT_GT(lean, -10);
    rocking->Disable();
    EXPECT_FALSE(rocking->IsPlay());
    EXPECT_EQ(rocking->transform().localPosition(), (Vec3{10, 20, 0}));
    // Long enough for a tween that survived Disable to show itself by changing the lean or the
    // position.
    s.Run(1.5f);
    EXPECT_FLOAT_EQ(rocking->transform().localEulerAngles().z, lean);
    EXPECT_EQ(rocking->transform().localPosition(), (Vec3{10, 20, 0}));
}

TEST(TweenActorsTest, ALoopingActorStopsAfterItsRunWhenDisabledAndRunsOnceWhenEnabledAgain) {
    ActorScene s;
    auto* rocking = s.Make<Rocking>("Flag");
    rocking->IsLoop = true;
    rocking->gameObject().SetActive(true);
    // A looping actor starts by itself once set up, which is why no call to Actor is needed here.
    s.engine.Step();
    EXPECT_TRUE(rocking->IsPlay());
    s.Run(0.5f);
    rocking->Disable();
    rocking->Enable(); // a new run while the old one still waits
    EXPECT_TRUE(rocking->IsPlay());
    // Two runs would swing back and forth out of step: the lean would never reach the ends.
    float lowest = 0;
    // 400 frames are a little over 3 s, time enough for the new run to swing out to its far end at
    // -10.
    for (int i = 0; i < 400; ++i) {
        s.engine.Step();
        lowest = std::min(lowest, rocking->transform().localEulerAngles().z);
    }
    EXPECT_NEAR(lowest, -10, 0.05f);
    EXPECT_TRUE(rocking->IsPlay());
}

TEST(TweenActorsTest, DounceBouncesAndPlaysTheSharedEffectAtEachRise) {
    ActorScene s;
    MyTweenerActor* shared = MakeTweenerActor(s, "Star", 0.5f, engine::UITweener::Style::Once);
    shared->IsPublicObj = true;
    shared->gameObject().SetActive(true);
    auto* manager = s.Make<AnimationManager>("AnimationManager");
    // The list is read when the manager wakes, so the entry has to be there before the activation.
    // The manager in turn must wake before the Dounce looks up its effect by name.
    manager->EarlyEffectActors.emplace_back(shared);
    manager->gameObject().SetActive(true);
    auto* dounce = s.Make<Dounce>("Flower");
    dounce->EffectName = "Star";
    dounce->EffectSize = 0.5f;
    dounce->gameObject().SetActive(true);
    s.engine.Step();
    ASSERT_EQ(dounce->Effect.Get(), shared); // borrowed, not copied: it does not loop
    dounce->Actor();
    s.Run(0.1f + 1 + 0.5f); // on the way down
    EXPECT_LT(dounce->transform().localPosition().y, 99);
    EXPECT_GT(dounce->transform().localPosition().y, 95);
    EXPECT_FALSE(shared->IsPlay());
    s.Run(0.55f); // down, and the rise with the sparkle begins at 2.1 s
    EXPECT_TRUE(shared->IsPlay());
    EXPECT_EQ(shared->transform().parent(), &dounce->transform());
    // Borrowing rewrites the shared actor: its run and its tweener's duration, both 0.5 s before,
    // become 1.1 s, and its Size is taken from EffectSize.
    EXPECT_FLOAT_EQ(shared->RepeatTime, 1.1f);
    EXPECT_FLOAT_EQ(shared->gameObject().GetComponent<engine::TweenScale>()->duration, 1.1f);
    EXPECT_FLOAT_EQ(shared->Size, 0.5f);
    // The actor already counts as idle although the rise has only begun, so the play flag does not
    // tell that the object is back in place.
    EXPECT_FALSE(dounce->IsPlay());
    s.Run(1.2f);
    EXPECT_NEAR(dounce->transform().localPosition().y, 100, 1e-3f);
}

// No manager fills the table here, so the name finds nothing. The reference stays empty and the
// bounce must run its whole course without it.
TEST(TweenActorsTest, DounceWithAnUnknownEffectBouncesAlone) {
    ActorScene s;
    auto* dounce = s.Make<Dounce>("Flower");
    dounce->EffectName = "Nothing";
    dounce->gameObject().SetActive(true);
    s.engine.Step();
    EXPECT_FALSE(dounce->Effect);
    dounce->Actor();
    s.Run(3.2f);
    EXPECT_FALSE(dounce->IsPlay());
    EXPECT_NEAR(dounce->transform().localPosition().y, 100, 1e-3f);
}

TEST(TweenActorsTest, DounceWithRandomStartAskedSeveralTimesStartsOnce) {
    ActorScene s;
    auto* dounce = s.Make<Dounce>("Flower");
    dounce->RandomStartDelay = true;
    dounce->gameObject().SetActive(true);
    s.engine.Step();
    float lowest = 100;
    for (int i = 0; i < 300; ++i) {
        // That makes 30 requests, one about every 0.08 s, falling both in the random delay and
        // during the bounce. The ones that come while a start is pending or running must change
        // nothing.
        if (i % 10 == 0) dounce->Actor(); // as the map's random start would
        s.engine.Step();
        lowest = std::min(lowest, dounce->transform().localPosition().y);
    }
    EXPECT_GE(lowest, 95 - 1e-3f); // overlapping runs would dig deeper than DownMove
}

TEST(TweenActorsTest, EffectActprPlaysTheNamedEffectAtItsPivot) {
    ActorScene s;
    MyTweenerActor* shared = MakeTweenerActor(s, "Smoke", 0.4f, engine::UITweener::Style::Once);
    shared->IsPublicObj = true;
    shared->gameObject().SetActive(true);
    // Put into the table by hand, with no manager in the scene, before the chimney's set-up looks
    // for the name.
    AnimationManager::EffectActors()["Smoke"] = engine::Ref<MyTweenerActor>(shared);
    auto* chimney = s.Make<EffectActpr>("House");
    chimney->EffectName = "Smoke";
    engine::GameObject* pivot = engine::GameObject::Create("Top", &chimney->transform());
    chimney->Pivot = engine::Ref<engine::GameObject>(pivot);
    auto* silent = s.Make<EffectActpr>("Shed");
    silent->EffectName = "Missing";
    chimney->gameObject().SetActive(true);
    silent->gameObject().SetActive(true);
    s.engine.Step();
    chimney->Actor();
    EXPECT_TRUE(chimney->IsPlay());
    // The effect hangs from the pivot, not from the chimney itself, so it appears where the pivot
    // stands.
    EXPECT_EQ(shared->transform().parent(), &pivot->transform());
    silent->Actor();
    EXPECT_FALSE(silent->IsPlay());
    chimney->Disable(); // no handling of its own: the effect plays on
    EXPECT_TRUE(shared->IsPlay());
    // Outlasts the effect's 0.4 s run, after which the chimney reports idle too.
    s.Run(0.45f);
    EXPECT_FALSE(chimney->IsPlay());
}

// The manager's decorations: each a Rocking on its own object at a world height.
struct MapScene : ActorScene {
    // The base class is built first, so the engine already exists when these objects are created.
    GameManager* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::Camera* camera = engine::GameObject::Create("WorldCamera")->AddComponent<engine::Camera>();
    MapScene() { gm->WorldCamera = engine::Ref<engine::Camera>(camera); }
    // Everything is set before the activation because waking runs Init, which reads the list and
    // makes the loop draws. The manager returned has therefore already decided who loops.
    AnimationManager* Manager(std::vector<WorldObjectAnimation*> entries, int loopPercent, bool randomLoop = true) {
        auto* manager = Make<AnimationManager>("AnimationManager");
        for (WorldObjectAnimation* e : entries) manager->AnimationObjs.emplace_back(e);
        manager->LoopPercent = loopPercent;
        manager->RandomLoop = randomLoop;
        manager->gameObject().SetActive(true); // Init
        return manager;
    }
};

// At 0 the draw cannot succeed; from 9 on it cannot fail, so the result is certain in spite of the
// chance. The disabled entry at index 2 is passed over at each percentage.
TEST(TweenActorsTest, LoopPercentDecidesWhetherTheDrawCanSucceed) {
    for (const int percent : {0, 9, 20}) {
        MapScene s;
        std::vector<WorldObjectAnimation*> entries;
        for (int i = 0; i < 6; ++i) {
            auto* r = s.Make<Rocking>("Flag");
            r->gameObject().SetActive(true);
            entries.push_back(r);
        }
        entries[2]->Disable();
        auto* gone = s.Make<Reverse>("Gone");
        entries.push_back(gone);
        // Destroyed before the manager wakes, so Init meets a dead entry in its list and has to
        // step over it.
        engine::GameObject::Destroy(&gone->gameObject());
        s.Manager(entries, percent);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(entries[static_cast<size_t>(i)]->IsLoop, percent >= 9 && i != 2) << percent << " " << i;
    }
}

TEST(TweenActorsTest, OnlyOneAnimationOfAnObjectLoops) {
    MapScene s;
    auto* spring = s.Make<Spring>("Tree");
    auto* jump = spring->gameObject().AddComponent<Jump>();
    auto* rocking = spring->gameObject().AddComponent<Rocking>();
    spring->gameObject().SetActive(true);
    // With 9 the draw is sure to succeed, so all three would loop if the first one chosen did not
    // bar the others on its object.
    s.Manager({spring, jump, rocking}, 9);
    const WorldObjectAnimation* all[] = {spring, jump, rocking};
    int looping = 0;
    for (const auto* a : all) {
        looping += a->IsLoop;
        // The looping one's own entry may draw again and mark it too; it loops on.
        if (!a->IsLoop) EXPECT_TRUE(a->IsCantLoop);
    }
    EXPECT_EQ(looping, 1);
}

// The camera stands at height 0 and the band reaches 1.3 to either side, limits excluded: 1.29 and
// -1.29 are near, 1.3 is not. Looping and destroyed entries are left out even at the very centre.
TEST(TweenActorsTest, NearObjectsLieStrictlyWithinTheBandAroundTheCamera) {
    MapScene s;
    auto rock = [&s](float y) {
        auto* r = s.Make<Rocking>("Flag", {0, y, 0});
        r->gameObject().SetActive(true);
        return r;
    };
    Rocking* at129 = rock(1.29f);
    Rocking* at130 = rock(1.3f);
    Rocking* below = rock(-1.29f);
    Rocking* looping = rock(0);
    looping->IsLoop = true;
    MyTweenerActor* pooled = MakeTweenerActor(s, "Star", 0.5f, engine::UITweener::Style::Once);
    pooled->IsPublicObj = true;
    Rocking* gone = rock(0);
    AnimationManager* manager = s.Manager({at129, at130, below, looping, pooled, gone}, 0, false);
    // Destroyed after Init this time, so the manager's list still holds the entry when the search
    // runs.
    engine::GameObject::Destroy(&gone->gameObject());
    EXPECT_TRUE(manager->IsObjectPool(4));
    EXPECT_FALSE(manager->IsObjectPool(0));
    // An index beyond the list is answered with false.
    EXPECT_FALSE(manager->IsObjectPool(99));
    engine::LogCapture log;
    const auto near = manager->FIndNearObject();
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[0].Get(), at129);
    EXPECT_EQ(near[1].Get(), below);
    EXPECT_EQ(log.Count("Click to \"Init Animation Objects\" Butten"), 1);
}

TEST(TweenActorsTest, OnPlayStartsAnIdleDecorationNearTheCameraEveryHalfSecond) {
    MapScene s;
    auto* near = s.Make<Rocking>("Flag", {0, 0.5f, 0});
    auto* far = s.Make<Rocking>("Far", {0, 5, 0});
    near->gameObject().SetActive(true);
    far->gameObject().SetActive(true);
    AnimationManager* manager = s.Manager({near, far}, 0, false);
    manager->OnPlay();
    // Stops at 61 frames, about 0.477 s, and the next wait ends at about 0.516 s, so the two
    // checks close in on the half second from both sides.
    s.Run(0.48f);
    EXPECT_FALSE(near->IsPlay());
    s.Run(0.04f);
    EXPECT_TRUE(near->IsPlay());
    EXPECT_FALSE(far->IsPlay());
}

TEST(TweenActorsTest, EffectActorsKeepsOneLiveActorPerNameAndReplacesADeadOne) {
    ActorScene s;
    MyTweenerActor* first = MakeTweenerActor(s, "Star", 0.5f, engine::UITweener::Style::Once);
    MyTweenerActor* second = MakeTweenerActor(s, "Star", 0.5f, engine::UITweener::Style::Once);
    auto* manager = s.Make<AnimationManager>("AnimationManager");
    // Both share one name, so the order in the list decides: the first takes the place and the
    // second must not push it out.
    manager->EarlyEffectActors = {engine::Ref<MyTweenerActor>(first), engine::Ref<MyTweenerActor>(second)};
    manager->gameObject().SetActive(true);
    EXPECT_EQ(AnimationManager::EffectActors()["Star"].Get(), first);
    engine::GameObject::Destroy(&first->gameObject());
    // The table still holds the dead actor under its name; a second Init has to notice that and
    // give the place to the living one.
    manager->Init(); // the map's scene built again
    EXPECT_EQ(AnimationManager::EffectActors()["Star"].Get(), second);
}

} // namespace
