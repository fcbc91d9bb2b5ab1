#include "TweenFixture.h"

#include "engine/Component.h"
#include "engine/Log.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace engine;

// A drawn thing as the colour tweens see it, both as a plain type and as a component.
struct Tint {
    Color c{1, 1, 1, 1};
    float fill = 0;
    Color color() const { return c; }
    void SetColor(Color v) { c = v; }
    float fillAmount() const { return fill; }
    void SetFillAmount(float v) { fill = v; }
};
struct TintComponent : Component {
    Color c{1, 1, 1, 1};
    Color color() const { return c; }
    void SetColor(Color v) { c = v; }
};

// A drawn component seen through its colour interface, a second base.
struct Paintable {
    virtual ~Paintable() = default;
    virtual Color color() const = 0;
    virtual void SetColor(Color c) = 0;
};
struct PaintedComponent : Component, Paintable {
    Color c{1, 1, 1, 1};
    Color color() const override { return c; }
    void SetColor(Color v) override { c = v; }
};

using Tween = TweenFixture;

TEST_F(Tween, MovesOverItsDurationAndLandsExactly) {
    int completes = 0;
    TweenHandle h = DOLocalMove(t(), {2, 4, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    EXPECT_TRUE(h.IsActive());
    Seconds(0.5f);
    ExpectVec(t().localPosition(), {1, 2, 0});
    EXPECT_TRUE(h.IsPlaying());
    Seconds(0.5f);
    EXPECT_EQ(t().localPosition(), Vec3(2, 4, 0));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
    Frames(30);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(Tween, DefaultEaseIsOutQuad) {
    DOLocalMoveX(t(), 1, 1);
    Seconds(0.25f);
    EXPECT_NEAR(t().localPosition().x, 0.4375f, 1e-4f);
}

// Every ease writes exactly its curve's value (the usual ones are worked out in place by the
// render), on its own, inside a sequence and through a fade.
TEST_F(Tween, EveryEaseWritesExactlyItsCurve) {
    const Ease eases[] = {Ease::Linear,   Ease::InSine,    Ease::OutSine,    Ease::InOutSine,
                          Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,
                          Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
                          Ease::InOutQuart, Ease::InBack,  Ease::OutBack,    Ease::InOutBack};
    for (Ease e : eases) {
        SCOPED_TRACE(static_cast<int>(e));
        float alone = -1, nested = -1;
        Tint tint;
        TweenHandle h = Tweens::To([&] { return alone; }, [&](float v) { alone = v; }, 1, 1).SetEase(e, 2.5f);
        TweenHandle child = Tweens::To([&] { return nested; }, [&](float v) { nested = v; }, 1, 1).SetEase(e, 2.5f);
        SequenceHandle seq = Tweens::Sequence().Append(child);
        TweenHandle fade = DOFade(tint, 0, 1).SetEase(e, 2.5f);
        alone = nested = 0;
        for (float at : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.999f, 1.0f}) {
            h.Goto(at);
            seq.Goto(at);
            fade.Goto(at);
            const float want = Easing::Evaluate(e, at, 2.5f);
            EXPECT_EQ(alone, want) << at;
            EXPECT_EQ(nested, want) << at;
            EXPECT_EQ(tint.c.a, 1 - want) << at;
            EXPECT_EQ(tint.c.r, 1);
        }
        Tweens::KillAll();
    }
}

TEST_F(Tween, WorldMoveUnderAMovedParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    t().SetParent(&parent->transform(), false);
    // The parent's tween was made first, so it moves first each frame.
    DOMoveY(parent->transform(), 5, 0.5f); // the other axes stay where they are
    DOMove(t(), {12, 3, 0}, 0.5f);
    Seconds(0.5f);
    ExpectVec(t().position(), {12, 3, 0});
    ExpectVec(parent->transform().position(), {10, 5, 0});
}

// Each transform tween drives its own property (one axis of it for the single-axis forms, the
// others left where they are), is found by its transform and dies with its object.
TEST_F(Tween, TransformTweensDriveTheirPropertyAndDieWithTheirObject) {
    struct Case {
        const char* name;
        TweenHandle (*make)(Transform& t);
        Vec3 (*read)(const Transform& t);
        Vec3 half; // halfway through, from position (1, 2, 3), scale 1 and no rotation
    };
    const Case cases[] = {
        {"move", [](Transform& t) { return DOMove(t, {3, 4, 5}, 1); }, [](const Transform& t) { return t.position(); },
         {2, 3, 4}},
        {"move x", [](Transform& t) { return DOMoveX(t, 3, 1); }, [](const Transform& t) { return t.position(); },
         {2, 2, 3}},
        {"move y", [](Transform& t) { return DOMoveY(t, 4, 1); }, [](const Transform& t) { return t.position(); },
         {1, 3, 3}},
        {"move z", [](Transform& t) { return DOMoveZ(t, 5, 1); }, [](const Transform& t) { return t.position(); },
         {1, 2, 4}},
        {"local move", [](Transform& t) { return DOLocalMove(t, {3, 4, 5}, 1); },
         [](const Transform& t) { return t.localPosition(); }, {1.5f, 2.25f, 2.75f}},
        {"local move x", [](Transform& t) { return DOLocalMoveX(t, 3, 1); },
         [](const Transform& t) { return t.localPosition(); }, {1.5f, 0.5f, 0.5f}},
        {"local move y", [](Transform& t) { return DOLocalMoveY(t, 4, 1); },
         [](const Transform& t) { return t.localPosition(); }, {0, 2.25f, 0.5f}},
        {"local move z", [](Transform& t) { return DOLocalMoveZ(t, 5, 1); },
         [](const Transform& t) { return t.localPosition(); }, {0, 0.5f, 2.75f}},
        {"scale", [](Transform& t) { return DOScale(t, 3, 1); }, [](const Transform& t) { return t.localScale(); },
         {2, 2, 2}},
        {"scale x", [](Transform& t) { return DOScaleX(t, 3, 1); }, [](const Transform& t) { return t.localScale(); },
         {2, 1, 1}},
        {"scale y", [](Transform& t) { return DOScaleY(t, 3, 1); }, [](const Transform& t) { return t.localScale(); },
         {1, 2, 1}},
        {"scale z", [](Transform& t) { return DOScaleZ(t, 3, 1); }, [](const Transform& t) { return t.localScale(); },
         {1, 1, 2}},
        {"rotate", [](Transform& t) { return DORotate(t, {0, 0, 90}, 1); },
         [](const Transform& t) { return Vec3(0, 0, t.rotationZ()); }, {0, 0, 45}},
        {"local rotate", [](Transform& t) { return DOLocalRotate(t, {0, 0, -90}, 1); },
         [](const Transform& t) { return t.localEulerAngles(); }, {0, 0, -45}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Under a moved parent, so that world and local values differ.
        GameObject* parent = GameObject::Create("parent");
        parent->transform().SetLocalPosition({1, 1.5f, 2.5f});
        GameObject* o = GameObject::Create("o");
        o->transform().SetParent(&parent->transform(), false);
        o->transform().SetPosition({1, 2, 3});
        TweenHandle h = k.make(o->transform()).SetEase(Ease::Linear);
        Seconds(0.5f);
        ExpectVec(k.read(o->transform()), k.half);
        EXPECT_TRUE(Tweens::IsTweening(&o->transform()));
        GameObject::Destroy(o);
        Frames(1);
        EXPECT_FALSE(h.IsActive());
        GameObject::Destroy(parent);
        Frames(1);
    }
    // Snapped on every axis, not only the first.
    DOScale(t(), {10, 20, 30}, 1).SetSnapping().SetEase(Ease::Linear);
    Frames(20);
    EXPECT_EQ(t().localScale(), Vec3(4, 7, 11));
}

// A tween started during a frame first moves on the next frame's tween update.
struct StartsTweenInUpdate : Component {
    bool made = false;
    void Update() override {
        if (made) return;
        made = true;
        DOLocalMoveX(transform(), 60, 1).SetEase(Ease::Linear);
    }
};

TEST_F(Tween, StartedDuringAFrameAdvancesFromTheNextFrame) {
    obj->AddComponent<StartsTweenInUpdate>();
    Frames(1);
    EXPECT_EQ(t().localPosition().x, 0);
    Frames(1);
    EXPECT_NEAR(t().localPosition().x, 1, 1e-3f);

    // Made by a callback during the tween update: the same rule.
    GameObject* other = GameObject::Create("other");
    float xWhenMade = -1;
    DOLocalMoveY(t(), 1, 0).OnComplete([&] {
        DOLocalMoveX(other->transform(), 60, 1).SetEase(Ease::Linear);
        xWhenMade = other->transform().localPosition().x;
    });
    Frames(1);
    EXPECT_EQ(xWhenMade, 0);
    EXPECT_EQ(other->transform().localPosition().x, 0);
    Frames(1);
    EXPECT_NEAR(other->transform().localPosition().x, 1, 1e-3f);
}

TEST_F(Tween, ZeroDurationCompletesOnTheNextUpdateNotAtOnce) {
    int completes = 0;
    TweenHandle h = DOScale(t(), 2.0f, 0).OnComplete([&] { ++completes; });
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(t().localScale(), Vec3(1, 1, 1));
    EXPECT_TRUE(h.IsActive());
    Frames(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t().localScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(h.IsActive());
}

TEST_F(Tween, SpeedBasedArrivesAtDistanceOverSpeed) {
    int64_t arrived = -1;
    // 5 units at 2.5 units a second: 2 s, 120 frames.
    DOLocalMove(t(), {3, 4, 0}, 2.5f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { arrived = frame(); });
    Frames(60);
    ExpectVec(t().localPosition(), {1.5f, 2, 0});
    Frames(59);
    EXPECT_EQ(arrived, -1);
    Frames(1);
    EXPECT_EQ(arrived, 120);
    EXPECT_EQ(t().localPosition(), Vec3(3, 4, 0));

    // Nowhere to go: done on the first update.
    int done = 0;
    DOLocalMove(t(), {3, 4, 0}, 2.5f).SetSpeedBased().OnComplete([&] { ++done; });
    Frames(1);
    EXPECT_EQ(done, 1);
}

TEST_F(Tween, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        float at1_5;
        float end;
    };
    const Case cases[] = {
        {LoopType::Restart, 2, 0.5f, 1},
        {LoopType::Yoyo, 2, 0.5f, 0},
        {LoopType::Yoyo, 3, 0.5f, 1},
        {LoopType::Incremental, 2, 1.5f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        t().SetLocalPosition({0, 0, 0});
        int steps = 0, completes = 0;
        DOLocalMoveX(t(), 1, 1)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Seconds(1.5f);
        EXPECT_NEAR(t().localPosition().x, c.at1_5, 1e-4f);
        EXPECT_EQ(steps, 1);
        Seconds(c.loops - 1.5f);
        EXPECT_NEAR(t().localPosition().x, c.end, 1e-5f);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    }
}

TEST_F(Tween, InfiniteYoyoGoesBackAndForthUntilKilled) {
    // The hint pulse: to 1.3 in 0.7 s and back, for ever.
    TweenHandle h = DOScale(t(), 1.3f, 0.7f).SetLoops(-1, LoopType::Yoyo);
    Seconds(0.7f);
    EXPECT_NEAR(t().localScale().x, 1.3f, 1e-4f);
    Seconds(0.7f);
    EXPECT_NEAR(t().localScale().x, 1.0f, 1e-4f);
    Seconds(7.0f);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(h.CompletedLoops(), 12);
    EXPECT_EQ(h.Duration(), -1);
    EXPECT_EQ(Tweens::Kill(&t()), 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(Tween, RotationGoesPast360WhenAsked) {
    TweenHandle spin = DOLocalRotate(t(), {0, 0, 720}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(t().localEulerAngles().z, 360, 1e-2f);
    Seconds(0.5f);
    EXPECT_EQ(t().localEulerAngles().z, 720);
    EXPECT_FALSE(spin.IsActive());

    // Fast takes the short way: from 720 to 350 is 10 degrees back.
    DOLocalRotate(t(), {0, 0, 350}, 1, RotateMode::Fast);
    Seconds(1);
    EXPECT_NEAR(t().localEulerAngles().z, 710, 1e-3f);

    // By an angle, from where it is.
    t().SetLocalEulerAngles({0, 0, 30});
    DOLocalRotate(t(), {0, 0, 450}, 1, RotateMode::LocalAxisAdd);
    Seconds(1);
    EXPECT_NEAR(t().localEulerAngles().z, 480, 1e-3f);
    // Relative beyond 360 does the same.
    DOLocalRotate(t(), {0, 0, -720}, 1, RotateMode::FastBeyond360).SetRelative();
    Seconds(1);
    EXPECT_NEAR(t().localEulerAngles().z, -240, 1e-3f);
}

TEST_F(Tween, WorldRotationUnderARotatedParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    t().SetParent(&parent->transform(), false);
    DORotate(t(), {0, 0, 270}, 1, RotateMode::FastBeyond360);
    Seconds(1);
    EXPECT_NEAR(t().rotationZ(), 270, 1e-3f);
    EXPECT_NEAR(t().localEulerAngles().z, 180, 1e-3f);
}

TEST_F(Tween, RelativeFromAndSnapping) {
    t().SetLocalPosition({0, 1, 0});
    DOLocalMoveY(t(), 2, 1).SetRelative();
    Seconds(1);
    EXPECT_FLOAT_EQ(t().localPosition().y, 3);

    // From: starts at the given value and comes back to the current one.
    DOScale(t(), 0.0f, 1).From().SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(t().localScale().x, 1.0f / 60, 1e-4f);
    Seconds(1);
    EXPECT_EQ(t().localScale(), Vec3(1, 1, 1));

    // Snapping: whole units only (the jumping decorations).
    t().SetLocalPosition({0, 0, 0});
    DOLocalMoveY(t(), 10, 1).SetSnapping().SetEase(Ease::Linear);
    Frames(20);
    EXPECT_EQ(t().localPosition().y, 3);
}

TEST_F(Tween, DelayScaledAndUnscaledTime) {
    DOLocalMoveX(t(), 1, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(29);
    EXPECT_EQ(t().localPosition().x, 0);
    Frames(31);
    EXPECT_NEAR(t().localPosition().x, 0.5f, 1e-4f);

    GameObject* ui = GameObject::Create("ui");
    Time::timeScale = 0; // the game paused under a popup
    TweenHandle scaled = DOLocalMoveY(t(), 1, 1).SetEase(Ease::Linear);
    DOLocalMoveY(ui->transform(), 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Seconds(0.5f);
    EXPECT_EQ(t().localPosition().y, 0);
    EXPECT_NEAR(ui->transform().localPosition().y, 0.5f, 1e-4f);
    EXPECT_TRUE(scaled.IsPlaying());
    Time::timeScale = 1;
}

TEST_F(Tween, OnCompleteExactlyOnceWhateverEndsIt) {
    int starts = 0, completes = 0, kills = 0;
    auto counted = [&](TweenHandle h) {
        h.OnStart([&] { ++starts; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        return h;
    };

    TweenHandle a = counted(DOLocalMoveX(t(), 1, 1));
    Frames(10);
    a.Complete();
    EXPECT_EQ(t().localPosition().x, 1);
    a.Complete();
    a.Kill(true);
    Frames(60);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);

    // Kill(complete) before it ever started: jumps to the end, completes once, then dies.
    TweenHandle b = counted(DOLocalMoveX(t(), 5, 1).SetDelay(3));
    b.Kill(true);
    EXPECT_EQ(t().localPosition().x, 5);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(kills, 2);

    // A plain kill: no completion.
    TweenHandle c = counted(DOLocalMoveX(t(), 9, 1));
    Frames(5);
    c.Kill();
    Frames(60);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(kills, 3);
    EXPECT_LT(t().localPosition().x, 9);

    // Completing an endless loop ends it at the end of a forward loop.
    TweenHandle d = counted(DOLocalMoveX(t(), 0, 1).SetLoops(-1, LoopType::Yoyo));
    Seconds(1.5f);
    d.Complete();
    EXPECT_EQ(t().localPosition().x, 0);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(d.IsActive());
}

// Every callback of a tween of one loop, in order and by frame: on its own, inside a
// sequence, made complete while it loops without end, and a timer without a value.
TEST_F(Tween, CallbacksOfOneLoopInOrder) {
    struct Case {
        const char* name;
        int kind; // 0: on its own, 1: in a sequence, 2: endless, completed at frame 3, 3: a timer
        std::vector<std::string> events;
    };
    const std::vector<std::string> played = {"start@1",  "update@1", "update@2", "update@3",   "update@4",
                                             "update@5", "update@6", "step@6",   "complete@6", "kill@6"};
    const Case cases[] = {
        {"on its own", 0, played},
        {"in a sequence", 1, played},
        {"endless, completed", 2, {"start@1", "update@1", "update@2", "update@3", "complete@3", "kill@3"}},
        {"a timer", 3, {"complete@6"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EventLog log;
        auto at = [&](const char* what) { return log.At(what); };
        t().SetLocalPosition({0, 0, 0});
        if (k.kind == 3) {
            Tweens::Delay(0.1f, at("complete"));
            Frames(10);
            EXPECT_EQ(log.events, k.events);
            continue;
        }
        TweenHandle h = DOLocalMoveX(t(), 1, 0.1f).SetEase(Ease::Linear);
        h.OnStart(at("start")).OnUpdate(at("update")).OnStepComplete(at("step")).OnComplete(at("complete")).OnKill(at("kill"));
        if (k.kind == 1) Tweens::Sequence().Append(h);
        if (k.kind == 2) {
            h.SetLoops(-1, LoopType::Yoyo);
            Frames(3);
            h.Complete();
        }
        Frames(10);
        EXPECT_EQ(log.events, k.events);
        EXPECT_EQ(t().localPosition().x, 1);
    }
}

TEST_F(Tween, KillByTargetIdAndAll) {
    GameObject* other = GameObject::Create("other");
    Tint tint;
    DOLocalMoveX(t(), 1, 1);
    DOScale(t(), 2.0f, 1);
    DOFade(tint, 0, 1);
    TweenHandle keep = DOLocalMoveX(other->transform(), 1, 1).SetId("keep");
    Tweens::Sequence().SetTarget(&t()).AppendInterval(1);
    Tweens::To([] { return 0.0f; }, [](float) {}, 1, 1).SetId("free");
    EXPECT_EQ(Tweens::TotalActiveTweens(), 6);
    EXPECT_EQ(Tweens::TotalActiveSequences(), 1);
    EXPECT_TRUE(Tweens::IsTweening(&t()));

    EXPECT_EQ(Tweens::Kill(&t()), 3);
    EXPECT_EQ(Tweens::Kill(&tint), 1);
    EXPECT_FALSE(Tweens::IsTweening(&t()));
    EXPECT_EQ(Tweens::KillById("free"), 1);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 1);
    Frames(30);
    EXPECT_EQ(t().localPosition().x, 0);
    EXPECT_GT(other->transform().localPosition().x, 0);
    EXPECT_TRUE(keep.IsActive());
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_FALSE(keep.IsActive());
}

TEST_F(Tween, PauseGotoAndRestart) {
    TweenHandle h = DOLocalMoveX(t(), 1, 1).SetEase(Ease::Linear).SetAutoKill(false);
    Seconds(0.25f);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(Tweens::TotalPlayingTweens(), 0);
    Seconds(0.5f);
    EXPECT_NEAR(t().localPosition().x, 0.25f, 1e-4f);
    h.Goto(0.8f);
    EXPECT_NEAR(t().localPosition().x, 0.8f, 1e-5f);
    EXPECT_NEAR(h.Elapsed(), 0.8f, 1e-5f);
    h.Play();
    Seconds(0.5f);
    // Without auto-kill a finished tween stays, complete, until killed.
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_EQ(t().localPosition().x, 1);
    h.Restart();
    EXPECT_EQ(t().localPosition().x, 0);
    Seconds(0.5f);
    EXPECT_NEAR(t().localPosition().x, 0.5f, 1e-4f);
    h.Rewind();
    Frames(10);
    EXPECT_EQ(t().localPosition().x, 0);
    EXPECT_EQ(Tweens::Restart(&t()), 1);
    Seconds(1);
    EXPECT_EQ(t().localPosition().x, 1);
    h.Kill();
}

TEST_F(Tween, KillingInsideCallbacks) {
    GameObject* other = GameObject::Create("other");
    // Itself, from its update.
    int updates = 0, completes = 0;
    TweenHandle self;
    self = DOLocalMoveX(t(), 1, 1).OnUpdate([&] {
        if (++updates == 3) self.Kill();
    }).OnComplete([&] { ++completes; });
    // A later tween, killed by an earlier one before it advances this frame.
    TweenHandle victim;
    DOLocalMoveY(t(), 1, 0.05f).OnComplete([&] { victim.Kill(); });
    victim = DOLocalMoveX(other->transform(), 1, 1).SetEase(Ease::Linear);
    // Everything, from a completion, making a new tween meanwhile.
    TweenHandle made;
    DOLocalMoveZ(t(), 1, 0.5f).OnComplete([&] {
        Tweens::KillAll();
        made = DOScale(other->transform(), 3.0f, 0.2f);
    });
    Frames(3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(updates, 3);
    const float x = t().localPosition().x;
    Frames(3);
    EXPECT_FALSE(victim.IsActive());
    const float otherX = other->transform().localPosition().x;
    EXPECT_NEAR(otherX, 2.0f / 60, 1e-4f); // frame 3's step never came
    Seconds(0.5f);
    EXPECT_EQ(t().localPosition().x, x);
    EXPECT_EQ(other->transform().localPosition().x, otherX);
    EXPECT_TRUE(made.IsActive());
    Seconds(0.2f);
    EXPECT_FALSE(made.IsActive());
    EXPECT_NEAR(other->transform().localScale().x, 3, 1e-5f);
    EXPECT_EQ(completes, 0);
}

TEST_F(Tween, DestroyedTargetDropsItsTweensSilently) {
    int calls = 0;
    auto count = [&] { ++calls; };
    DOLocalMoveX(t(), 1, 1).OnUpdate(count).OnComplete(count).OnKill(count);
    auto* tint = obj->AddComponent<TintComponent>();
    DOFade(*tint, 0, 1).OnUpdate(count).OnKill(count);
    GameObject* other = GameObject::Create("other");
    auto* otherTint = other->AddComponent<TintComponent>();
    DOColor(*otherTint, Color(0, 0, 0, 1), 1).OnComplete(count).OnKill(count);
    // A free tween that only names the object as its target dies with it too.
    Tweens::To([] { return 0.0f; }, [&](float) { ++calls; }, 1, 1).SetTarget(obj).OnKill(count);
    Frames(2);
    const int before = calls;
    EXPECT_EQ(Tweens::TotalActiveTweens(), 4);

    GameObject::Destroy(obj);
    GameObject::Destroy(otherTint); // just the component
    Frames(120);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

// A target destroyed in the middle of a frame, by the callback of a tween stepped before its
// own, stops its tweens before their next write in that very frame: a plain tween, a sequence's
// child and a component's tween, each of which was found living a frame before.
TEST_F(Tween, TargetDestroyedByAnEarlierTweenStopsItsTweensInThatFrame) {
    GameObject* other = GameObject::Create("other");
    auto* tint = other->AddComponent<TintComponent>();
    // The scene frees both at the end of the frame that destroys them; held here, they can
    // still be looked at afterwards.
    const std::shared_ptr<GameObject> keepObj = obj->shared_from_this();
    const std::shared_ptr<Component> keepTint = tint->shared_from_this();
    int frames = 0;
    Tweens::To([] { return 0.0f; }, [](float) {}, 1, 1).OnUpdate([&] {
        if (++frames != 2) return;
        GameObject::Destroy(obj);
        GameObject::Destroy(tint); // just the component
    });
    int writes = 0;
    DOLocalMoveX(t(), 1, 1).SetEase(Ease::Linear).OnUpdate([&] { ++writes; });
    Tweens::Sequence().Append(DOLocalMoveY(t(), 1, 1).OnUpdate([&] { ++writes; }));
    DOFade(*tint, 0, 1).OnUpdate([&] { ++writes; });
    Frames(1);
    ASSERT_EQ(frames, 1);
    EXPECT_EQ(writes, 3); // every tween wrote in the frame after it was made
    const Vec3 at = t().localPosition();
    const float alpha = tint->c.a;
    Frames(1); // the first tween's update destroys the targets before the others step
    ASSERT_TRUE(obj->IsDestroyed());
    EXPECT_EQ(writes, 3);
    ExpectVec(t().localPosition(), at, 0);
    EXPECT_EQ(tint->c.a, alpha);
    Frames(1);
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 2); // the first tween and the sequence, now empty
}

// A tween given a new target after its old one was last found living asks about the new one:
// here already destroyed (not yet freed), so its next move kills it without a write.
TEST_F(Tween, ANewTargetIsAskedAboutAfresh) {
    GameObject* other = GameObject::Create("other");
    float value = 0;
    TweenHandle h = Tweens::To([] { return 0.0f; }, [&](float v) { value = v; }, 1, 1).SetEase(Ease::Linear);
    h.SetTarget(obj);
    GameObject::Destroy(other);
    h.Goto(0.25f); // obj lives
    EXPECT_FLOAT_EQ(value, 0.25f);
    h.SetTarget(other);
    h.Goto(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(Tween, ATargetIsTheSameThroughAnyOfItsTypes) {
    auto* painted = obj->AddComponent<PaintedComponent>();
    Paintable& asPaint = *painted;
    DOFade(asPaint, 0, 1);
    DOColor(*painted, Color(0, 0, 0, 1), 1);
    EXPECT_TRUE(Tweens::IsTweening(static_cast<Component*>(painted)));
    EXPECT_EQ(Tweens::Kill(&asPaint), 2);

    int calls = 0;
    DOFade(asPaint, 0, 1).OnUpdate([&] { ++calls; }).OnKill([&] { ++calls; });
    GameObject::Destroy(painted); // dies with the component, reached through the other base
    Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(Tween, SceneLoadDropsTheTweensOfItsObjects) {
    int calls = 0;
    engine.RegisterScene("next", [] {});
    GameObject* keeper = GameObject::Create("keeper");
    keeper->DontDestroyOnLoad();
    DOLocalMoveX(t(), 1, 1).OnKill([&] { ++calls; });
    TweenHandle kept = DOLocalMoveX(keeper->transform(), 1, 1);
    engine.LoadScene("next");
    EXPECT_EQ(Tweens::TotalActiveTweens(), 1);
    EXPECT_TRUE(kept.IsActive());
    Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(keeper->transform().localPosition().x, 1);
}

TEST_F(Tween, OldHandlesStayDeadAfterTheirSlotIsReused) {
    TweenHandle old = DOLocalMoveX(t(), 1, 0);
    Frames(2); // completes, then its slot is freed
    EXPECT_FALSE(old.IsActive());
    int completes = 0;
    TweenHandle fresh = DOLocalMoveY(t(), 1, 1);
    ASSERT_EQ(fresh.key().slot, old.key().slot);
    old.SetDelay(5).OnComplete([&] { ++completes; });
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    Seconds(1);
    EXPECT_EQ(t().localPosition().y, 1);
    EXPECT_EQ(completes, 0);

    // Handles of an engine that is gone read as nothing in the next one.
    TweenHandle longLived = DOLocalMoveX(t(), 5, 10);
    TweenHandle there;
    {
        Engine second;
        EXPECT_FALSE(longLived.IsActive());
        longLived.Kill();
        // The second engine's tweens, its own manager made for them, are its own.
        there = DOLocalMoveX(GameObject::Create("there")->transform(), 1, 1);
        EXPECT_TRUE(there.IsActive());
        EXPECT_FALSE(longLived.IsActive());
    }
    EXPECT_TRUE(longLived.IsActive());
    EXPECT_FALSE(there.IsActive());
    EXPECT_TRUE(DOLocalMoveY(t(), 2, 1).IsActive());
    TweenHandle empty;
    EXPECT_FALSE(empty.IsActive());
    empty.SetEase(Ease::OutBack).Kill();
}

// Nothing of a slot's last tween or sequence reaches the next one made in it.
TEST_F(Tween, AReusedSlotStartsFresh) {
    int oldCalls = 0;
    const auto count = [&] { ++oldCalls; };
    AnimationCurve curve;
    curve.AddKey(0, 1);
    curve.AddKey(1, 0);
    TweenHandle old = DOLocalMoveX(t(), 5, 2);
    old.SetEase(curve)
        .SetDelay(0.5f)
        .SetLoops(3, LoopType::Yoyo)
        .SetRelative()
        .SetUpdate(true)
        .SetTimeScale(3)
        .SetSnapping()
        .SetAutoKill(false)
        .SetId("old")
        .OnStart(count)
        .OnUpdate(count)
        .OnStepComplete(count)
        .OnComplete(count)
        .OnKill(count);
    Frames(40);
    old.Kill();
    Frames(1); // the slot is freed at the end of this frame's tween update
    oldCalls = 0;
    t().SetLocalPosition({0, 0, 0});
    TweenHandle fresh = DOLocalMoveY(t(), 1, 1);
    ASSERT_EQ(fresh.key().slot, old.key().slot);
    Frames(30);
    EXPECT_NEAR(t().localPosition().y, 0.75f, 1e-4f); // OutQuad at half time, from 0, no delay
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_EQ(Tweens::KillById("old"), 0);
    Frames(30);
    EXPECT_EQ(t().localPosition().y, 1);
    EXPECT_FALSE(fresh.IsActive()); // played once and killed itself
    EXPECT_EQ(oldCalls, 0);

    // A sequence killed halfway, its slot then taken by another: the new one plays all of it.
    std::vector<int> fired;
    SequenceHandle first = Tweens::Sequence();
    for (int i = 0; i < 4; ++i) first.AppendCallback([&fired, i] { fired.push_back(i); }).AppendInterval(0.1f);
    Seconds(0.25f);
    first.Kill();
    Frames(1);
    SequenceHandle second = Tweens::Sequence();
    ASSERT_EQ(second.key().slot, first.key().slot);
    for (int i = 10; i < 14; ++i) second.AppendCallback([&fired, i] { fired.push_back(i); }).AppendInterval(0.1f);
    Seconds(0.5f);
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 2, 10, 11, 12, 13}));
}

TEST_F(Tween, PoolGrowsPastItsCapacityWithOneLogLine) {
    LogCapture log;
    Tweens::SetTweensCapacity(3, 1);
    std::vector<TweenHandle> handles;
    for (int i = 0; i < 8; ++i) handles.push_back(Tweens::To([] { return 0.0f; }, [](float) {}, 1, 0.5f));
    Tweens::Sequence();
    Tweens::Sequence();
    EXPECT_EQ(log.Count("more than 3 tweens"), 1);
    EXPECT_EQ(log.Count("more than 1 sequences"), 1);
    EXPECT_EQ(Tweens::TotalActiveTweeners(), 8);
    Seconds(0.5f);
    for (const TweenHandle& h : handles) EXPECT_FALSE(h.IsActive());
}

TEST_F(Tween, ColourAlphaAndFillOfAnyDrawnType) {
    Tint tint;
    tint.c = {1, 0.5f, 0, 1};
    DOFade(tint, 0, 1).SetEase(Ease::Linear);
    DOFillAmount(tint, 1, 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    tint.c.r = 0.25f; // someone else changes the colour meanwhile; the fade keeps it
    Seconds(0.5f);
    EXPECT_EQ(tint.c, Color(0.25f, 0.5f, 0, 0));
    EXPECT_EQ(tint.fill, 1);

    // The flash of a sign effect: black to white and back, for ever.
    tint.c = Color(0, 0, 0, 1);
    DOColor(tint, Color(1, 1, 1, 1), 0.1f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    Frames(3);
    EXPECT_NEAR(tint.c.g, 0.5f, 1e-4f);
    Frames(6);
    EXPECT_NEAR(tint.c.g, 0.5f, 1e-4f);
    Tweens::Kill(&tint);

    float volume = 1;
    Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0, 0.5f);
    Vec3 v{};
    Tweens::To([&] { return v; }, [&](Vec3 x) { v = x; }, Vec3(1, 2, 3), 0.5f).SetEase(Ease::InOutBack);
    Seconds(0.5f);
    EXPECT_EQ(volume, 0);
    EXPECT_EQ(v, Vec3(1, 2, 3));
}

TEST_F(Tween, CurveEaseAndTimerTween) {
    const AnimationCurve settle({{0, 0, 1, 1}, {0.2f, 1.05f, 1, 1}, {0.34f, 0.85f, 1, 1}, {1, 1, 1, 1}});
    t().SetLocalPosition({411, 650, 0});
    DOLocalMoveX(t(), 245, 1).SetEase(settle);
    Seconds(0.2f);
    EXPECT_NEAR(t().localPosition().x, 411 - 166 * 1.05f, 1e-2f); // past its place
    Seconds(0.8f);
    EXPECT_EQ(t().localPosition().x, 245);

    int64_t firedAt = -1;
    Tweens::Delay(0.5f, [&] { firedAt = frame(); });
    const int64_t start = frame();
    Seconds(1);
    EXPECT_EQ(firedAt, start + 30);
}

TEST_F(Tween, ThrowingCallbackIsLoggedAndContained) {
    LogCapture log;
    int completes = 0;
    DOLocalMoveX(t(), 1, 0.1f).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] { ++completes; });
    Seconds(0.2f);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t().localPosition().x, 1);
}

TEST(TweenWithoutEngine, MakesNothingAndSaysSo) {
    LogCapture log;
    float x = 0;
    TweenHandle h = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(log.Contains("no engine"));
    EXPECT_EQ(Tweens::KillAll(), 0);
}

// A setter that kills its own tween (no OnUpdate to ask afterwards) ends it at that write: no
// OnComplete, one OnKill, gone for every query, on its own, inside a sequence and through Goto.
TEST_F(Tween, ASetterThatKillsItsTweenEndsItThere) {
    struct Case {
        const char* name;
        int kind; // 0: on its own, 1: in a sequence, 2: moved by Goto
    };
    for (const Case& c : {Case{"on its own", 0}, Case{"in a sequence", 1}, Case{"through Goto", 2}}) {
        SCOPED_TRACE(c.name);
        int writes = 0, completes = 0, kills = 0;
        float value = 0;
        TweenHandle h;
        h = Tweens::To([] { return 0.0f; },
                       [&](float v) {
                           value = v;
                           if (++writes == 3) h.Kill();
                       },
                       1, 1);
        h.SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        if (c.kind == 1) Tweens::Sequence().Append(h); // plays on to its own end
        if (c.kind == 2) {
            h.Goto(0.25f);
            h.Goto(0.5f);
            h.Goto(0.75f);
        }
        Frames(90);
        EXPECT_EQ(writes, 3);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(completes, 0);
        EXPECT_EQ(kills, 1);
        EXPECT_GT(value, 0.0f);
        EXPECT_LT(value, 1.0f);
        if (c.kind == 2) EXPECT_FLOAT_EQ(value, 0.75f);
        Frames(1);
        EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
        Tweens::KillAll();
        Frames(1);
    }
}

} // namespace
