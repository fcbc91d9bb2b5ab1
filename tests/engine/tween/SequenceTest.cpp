#include "TweenFixture.h"

#include "engine/Log.h"

#include <string>
#include <vector>

namespace {

using namespace engine;

class Sequence : public TweenFixture {
protected:
    engine::Transform& u() { return other->transform(); }
    GameObject* other = GameObject::Create("other");
};

TEST_F(Sequence, InsertRunsBesideTheAppendedTweens) {
    std::vector<std::string> events;
    auto at = [&](const char* what) { return [&, what] { events.push_back(std::string(what) + "@" + std::to_string(frame())); }; };
    SequenceHandle seq = Tweens::Sequence();
    seq.Append(DOLocalMoveX(t(), 1, 1).SetEase(Ease::Linear))
        .Append(DOLocalMoveX(t(), 2, 1).SetEase(Ease::Linear))
        .Insert(0.5f, DOLocalMoveY(u(), 1, 1).SetEase(Ease::Linear).OnStart(at("y-start")).OnComplete(at("y-end")))
        .InsertCallback(0.5f, at("half"))
        .AppendCallback(at("last"))
        .OnComplete(at("done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 1); // the nested tweens are the sequence's

    Frames(15); // t = 0.25
    EXPECT_NEAR(t().localPosition().x, 0.25f, 1e-4f);
    EXPECT_EQ(u().localPosition().y, 0);
    Frames(21); // t = 0.6
    EXPECT_NEAR(t().localPosition().x, 0.6f, 1e-4f);
    EXPECT_NEAR(u().localPosition().y, 0.1f, 1e-4f);
    Frames(54); // t = 1.5: the second move started from where the first ended
    EXPECT_NEAR(t().localPosition().x, 1.5f, 1e-4f);
    EXPECT_EQ(u().localPosition().y, 1);
    Frames(30);
    EXPECT_EQ(t().localPosition().x, 2);
    EXPECT_FALSE(seq.IsActive());
    Frames(30);
    const std::vector<std::string> expected = {"y-start@30", "half@30", "y-end@90", "last@120", "done@120"};
    EXPECT_EQ(events, expected);
}

// A child's end in the sequence's own walks: its callbacks in order, once a pass, its value on
// the end; a walk back into it clears its end, so that passing it again ends it again.
TEST_F(Sequence, AChildEndsOncePerPassOverItsEnd) {
    EventLog log;
    SequenceHandle seq = Tweens::Sequence();
    seq.Append(DOLocalMoveX(t(), 1, 0.5f)
                   .SetEase(Ease::OutBack)
                   .OnUpdate([&] { if (t().localPosition().x == 1) log.At("x-at-end")(); })
                   .OnStepComplete(log.At("x-step"))
                   .OnComplete(log.At("x-end")))
        .AppendInterval(1)
        .SetAutoKill(false);
    Frames(30);
    EXPECT_EQ(t().localPosition().x, 1);
    Frames(10);
    const std::vector<std::string> once = {"x-at-end@30", "x-step@30", "x-end@30"};
    EXPECT_EQ(log.events, once);

    seq.Goto(0.25f); // back into the move: quietly, and no longer at its end
    EXPECT_EQ(t().localPosition().x, Easing::Evaluate(Ease::OutBack, 0.5f));
    EXPECT_EQ(log.events, once);
    seq.Goto(0.75f, true);
    EXPECT_EQ(t().localPosition().x, 1);
    const std::vector<std::string> twice = {"x-at-end@30", "x-step@30", "x-end@30",
                                            "x-at-end@40", "x-step@40", "x-end@40"};
    EXPECT_EQ(log.events, twice);
    Frames(60);
    EXPECT_EQ(log.events, twice);
    EXPECT_TRUE(seq.IsComplete());
}

// Children of every kind side by side: looping, of no length, a sequence, and one whose loops
// are asked for once it is in (refused: it plays as it was put in).
TEST_F(Sequence, ChildrenOfEveryKindPlayAsTheyWerePutIn) {
    LogCapture log;
    TweenHandle late = DOLocalMoveX(u(), 1, 0.5f).SetEase(Ease::Linear);
    SequenceHandle seq = Tweens::Sequence();
    seq.Append(DOLocalMoveX(t(), 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo))
        .Append(DOLocalMoveY(t(), 2, 0))
        .Append(Tweens::Sequence().Append(DOLocalMoveZ(t(), 3, 0.5f).SetEase(Ease::Linear)))
        .Join(late);
    late.SetLoops(3, LoopType::Yoyo);
    EXPECT_EQ(log.Count("fixed once it is added"), 1);
    Frames(15); // 0.25
    EXPECT_NEAR(t().localPosition().x, 0.5f, 1e-4f);
    Frames(30); // 0.75: on its way back
    EXPECT_NEAR(t().localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(t().localPosition().y, 0);
    Frames(30); // 1.25
    EXPECT_EQ(t().localPosition().x, 0);
    EXPECT_EQ(t().localPosition().y, 2);
    EXPECT_NEAR(t().localPosition().z, 1.5f, 1e-4f);
    EXPECT_NEAR(u().localPosition().x, 0.5f, 1e-4f);
    Frames(15); // 1.5: the end
    EXPECT_EQ(t().localPosition(), Vec3(0, 2, 3));
    EXPECT_EQ(u().localPosition().x, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequence, JoinPrependAndIntervalsPlaceTheirTweens) {
    GameObject* third = GameObject::Create("third");
    SequenceHandle seq = Tweens::Sequence();
    seq.Append(DOLocalMoveX(t(), 1, 1).SetEase(Ease::Linear))       // [0.5, 1.5] after the prepends
        .Join(DOLocalMoveY(t(), 1, 0.5f).SetEase(Ease::Linear))     // [0.5, 1.0]
        .AppendInterval(0.5f)                                       // up to 2.0
        .Append(DOLocalMoveX(u(), 1, 0.5f).SetEase(Ease::Linear))   // [2.0, 2.5]
        .PrependInterval(0.25f)
        .Prepend(DOLocalMoveZ(third->transform(), 1, 0.25f).SetEase(Ease::Linear)); // [0, 0.25]
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    Frames(12); // 0.2
    EXPECT_NEAR(third->transform().localPosition().z, 0.8f, 1e-4f);
    EXPECT_EQ(t().localPosition().x, 0);
    Frames(33); // 0.75
    EXPECT_NEAR(t().localPosition().x, 0.25f, 1e-4f);
    EXPECT_NEAR(t().localPosition().y, 0.5f, 1e-4f);
    Frames(60); // 1.75: in the interval
    EXPECT_EQ(t().localPosition().x, 1);
    EXPECT_EQ(u().localPosition().x, 0);
    Frames(30); // 2.25
    EXPECT_NEAR(u().localPosition().x, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(u().localPosition().x, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequence, LoopsRestartAndYoyo) {
    // Restart: the tweens rewind and callbacks at the start fire every loop.
    int atStart = 0, steps = 0, completes = 0;
    Tweens::Sequence()
        .AppendCallback([&] { ++atStart; })
        .Append(DOLocalMoveX(t(), 1, 1).SetEase(Ease::Linear))
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    Frames(75); // 1.25
    EXPECT_NEAR(t().localPosition().x, 0.25f, 1e-4f);
    EXPECT_EQ(atStart, 2);
    Frames(105);
    EXPECT_EQ(t().localPosition().x, 1);
    EXPECT_EQ(atStart, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);

    // Yoyo: the second loop plays the timeline backwards, callbacks included.
    std::vector<int64_t> marks;
    Tweens::Sequence()
        .Append(DOLocalMoveY(t(), 1, 1).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { marks.push_back(frame()); })
        .Append(DOLocalMoveY(t(), 3, 1).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    const int64_t start = frame();
    Frames(150); // 2.5: half way back through the second move
    EXPECT_NEAR(t().localPosition().y, 2, 1e-4f);
    Frames(60); // 3.5
    EXPECT_NEAR(t().localPosition().y, 0.5f, 1e-4f);
    Frames(30);
    EXPECT_EQ(t().localPosition().y, 0);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0], start + 15);
    EXPECT_EQ(marks[1], start + 225);
}

TEST_F(Sequence, InfiniteYoyoShake) {
    // Rotate to -10, then swing to 10 and back six times, then home: 0.8 s, all linear.
    bool shaken = false;
    t().SetLocalEulerAngles({0, 0, 0});
    SequenceHandle seq = Tweens::Sequence();
    seq.Append(DOLocalRotate(t(), {0, 0, -10}, 0.1f).SetEase(Ease::Linear))
        .Append(DOLocalRotate(t(), {0, 0, 10}, 0.1f).SetEase(Ease::Linear).SetLoops(6, LoopType::Yoyo))
        .Append(DOLocalRotate(t(), {0, 0, 0}, 0.1f).SetEase(Ease::Linear))
        .OnComplete([&] { shaken = true; });
    EXPECT_NEAR(seq.Duration(), 0.8f, 1e-6f);
    Frames(9); // 0.15: half way up the first swing
    EXPECT_NEAR(t().localEulerAngles().z, 0, 1e-3f);
    Frames(6); // 0.25: half way down the second
    EXPECT_NEAR(t().localEulerAngles().z, 0, 1e-3f);
    Frames(3); // 0.3: at the top again
    EXPECT_NEAR(t().localEulerAngles().z, -10, 1e-3f);
    Frames(30);
    EXPECT_TRUE(shaken);
    EXPECT_NEAR(t().localEulerAngles().z, 0, 1e-4f);
}

TEST_F(Sequence, OwnsItsTweens) {
    LogCapture log;
    int nestedKills = 0;
    TweenHandle inner = DOLocalMoveX(t(), 1, 1).SetEase(Ease::Linear).OnKill([&] { ++nestedKills; });
    SequenceHandle seq = Tweens::Sequence().AppendInterval(1).Append(inner);
    EXPECT_TRUE(inner.IsNested());
    Frames(30);
    EXPECT_EQ(t().localPosition().x, 0); // not updated on its own
    inner.Pause();                      // the sequence drives it; ignored
    inner.Goto(0.5f);
    EXPECT_TRUE(log.Contains("inside a sequence"));
    Frames(45); // 1.25
    EXPECT_NEAR(t().localPosition().x, 0.25f, 1e-4f);

    // Nested sequences keep their own timeline and loops.
    SequenceHandle child = Tweens::Sequence().Append(DOLocalMoveY(u(), 1, 0.25f).SetEase(Ease::Linear)).SetLoops(2);
    SequenceHandle parent = Tweens::Sequence().AppendInterval(0.5f).Append(child);
    EXPECT_FLOAT_EQ(parent.Duration(), 1.0f);
    Frames(45); // 0.75 into the parent: 0.25 into the child's loops, the first just ended
    EXPECT_NEAR(u().localPosition().y, 0, 1e-3f);
    Frames(3);
    EXPECT_NEAR(u().localPosition().y, 0.2f, 1e-3f);

    seq.Kill();
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(nestedKills, 1);
    parent.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(Sequence, BuildingAfterTheStartIsRefused) {
    LogCapture log;
    SequenceHandle seq = Tweens::Sequence().Append(DOLocalMoveX(t(), 1, 1));
    Frames(1);
    seq.Append(DOLocalMoveY(t(), 1, 1));
    EXPECT_TRUE(log.Contains("only be built before it starts"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
    // The refused tween runs on its own.
    Frames(60);
    EXPECT_EQ(t().localPosition().y, 1);
    // A tween cannot sit in two sequences, nor in itself.
    TweenHandle once = DOLocalMoveZ(t(), 1, 1);
    SequenceHandle a = Tweens::Sequence().Append(once);
    SequenceHandle b = Tweens::Sequence().Append(once);
    a.Append(a);
    EXPECT_FLOAT_EQ(b.Duration(), 0);
    EXPECT_FLOAT_EQ(a.Duration(), 1);
}

TEST_F(Sequence, DeadTargetIsSkippedAndTheRestGoesOn) {
    int nestedCalls = 0, callbacks = 0, completes = 0;
    GameObject* doomed = GameObject::Create("doomed");
    Tweens::Sequence()
        .Append(DOLocalMoveX(doomed->transform(), 1, 0.5f).OnUpdate([&] { ++nestedCalls; }).OnComplete([&] { ++nestedCalls; }))
        .Join(DOLocalMoveX(t(), 1, 0.5f))
        .AppendCallback([&] { ++callbacks; })
        .OnComplete([&] { ++completes; });
    Frames(5);
    const int before = nestedCalls;
    GameObject::Destroy(doomed);
    Frames(60);
    EXPECT_EQ(nestedCalls, before);
    EXPECT_EQ(t().localPosition().x, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completes, 1);

    // Killing a nested tween's target by Kill(target): it stops moving, the sequence goes on.
    completes = 0;
    t().SetLocalPosition({0, 0, 0});
    Tweens::Sequence().Append(DOLocalMoveY(t(), 1, 0.5f)).Append(DOLocalMoveX(u(), 1, 0.5f)).OnComplete([&] { ++completes; });
    Frames(10);
    EXPECT_EQ(Tweens::Kill(&t()), 1);
    const float y = t().localPosition().y;
    Frames(60);
    EXPECT_EQ(t().localPosition().y, y);
    EXPECT_EQ(u().localPosition().x, 1);
    EXPECT_EQ(completes, 1);
}

// Children that are done, or still waiting for their place, leave their sequence in the
// first frame after their target goes, without their own callbacks; the rest plays on.
TEST_F(Sequence, DoneAndWaitingChildrenLeaveWhenTheirTargetGoes) {
    GameObject* early = GameObject::Create("early");
    GameObject* late = GameObject::Create("late");
    int childKills = 0, completes = 0;
    TweenHandle done = DOLocalMoveX(early->transform(), 1, 0.1f).OnKill([&] { ++childKills; });
    TweenHandle waiting = DOLocalMoveX(late->transform(), 1, 0.1f).SetDelay(0.2f).OnKill([&] { ++childKills; });
    Tweens::Sequence()
        .Append(done)
        .Join(DOLocalMoveY(t(), 1, 0.6f).SetEase(Ease::Linear))
        .Join(waiting)
        .OnComplete([&] { ++completes; });
    Frames(9);
    ASSERT_TRUE(done.IsComplete());
    ASSERT_TRUE(waiting.IsActive());
    GameObject::Destroy(early);
    GameObject::Destroy(late);
    Frames(1);
    EXPECT_FALSE(done.IsActive());
    EXPECT_FALSE(waiting.IsActive());
    EXPECT_NEAR(t().localPosition().y, 10.0f / 36, 1e-4f);
    Frames(30);
    EXPECT_EQ(t().localPosition().y, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(childKills, 0);
}

struct Tinted : Component {
    Color c{1, 1, 1, 1};
    Color color() const { return c; }
    void SetColor(Color v) { c = v; }
};

// A done child whose target goes while a longer child still plays leaves in that very walk
// when it comes after the one whose callback took its target (and in the next one otherwise,
// as the test above shows), without its own callbacks; the sequence plays on.
TEST_F(Sequence, DoneChildLeavesInTheWalkThatTookItsTarget) {
    struct Case {
        const char* name;
        bool onComponent; // the done child colours a component; else it moves the object
        void (*take)(GameObject& victim, Tinted& tint, TweenHandle& done);
    };
    const Case cases[] = {
        {"its object destroyed", false, [](GameObject& v, Tinted&, TweenHandle&) { GameObject::Destroy(&v); }},
        {"its component destroyed", true, [](GameObject&, Tinted& tint, TweenHandle&) { GameObject::Destroy(&tint); }},
        {"moved onto a destroyed object", false,
         [](GameObject&, Tinted&, TweenHandle& done) {
             GameObject* gone = GameObject::Create("gone");
             GameObject::Destroy(gone);
             done.SetTarget(&gone->transform());
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        t().SetLocalPosition({0, 0, 0});
        GameObject* victim = GameObject::Create("victim");
        const Ref<GameObject> kept(victim); // the object is freed at the end of the frame it dies in
        auto* tint = victim->AddComponent<Tinted>();
        int childCalls = 0, completes = 0;
        int64_t takeAt = -1;
        TweenHandle done = k.onComponent ? DOColor(*tint, Color{0, 0, 0, 1}, 0.1f) : DOLocalMoveX(victim->transform(), 1, 0.1f);
        done.OnKill([&] { ++childCalls; }).OnUpdate([&] { ++childCalls; });
        TweenHandle playing = DOLocalMoveY(t(), 1, 0.5f).SetEase(Ease::Linear);
        playing.OnUpdate([&] {
            if (frame() == takeAt) k.take(*victim, *tint, done);
        });
        Tweens::Sequence().Append(playing).Insert(0, done).OnComplete([&] { ++completes; });
        Frames(12);
        ASSERT_TRUE(done.IsComplete());
        const int before = childCalls;
        takeAt = frame() + 1;
        Frames(1);
        EXPECT_FALSE(done.IsActive());
        Frames(30);
        EXPECT_EQ(t().localPosition().y, 1);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(childCalls, before);
        if (GameObject* left = kept.Get()) GameObject::Destroy(left);
        Frames(1);
    }
}

// A sequence moved by one of its own callbacks: the walk that ran the callback goes on over
// the items after it at its own point, as if nothing had been passed over.
TEST_F(Sequence, MovedByItsOwnCallbackMidWalk) {
    std::vector<std::string> events;
    auto at = [&](const char* what) { return [&, what] { events.push_back(std::string(what) + "@" + std::to_string(frame())); }; };
    SequenceHandle seq;
    bool jumped = false;
    seq = Tweens::Sequence()
              .Append(DOLocalMoveX(t(), 1, 0.05f).OnComplete(at("a")))
              .AppendCallback([&] {
                  events.push_back("jump@" + std::to_string(frame()));
                  if (!jumped) {
                      jumped = true;
                      seq.Goto(0.3f, true);
                  }
              })
              .AppendCallback(at("b"))
              .Append(DOLocalMoveY(t(), 1, 0.1f).OnComplete(at("c")))
              .AppendCallback(at("d"))
              .Append(DOLocalMoveZ(t(), 1, 0.2f).OnComplete(at("e")))
              .SetAutoKill(false)
              .OnComplete(at("end"));
    Frames(30);
    // The jump's own walk fires b, c and d on its way to 0.3 and the jump's callback again;
    // the first walk then goes on from b at its own point, before the next frames play on.
    EXPECT_EQ(events, (std::vector<std::string>{"a@3", "jump@3", "jump@3", "b@3", "c@3", "d@3", "b@3", "c@9", "d@9",
                                                 "e@21", "end@21"}));
    EXPECT_EQ(t().localPosition(), Vec3(1, 1, 1));
}

TEST_F(Sequence, KillingAndMakingInsideItsCallbacks) {
    int after = 0, completes = 0;
    SequenceHandle seq;
    seq = Tweens::Sequence()
              .Append(DOLocalMoveX(t(), 1, 0.5f).OnComplete([&] { seq.Kill(); }))
              .AppendCallback([&] { ++after; })
              .Append(DOLocalMoveY(t(), 1, 0.5f))
              .OnComplete([&] { ++completes; });
    Frames(60);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(t().localPosition().y, 0);

    // A callback that builds the next sequence: it starts on the next frame.
    int64_t secondStart = -1, firstEnd = -1;
    Tweens::Sequence().AppendInterval(0.1f).AppendCallback([&] {
        firstEnd = frame();
        Tweens::Sequence().AppendCallback([&] { secondStart = frame(); });
    });
    Frames(10);
    EXPECT_EQ(secondStart, firstEnd + 1);

    // Completing a sequence jumps to its end, firing only its own OnComplete.
    int inner = 0;
    completes = 0;
    SequenceHandle c = Tweens::Sequence()
                           .Append(DOLocalMoveZ(t(), 5, 1))
                           .AppendCallback([&] { ++inner; })
                           .OnComplete([&] { ++completes; });
    Frames(2);
    c.Complete();
    EXPECT_EQ(t().localPosition().z, 5);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(c.IsActive());
}

TEST_F(Sequence, RestartReplaysItFromTheStart) {
    int calls = 0, completes = 0;
    SequenceHandle seq = Tweens::Sequence()
                             .AppendCallback([&] { ++calls; })
                             .Append(DOLocalMoveX(t(), 1, 0.5f).SetEase(Ease::Linear))
                             .SetAutoKill(false)
                             .OnComplete([&] { ++completes; });
    Frames(40);
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_EQ(Tweens::Restart(static_cast<const void*>(nullptr)), 0);
    seq.Restart();
    EXPECT_EQ(t().localPosition().x, 0);
    Frames(15);
    EXPECT_NEAR(t().localPosition().x, 0.5f, 1e-4f);
    Frames(20);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completes, 2);
    seq.Goto(0.1f);
    EXPECT_NEAR(t().localPosition().x, 0.2f, 1e-4f);
    seq.Kill();
}

TEST_F(Sequence, EmptyAndCallbackOnlySequencesCompleteOnTheirFirstUpdate) {
    int calls = 0, completes = 0;
    Tweens::Sequence().OnComplete([&] { ++completes; });
    Tweens::Sequence().AppendCallback([&] { ++calls; }).InsertCallback(0, [&] { ++calls; }).OnComplete([&] { ++completes; });
    EXPECT_EQ(completes, 0);
    Frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completes, 2);
    Frames(5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(Sequence, DelayedSequenceAndEasedTimeline) {
    // A sound cross-fade: out over 0.5 s, stop at 0.5, the next track in from 0.52.
    float oldVolume = 1, newVolume = 0;
    std::vector<std::string> log;
    Tweens::Sequence()
        .Append(Tweens::To([&] { return oldVolume; }, [&](float v) { oldVolume = v; }, 0, 0.5f))
        .InsertCallback(0.5f, [&] { log.push_back("stop old"); })
        .InsertCallback(0.51f, [&] { log.push_back("play new"); })
        .Insert(0.52f, Tweens::To([&] { return newVolume; }, [&](float v) { newVolume = v; }, 0.8f, 0.5f))
        .SetDelay(0.25f);
    Frames(15);
    EXPECT_EQ(oldVolume, 1);
    Frames(31); // 0.51 into the sequence
    EXPECT_EQ(oldVolume, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"stop old", "play new"}));
    EXPECT_EQ(newVolume, 0);
    Frames(60);
    EXPECT_NEAR(newVolume, 0.8f, 1e-6f);

    // An ease on a sequence shapes its whole timeline.
    Tweens::Sequence().Append(DOLocalMoveX(t(), 1, 1).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    Frames(30);
    EXPECT_NEAR(t().localPosition().x, 0.25f, 1e-4f);
}

} // namespace

// A sequence whose children are all done while its interval still runs: whatever happens to
// it then (its target or a child's going, a kill, a jump) has the effect it has mid-play, and
// left alone it completes at its end.
TEST_F(Sequence, ChildrenDoneWhileItsIntervalRuns) {
    struct Case {
        const char* name;
        void (*act)(SequenceHandle& seq, GameObject& owner, GameObject& other);
        bool scalesKept;                  // both objects live on to be looked at
        float ownerScale, otherScale;     // right after the act
        bool secondAlive;                 // the done child on `other`, a frame after the act
        std::vector<std::string> events;  // frames counted from the act
    };
    const Case cases[] = {
        {"left alone", [](SequenceHandle&, GameObject&, GameObject&) {}, true, 2, 3, true,
         {"complete@45", "kill@45"}},
        {"its target destroyed", [](SequenceHandle&, GameObject& o, GameObject&) { GameObject::Destroy(&o); }, false,
         0, 0, false, {}},
        {"a done child's target destroyed", [](SequenceHandle&, GameObject&, GameObject& x) { GameObject::Destroy(&x); },
         false, 0, 0, false, {"complete@45", "kill@45"}},
        {"killed", [](SequenceHandle& s, GameObject&, GameObject&) { s.Kill(); }, true, 2, 3, false, {"kill@0"}},
        {"killed by its target", [](SequenceHandle&, GameObject& o, GameObject&) { Tweens::Kill(&o); }, true, 2, 3,
         false, {"kill@0"}},
        {"completed", [](SequenceHandle& s, GameObject&, GameObject&) { s.Complete(); }, true, 2, 3, false,
         {"complete@0", "kill@0"}},
        {"sent back and played", [](SequenceHandle& s, GameObject&, GameObject&) { s.Goto(0.125f, true); }, true, 1.5f,
         1, true, {"complete@83", "kill@83"}},
        {"rewound", [](SequenceHandle& s, GameObject&, GameObject&) { s.Rewind(); }, true, 1, 1, true, {}},
        {"restarted", [](SequenceHandle& s, GameObject&, GameObject&) { s.Restart(); }, true, 1, 1, true,
         {"complete@90", "kill@90"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* owner = GameObject::Create("owner");
        GameObject* other = GameObject::Create("other");
        const Ref<GameObject> kept[] = {Ref<GameObject>(owner), Ref<GameObject>(other)};
        EventLog log;
        auto at = [&](const char* what) { return log.At(what); };
        TweenHandle second = DOScale(other->transform(), 3, 0.25f).SetEase(Ease::Linear);
        SequenceHandle seq = Tweens::Sequence()
                                 .Append(DOScale(owner->transform(), 2, 0.25f).SetEase(Ease::Linear))
                                 .Append(second)
                                 .AppendInterval(1)
                                 .OnComplete(at("complete"))
                                 .OnKill(at("kill"))
                                 .SetTarget(owner);
        Frames(45); // 0.75 s: both children done at 0.5, the interval runs to 1.5
        ASSERT_TRUE(second.IsComplete());
        log.since = frame();
        k.act(seq, *owner, *other);
        if (k.scalesKept) {
            EXPECT_NEAR(owner->transform().localScale().x, k.ownerScale, 1e-4f);
            EXPECT_NEAR(other->transform().localScale().x, k.otherScale, 1e-4f);
        }
        Frames(1);
        EXPECT_EQ(second.IsActive(), k.secondAlive);
        Frames(99);
        EXPECT_EQ(log.events, k.events);
        if (k.events.empty()) seq.Kill();
        for (const Ref<GameObject>& o : kept)
            if (GameObject* left = o.Get()) GameObject::Destroy(left);
        Frames(1);
    }
    // Slots freed by those sequences start fresh: a new sequence plays all of its items.
    int calls = 0;
    Tweens::Sequence().AppendInterval(0.5f).AppendCallback([&] { ++calls; }).Append(DOScale(t(), 2, 0.25f));
    Frames(50);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(t().localScale().x, 2, 1e-4f);
}

// The gaps of a timeline, where nothing is due until the next item: the next callback and
// child come in their frames, plainly and under an ease that overshoots and comes back.
TEST_F(Sequence, GapsBetweenItemsEndOnTheirFrame) {
    struct Case {
        const char* name;
        Ease ease;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"linear", Ease::Linear, {"a-done@15", "call@30", "b-start@45", "b-done@60", "done@60"}},
        // The timeline runs past its end and back: the children stay done, nothing fires twice.
        {"overshooting", Ease::OutBack, {"a-done@4", "call@8", "b-start@14", "b-done@23", "done@60"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EventLog log;
        auto at = [&](const char* what) { return log.At(what); };
        t().SetLocalScale({1, 1, 1});
        u().SetLocalScale({1, 1, 1});
        Tweens::Sequence()
            .Append(DOScale(t(), 2, 0.25f).SetEase(Ease::Linear).OnComplete(at("a-done")))
            .InsertCallback(0.5f, at("call"))
            .Insert(0.75f, DOScale(u(), 2, 0.25f).SetEase(Ease::Linear).OnStart(at("b-start")).OnComplete(at("b-done")))
            .SetEase(k.ease)
            .OnComplete(at("done"));
        Frames(70);
        EXPECT_EQ(log.events, k.events);
        EXPECT_EQ(u().localScale().x, 2);
    }
}

// A child still playing while the next item waits ahead: the child moves on every frame and
// the waiting item comes on its own frame, before and after the child's end alike.
TEST_F(Sequence, AChildPlaysOnWhileTheNextItemWaits) {
    EventLog log;
    t().SetLocalScale({1, 1, 1});
    Tweens::Sequence()
        .Append(DOScale(t(), 2, 1).SetEase(Ease::Linear))
        .InsertCallback(0.5f, log.At("call"))
        .InsertCallback(1.25f, log.At("late"));
    for (int f = 1; f <= 80; ++f) {
        Frames(1);
        EXPECT_NEAR(t().localScale().x, 1 + std::min(f, 60) / 60.0f, 1e-5f) << "frame " << f;
    }
    EXPECT_EQ(log.events, (std::vector<std::string>{"call@30", "late@75"}));
}

// Gaps of every length from one frame up (its sleep counted in rounds of several steps): a
// sequence left alone starts its next child on the same frame, at the same time to the bit, as
// its twin that an update callback keeps awake.
TEST_F(Sequence, GapsOfAnyLengthEndAsWhenWatched) {
    for (int gap = 1; gap <= 9; ++gap) {
        SCOPED_TRACE(gap);
        EventLog log;
        float start[2] = {-1, -1};
        SequenceHandle seqs[2];
        for (int i = 0; i < 2; ++i) {
            const char* name = i == 0 ? "alone" : "watched";
            seqs[i] = Tweens::Sequence()
                          .Append(DOScale(t(), 2, 0.25f).SetEase(Ease::Linear))
                          .AppendInterval(gap / 60.0f + 0.004f)
                          .Append(DOScale(u(), 2, 0.25f).OnStart([&, i, name] {
                              start[i] = seqs[i].Elapsed();
                              log.At(name)();
                          }));
        }
        seqs[1].OnUpdate([] {});
        Frames(40);
        ASSERT_EQ(log.events.size(), 2u);
        EXPECT_EQ(log.events[0].substr(log.events[0].find('@')), log.events[1].substr(log.events[1].find('@')));
        EXPECT_EQ(start[0], start[1]);
        EXPECT_EQ(seqs[0].Elapsed(), seqs[1].Elapsed());
        Tweens::KillAll();
        Frames(1);
    }
}

// A sequence in a gap of its timeline, changed through its handle: the change counts from the
// next frame, as it would anywhere else in the timeline.
TEST_F(Sequence, ChangesInAGapCountFromTheNextFrame) {
    struct Case {
        const char* name;
        void (*act)(SequenceHandle& seq, int& updates);
        std::vector<std::string> events; // frames counted from the act
        int updates;
    };
    const Case cases[] = {
        {"left alone", [](SequenceHandle&, int&) {}, {"call@18", "done@30"}, 0},
        {"given an update callback", [](SequenceHandle& s, int& n) { s.OnUpdate([&n] { ++n; }); },
         {"call@18", "done@30"}, 30},
        // 1 - (1 - s)^2 reaches 0.8 at s = 0.553: four frames on.
        {"eased", [](SequenceHandle& s, int&) { s.SetEase(Ease::OutQuad); }, {"call@4", "done@30"}, 0},
        {"paused", [](SequenceHandle& s, int&) { s.Pause(); }, {}, 0},
        {"made to loop", [](SequenceHandle& s, int&) { s.SetLoops(2); }, {"call@18", "call@78", "done@90"}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EventLog log;
        int updates = 0;
        t().SetLocalScale({1, 1, 1});
        SequenceHandle seq = Tweens::Sequence()
                                 .Append(DOScale(t(), 2, 0.25f).SetEase(Ease::Linear))
                                 .InsertCallback(0.8f, log.At("call"))
                                 .AppendInterval(0.2f)
                                 .OnComplete(log.At("done"));
        Frames(30); // 0.5 s: the child done at 0.25, the callback waits at 0.8
        log.since = frame();
        k.act(seq, updates);
        Frames(100);
        EXPECT_EQ(log.events, k.events);
        EXPECT_EQ(updates, k.updates);
        seq.Kill();
        Frames(1);
    }
}

// Two sequences alike, one left alone through the long gap of its timeline, the other looked
// at every frame: whatever happens meanwhile (another step length, another time scale, a
// pause, a dead target), they stay at the same time to the bit and end on the same frame, in
// the order they were made. Tweens made before and after them look at both from their
// callbacks, in the frame pass that steps them all.
TEST_F(Sequence, LeftAloneInAGapItKeepsStepWithOneWatched) {
    struct Case {
        const char* name;
        void (*act)(SequenceHandle& alone, SequenceHandle& watched, GameObject* a, GameObject* b);
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"nothing", [](SequenceHandle&, SequenceHandle&, GameObject*, GameObject*) {}, {"a@120", "b@120"}},
        // Frames of 1/40 s from the act on: (2 - 40/60) * 40 = 53.3 more.
        {"a longer step", [](SequenceHandle&, SequenceHandle&, GameObject*, GameObject*) {}, {"a@94", "b@94"}},
        {"a slower clock",
         [](SequenceHandle&, SequenceHandle&, GameObject*, GameObject*) { Tweens::SetTimeScale(0.5f); },
         {"a@200", "b@200"}},
        {"a pause of both",
         [](SequenceHandle& a, SequenceHandle& b, GameObject*, GameObject*) { a.Pause(), b.Pause(); }, {}},
        {"their targets gone",
         [](SequenceHandle&, SequenceHandle&, GameObject* a, GameObject* b) {
             GameObject::Destroy(a);
             GameObject::Destroy(b);
         },
         {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EventLog log;
        GameObject* ta = GameObject::Create("a");
        GameObject* tb = GameObject::Create("b");
        auto make = [&](GameObject* target, const char* what) {
            // Its child on another object: the target's end reaches the sequence alone.
            return Tweens::Sequence()
                .Append(DOScale(u(), 2, 0.25f).SetEase(Ease::Linear))
                .InsertCallback(0.1f, [] {})
                .AppendInterval(1.75f)
                .SetTarget(target)
                .OnComplete(log.At(what));
        };
        float before[2] = {-1, -1}, after[2] = {-1, -1};
        SequenceHandle alone, watched;
        auto look = [&](float* seen) {
            return [&, seen] { seen[0] = alone.Elapsed(), seen[1] = watched.Elapsed(); };
        };
        DOScale(t(), 2, 1).OnComplete(look(before));
        alone = make(ta, "a");
        watched = make(tb, "b");
        DOScale(t(), 2, 1).OnComplete(look(after));
        const bool longer = std::string(k.name) == "a longer step";
        for (int f = 1; f <= 240; ++f) {
            if (f == 41) k.act(alone, watched, ta, tb);
            engine.Step(longer && f > 40 ? 1.0f / 40 : kFrame);
            const float w = watched.Elapsed();
            const bool active = watched.IsActive();
            // Looked at now and then only (a look wakes it); it sleeps again after.
            if (f % 37 == 0 || f == 43 || f == 119 || f == 121) {
                EXPECT_EQ(alone.Elapsed(), w) << "frame " << f;
                EXPECT_EQ(alone.IsActive(), active) << "frame " << f;
            }
        }
        EXPECT_EQ(log.events, k.events);
        EXPECT_EQ(before[0], before[1]);
        EXPECT_EQ(after[0], after[1]);
        Tweens::SetTimeScale(1);
        Tweens::KillAll();
        Frames(1);
    }
}

// A sequence changed by its own callback while it walks its timeline: the change counts from
// the next frame on.
TEST_F(Sequence, ChangesFromItsOwnCallbackCountFromTheNextFrame) {
    struct Case {
        const char* name;
        void (*act)(SequenceHandle& seq);
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"left alone", [](SequenceHandle&) {}, {"call@30", "late@45", "done@60"}},
        {"given a delay", [](SequenceHandle& s) { s.SetDelay(0.5f); }, {"call@30", "late@75", "done@90"}},
        {"made to loop", [](SequenceHandle& s) { s.SetLoops(2); },
         {"call@30", "late@45", "call@90", "late@105", "done@120"}},
        {"paused", [](SequenceHandle& s) { s.Pause(); }, {"call@30"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EventLog log;
        auto call = log.At("call");
        SequenceHandle seq;
        seq = Tweens::Sequence()
                  .Append(DOScale(t(), 2, 0.25f).SetEase(Ease::Linear))
                  .InsertCallback(0.5f, [&] { call(), k.act(seq); })
                  .InsertCallback(0.75f, log.At("late"))
                  .AppendInterval(0.25f)
                  .OnComplete(log.At("done"));
        Frames(150);
        EXPECT_EQ(log.events, k.events);
        seq.Kill();
        Frames(1);
    }
}
