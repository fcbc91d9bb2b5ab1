#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Routine;

struct Recorder : engine::Component {
    std::vector<std::string> log;
    void OnEnable() override { log.push_back("enable"); }
    void OnDisable() override { log.push_back("disable"); }
    void Awake() override { log.push_back("awake"); }
    void Start() override { log.push_back("start"); }

    Routine Steps() {
        log.push_back("step0");
        co_await engine::NextFrame{};
        log.push_back("step1");
        co_await engine::WaitSeconds(0);
        log.push_back("step2");
        co_await engine::WaitSeconds(0.05f);
        log.push_back("step3");
    }
    Routine Inner() {
        log.push_back("inner0");
        co_await engine::NextFrame{};
        log.push_back("inner1");
    }
    Routine Outer() {
        log.push_back("outer0");
        co_await Inner();
        log.push_back("outer1");
    }
    Routine EndsOfFrames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await engine::EndOfFrame{};
            log.push_back("eof" + std::to_string(engine::Time::frameCount));
        }
    }
    Routine NextThenEndOfFrame() {
        co_await engine::NextFrame{};
        co_await engine::EndOfFrame{};
        log.push_back("late" + std::to_string(engine::Time::frameCount));
    }
    // Logs the tag with the frame it woke in.
    Routine After(std::string tag, float seconds, bool realtime, std::shared_ptr<int> token = nullptr) {
        if (realtime) co_await engine::WaitRealtime(seconds);
        else co_await engine::WaitSeconds(seconds);
        log.push_back(tag + std::to_string(engine::Time::frameCount));
    }
    Routine EveryFrame(std::string tag, int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await engine::NextFrame{};
            log.push_back(tag + std::to_string(engine::Time::frameCount));
        }
    }
    // Wakes once and starts `count` routines from inside the frame pass.
    Routine Spawner(int count) {
        co_await engine::NextFrame{};
        log.push_back("spawn" + std::to_string(engine::Time::frameCount));
        for (int i = 0; i < count; ++i) StartRoutine(EveryFrame("s" + std::to_string(i) + "@", 1));
    }
    engine::RoutineHandle victim;
    Routine StopAfter(float seconds) {
        co_await engine::WaitSeconds(seconds);
        log.push_back("stop");
        StopRoutine(victim);
    }
    // Stops itself (its handle in `victim`) in its second step; the rest must never run.
    Routine StopsItself() {
        co_await engine::NextFrame{};
        log.push_back("self" + std::to_string(engine::Time::frameCount));
        StopRoutine(victim);
        co_await engine::NextFrame{};
        log.push_back("after stop");
    }
    Routine EndsAtOnce() {
        log.push_back("once");
        co_return;
    }
    Routine CountTo(std::shared_ptr<int> n, int last) {
        const auto reached = [n, last] { return ++*n >= last; };
        co_await engine::WaitUntil(reached);
    }
    // A condition, then plain frames: only the condition's wait may look at it.
    Routine UntilThenFrames(std::shared_ptr<int> n) {
        const auto reached = [n] { return ++*n >= 2; };
        co_await engine::WaitUntil(reached);
        log.push_back("until" + std::to_string(engine::Time::frameCount));
        const auto held = [n] { return ++*n < 4; };
        co_await engine::WaitWhile(held);
        log.push_back("while" + std::to_string(engine::Time::frameCount));
        co_await engine::NextFrame{};
        co_await engine::WaitSeconds(0);
        log.push_back("done" + std::to_string(engine::Time::frameCount));
    }
    // Logs each look at its condition, which holds at the `last`-th look, and its waking.
    Routine LooksUntil(std::string tag, int last) {
        int looks = 0;
        const auto look = [this, &tag, &looks, last] {
            log.push_back(tag + std::to_string(engine::Time::frameCount));
            return ++looks >= last;
        };
        co_await engine::WaitUntil(look);
        log.push_back(tag + "woke" + std::to_string(engine::Time::frameCount));
    }
    // Logs its entry and its frame's end (run or destroyed), then nests one level deeper.
    struct Leave {
        std::vector<std::string>* log;
        std::string tag;
        ~Leave() { log->push_back("~" + tag); }
    };
    Routine Nest(int depth, int last, std::shared_ptr<int> token) {
        const Leave leave{&log, std::to_string(depth)};
        log.push_back("in" + std::to_string(depth));
        if (depth < last) co_await Nest(depth + 1, last, token);
        else co_await engine::NextFrame{};
    }
    Routine AwaitHandle(engine::RoutineHandle other) {
        co_await other;
        log.push_back("after" + std::to_string(engine::Time::frameCount));
    }
    // The component is gone at the end of the frame: this logs into `out`.
    static Routine DestroyOwnObject(Component* self, std::shared_ptr<std::vector<std::string>> out) {
        co_await engine::NextFrame{};
        out->push_back("destroying");
        GameObject::Destroy(&self->gameObject());
        out->push_back(self->IsDestroyed() ? "destroyed" : "alive");
        co_await engine::NextFrame{};
        out->push_back("never");
    }
};

// A routine written as a class: logs each step with its frame and its end, and is over after
// `steps` steps; it may stop a handle or throw in its step.
struct LoggingTask : engine::RoutineTask {
    std::vector<std::string>* log;
    std::string tag;
    int steps;
    engine::Component* stopper = nullptr;
    engine::RoutineHandle* stop = nullptr;
    bool throws = false;
    LoggingTask(std::vector<std::string>* l, std::string t, int n) : log(l), tag(std::move(t)), steps(n) {}
    ~LoggingTask() override { log->push_back("~" + tag); }
    bool Step() override {
        log->push_back(tag + std::to_string(engine::Time::frameCount));
        if (throws) throw std::runtime_error("bad step");
        if (stop) stopper->StopRoutine(*stop);
        return --steps == 0;
    }
};

// Starts a task from its Update when asked: before that frame's routine pass.
struct UpdateStarter : engine::Component {
    std::vector<std::string>* log = nullptr;
    bool start = false;
    void Update() override {
        if (!start) return;
        start = false;
        StartRoutine(std::make_unique<LoggingTask>(log, "u", 2));
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    Recorder* rec = GameObject::Create("obj")->AddComponent<Recorder>();
    int Count(const std::string& s) { return static_cast<int>(std::count(rec->log.begin(), rec->log.end(), s)); }
    // Names what is logged k frames after the one `Settle` stepped: at("a", 1) is "a" in the next.
    struct FrameLabels {
        int64_t f;
        std::string operator()(const std::string& what, int64_t k) const { return what + std::to_string(f + k); }
    };
    // Steps a frame and clears the log, for a test that counts frames from here.
    FrameLabels Settle() {
        engine.Step();
        rec->log.clear();
        return {engine::Time::frameCount};
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndZeroWaitResumesNextFrame) {
    rec->log.clear();
    auto h = rec->StartRoutine(rec->Steps());
    EXPECT_EQ(rec->log, (std::vector<std::string>{"step0"}));
    engine.Step(1.0f / 60);
    EXPECT_EQ(rec->log.back(), "step1");
    engine.Step(1.0f / 60);
    EXPECT_EQ(rec->log.back(), "step2");
    engine.Step(1.0f / 60);
    EXPECT_EQ(rec->log.back(), "step2"); // 0.0167 s of 0.05 s
    engine.StepFrames(3);
    EXPECT_EQ(rec->log.back(), "step3");
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndThenTheOuterGoesOnInTheSameFrame) {
    engine.Step();
    rec->log.clear();
    rec->StartRoutine(rec->Outer());
    EXPECT_EQ(rec->log, (std::vector<std::string>{"outer0", "inner0"}));
    engine.Step();
    EXPECT_EQ(rec->log, (std::vector<std::string>{"outer0", "inner0", "inner1", "outer1"}));
}

TEST_F(RoutineTest, StopsOnDeactivationButNotOnDisable) {
    auto h = rec->StartRoutine(rec->Steps());
    rec->SetEnabled(false);
    engine.Step();
    EXPECT_EQ(Count("step1"), 1);
    EXPECT_TRUE(h.running());
    rec->gameObject().SetActive(false);
    EXPECT_FALSE(h.running());
    rec->gameObject().SetActive(true);
    engine.StepFrames(5);
    EXPECT_EQ(Count("step2"), 0);
}

TEST_F(RoutineTest, LifecycleOrder) {
    engine.Step();
    rec->gameObject().SetActive(false);
    rec->gameObject().SetActive(true);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"awake", "enable", "start", "disable", "enable"}));
}

// An end-of-frame wait begun inside the start, in the frame pass, or in the end-of-frame
// pass itself is resumed after that frame, each once.
TEST_F(RoutineTest, EndOfFrameWaitsFromEveryPass) {
    const auto at = Settle();
    rec->StartRoutine(rec->EndsOfFrames(2));
    engine.StepFrames(3);
    EXPECT_EQ(rec->log, (std::vector<std::string>{at("eof", 1), at("eof", 2)}));
    rec->StartRoutine(rec->NextThenEndOfFrame());
    engine.StepFrames(2);
    EXPECT_EQ(rec->log, (std::vector<std::string>{at("eof", 1), at("eof", 2), at("late", 4)}));
}

// GCC 12 destroys a lambda written inside a co_await expression twice; routines name their
// predicates first. This walks the sources so that the pattern does not come back.
TEST(RoutineSourceTest, NoLambdaIsWrittenInsideACoAwaitExpression) {
    const std::regex lambda(R"(\[[^\]\[]*\]\s*(\(|\{|mutable\b))");
    std::vector<std::string> found;
    for (const char* root : {"src", "tests", "bench"}) {
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (size_t at = text.find("co_await"); at != std::string::npos; at = text.find("co_await", at + 1)) {
                const size_t lineStart = text.rfind('\n', at) + 1;
                if (text.find("//", lineStart) < at) continue; // a comment
                const std::string statement = text.substr(at, text.find(';', at) - at);
                if (std::regex_search(statement, lambda))
                    found.push_back(entry.path().string() + ": " + statement.substr(0, 80));
            }
        }
    }
    EXPECT_TRUE(found.empty()) << "name the lambda before awaiting on it:\n" << testing::PrintToString(found);
}

TEST_F(RoutineTest, AWaitedPredicateReleasesItsCapturesOnce) {
    auto counter = std::make_shared<int>(0);
    rec->StartRoutine(rec->CountTo(counter, 3));
    engine.StepFrames(5);
    EXPECT_EQ(*counter, 3);
    EXPECT_EQ(counter.use_count(), 1) << "the routine's frame and its predicate are gone, each once";
}

// Routines asleep until a time are stepped, when due, at their place by start order among the
// others: equal due times, an earlier due time of a routine started later, and the two clocks.
TEST_F(RoutineTest, RoutinesWokenByTimeRunInTheOrderTheyWereStarted) {
    const auto at = Settle();
    rec->StartRoutine(rec->After("a", 0.09f, false));
    rec->StartRoutine(rec->EveryFrame("b", 8));
    rec->StartRoutine(rec->After("c", 0.092f, true));
    rec->StartRoutine(rec->After("e", 0.09f, false));
    engine.StepFrames(2);
    rec->StartRoutine(rec->After("d", 0.055f, false)); // due before "a", in the same frame
    rec->StartRoutine(rec->After("z", 0.01f, false));
    engine.StepFrames(7);
    EXPECT_EQ(rec->log, (std::vector<std::string>{at("b", 1), at("b", 2), at("b", 3), at("z", 3), at("b", 4),
                                                  at("b", 5), at("a", 6), at("b", 6), at("c", 6), at("e", 6),
                                                  at("d", 6), at("b", 7), at("b", 8)}));
}

// Routines started from inside a frame pass (enough to move the list) wait for the next
// frame, and those listed after the starter still step in this one, in order.
TEST_F(RoutineTest, RoutinesStartedDuringAPassStepFromTheNextFrame) {
    const auto at = Settle();
    rec->StartRoutine(rec->EveryFrame("a", 2));
    rec->StartRoutine(rec->Spawner(40));
    rec->StartRoutine(rec->EveryFrame("b", 2));
    engine.Step();
    EXPECT_EQ(rec->log, (std::vector<std::string>{at("a", 1), at("spawn", 1), at("b", 1)}));
    rec->log.clear();
    engine.Step();
    std::vector<std::string> want{at("a", 2), at("b", 2)};
    for (int i = 0; i < 40; ++i) want.push_back(at("s" + std::to_string(i) + "@", 2));
    EXPECT_EQ(rec->log, want);
}

TEST_F(RoutineTest, TimeScaleHoldsScaledWaitsOnly) {
    engine.Step();
    rec->log.clear();
    const int64_t f = engine::Time::frameCount;
    rec->StartRoutine(rec->After("s", 0.05f, false));
    rec->StartRoutine(rec->After("r", 0.05f, true));
    engine::Time::timeScale = 0;
    engine.StepFrames(10);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"r" + std::to_string(f + 3)}));
    engine::Time::timeScale = 1;
    engine.StepFrames(3);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"r" + std::to_string(f + 3), "s" + std::to_string(f + 13)}));
}

TEST_F(RoutineTest, RoutinesStoppedWhileAsleepNeverWake) {
    engine.Step();
    rec->log.clear();
    auto token = std::make_shared<int>(0);
    // Stopped by its handle after it went to sleep.
    engine::RoutineHandle h = rec->StartRoutine(rec->After("x", 0.05f, false, token));
    engine.Step();
    rec->StopRoutine(h);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(token.use_count(), 1) << "its frame goes when it is stopped, not when it would have woken";
    // Stopped in the frame it is due, by a routine that woke before it.
    rec->StartRoutine(rec->StopAfter(0.05f));
    rec->victim = rec->StartRoutine(rec->After("v", 0.05f, false));
    // Many long sleepers whose object goes.
    GameObject* other = GameObject::Create("other");
    auto* many = other->AddComponent<Recorder>();
    for (int i = 0; i < 40; ++i) many->StartRoutine(many->After("m", 100 + i, i % 2 == 0, token));
    engine.Step();
    GameObject::Destroy(other);
    EXPECT_EQ(token.use_count(), 1);
    engine.StepFrames(10);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"stop"}));
    // The queues still work after all that.
    rec->StartRoutine(rec->After("y", 0.02f, false));
    engine.StepFrames(3);
    ASSERT_EQ(rec->log.size(), 2u);
    EXPECT_EQ(rec->log[1].substr(0, 1), "y");
}

// A condition is looked at only while it is the wait: never before, never once it has held.
TEST_F(RoutineTest, ConditionWaitsLookAtTheirConditionOnlyWhileWaiting) {
    engine.Step();
    rec->log.clear();
    const int64_t f = engine::Time::frameCount;
    auto n = std::make_shared<int>(0);
    rec->StartRoutine(rec->UntilThenFrames(n));
    EXPECT_EQ(*n, 0) << "a condition is first looked at in the next frame";
    engine.StepFrames(8);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"until" + std::to_string(f + 2), "while" + std::to_string(f + 4),
                                                  "done" + std::to_string(f + 6)}));
    EXPECT_EQ(*n, 4);
    EXPECT_EQ(n.use_count(), 1);
}

// A condition is looked at once a frame, in its routine's place among the frame's routines,
// and the routine goes on right there in the frame it holds: a wait may do a frame's work.
TEST_F(RoutineTest, AConditionIsLookedAtInItsRoutinesPlaceOnceAFrame) {
    const auto at = Settle();
    rec->StartRoutine(rec->EveryFrame("a", 3));
    rec->StartRoutine(rec->LooksUntil("c", 2));
    rec->StartRoutine(rec->EveryFrame("b", 3));
    engine.StepFrames(3);
    EXPECT_EQ(rec->log, (std::vector<std::string>{at("a", 1), at("c", 1), at("b", 1), at("a", 2), at("c", 2),
                                                  at("cwoke", 2), at("b", 2), at("a", 3), at("b", 3)}));
}

// Nesting deeper than a routine keeps in place: each level goes on after the one it awaits,
// in the same frame; stopped halfway, every frame is released, innermost first.
TEST_F(RoutineTest, DeeplyNestedRoutinesEndAndStopInnermostFirst) {
    auto token = std::make_shared<int>(0);
    engine.Step();
    rec->log.clear();
    rec->StartRoutine(rec->Nest(1, 6, token));
    EXPECT_EQ(rec->log, (std::vector<std::string>{"in1", "in2", "in3", "in4", "in5", "in6"}));
    engine.Step();
    EXPECT_EQ(std::vector<std::string>(rec->log.begin() + 6, rec->log.end()),
              (std::vector<std::string>{"~6", "~5", "~4", "~3", "~2", "~1"}));
    EXPECT_EQ(token.use_count(), 1);

    rec->log.clear();
    engine::RoutineHandle h = rec->StartRoutine(rec->Nest(1, 5, token));
    rec->StopRoutine(h);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(std::vector<std::string>(rec->log.begin() + 5, rec->log.end()),
              (std::vector<std::string>{"~5", "~4", "~3", "~2", "~1"}));
    EXPECT_EQ(token.use_count(), 1);
}

// A routine awaiting another's handle goes on once that one ends (in the same pass when it is
// stepped after it), is stopped or loses its object; the awaited one's frames are not kept.
TEST_F(RoutineTest, AwaitingAHandleEndsWithTheAwaitedRoutine) {
    engine.Step();
    const int64_t f = engine::Time::frameCount;
    auto token = std::make_shared<int>(0);
    GameObject* other = GameObject::Create("other");
    auto* far = other->AddComponent<Recorder>();
    engine::RoutineHandle ends = far->StartRoutine(far->After("e", 0.03f, false, token));
    engine::RoutineHandle stopped = far->StartRoutine(far->After("s", 10, false, token));
    engine::RoutineHandle lost = far->StartRoutine(far->After("l", 10, false, token));
    rec->log.clear();
    rec->StartRoutine(rec->AwaitHandle(ends));
    rec->StartRoutine(rec->AwaitHandle(stopped));
    engine.StepFrames(2); // "e" wakes in frame f + 2
    far->StopRoutine(stopped);
    engine.Step();
    EXPECT_EQ(rec->log, (std::vector<std::string>{"after" + std::to_string(f + 2), "after" + std::to_string(f + 3)}));
    rec->StartRoutine(rec->AwaitHandle(lost));
    GameObject::Destroy(other);
    engine.StepFrames(2);
    EXPECT_EQ(rec->log.back(), "after" + std::to_string(f + 4));
    EXPECT_EQ(token.use_count(), 1);
    const engine::RoutineHandle copy = lost;
    EXPECT_FALSE(copy.running());
}

// A routine that destroys its own object stops where it is: the rest of that step runs, nothing
// after its next wait, and its frame goes.
TEST_F(RoutineTest, ARoutineDestroyingItsObjectStops) {
    auto out = std::make_shared<std::vector<std::string>>();
    engine::RoutineHandle h = rec->StartRoutine(Recorder::DestroyOwnObject(rec, out));
    engine.StepFrames(3);
    EXPECT_EQ(*out, (std::vector<std::string>{"destroying", "destroyed"}));
    EXPECT_FALSE(h.running());
    EXPECT_EQ(out.use_count(), 1);
}

// Routines that end inside their start, or stop themselves while they step, are left alone by
// every later pass while the ones beside them go on.
TEST_F(RoutineTest, RoutinesEndedInsideTheirOwnStepAreNeverSteppedAgain) {
    engine.Step();
    rec->log.clear();
    rec->StartRoutine(rec->EveryFrame("a", 4));
    const engine::RoutineHandle once = rec->StartRoutine(rec->EndsAtOnce());
    EXPECT_FALSE(once.running());
    rec->victim = rec->StartRoutine(rec->StopsItself());
    rec->StartRoutine(rec->EveryFrame("b", 4));
    const int64_t first = engine::Time::frameCount + 1;
    engine.StepFrames(6);
    EXPECT_FALSE(rec->victim.running());
    std::vector<std::string> want{"once"};
    for (int64_t f = first; f < first + 4; ++f) {
        want.push_back("a" + std::to_string(f));
        if (f == first) want.push_back("self" + std::to_string(f));
        want.push_back("b" + std::to_string(f));
    }
    EXPECT_EQ(rec->log, want);
}

// A task's first step runs inside its start; then it steps once a frame in its place among the
// coroutines, and it is destroyed in the step it says it is over.
TEST_F(RoutineTest, ATaskStepsOnceAFrameInItsPlaceFromInsideItsStart) {
    const auto at = Settle();
    rec->StartRoutine(rec->EveryFrame("a", 3));
    const engine::RoutineHandle t = rec->StartRoutine(std::make_unique<LoggingTask>(&rec->log, "t", 3));
    EXPECT_EQ(rec->log, (std::vector<std::string>{at("t", 0)}));
    EXPECT_TRUE(t.running());
    rec->StartRoutine(rec->EveryFrame("b", 3));
    engine.StepFrames(3);
    EXPECT_FALSE(t.running());
    EXPECT_EQ(rec->log, (std::vector<std::string>{at("t", 0), at("a", 1), at("t", 1), at("b", 1), at("a", 2),
                                                  at("t", 2), "~t", at("b", 2), at("a", 3), at("b", 3)}));
}

// A task started in an Update has had its step for that frame: the frame's pass leaves it.
TEST_F(RoutineTest, ATaskStartedInAnUpdateStepsOnceInThatFrame) {
    auto* starter = rec->gameObject().AddComponent<UpdateStarter>();
    starter->log = &rec->log;
    engine.Step();
    rec->log.clear();
    starter->start = true;
    engine.StepFrames(3);
    const int64_t f = engine::Time::frameCount - 2;
    EXPECT_EQ(rec->log, (std::vector<std::string>{"u" + std::to_string(f), "u" + std::to_string(f + 1), "~u"}));
}

// Stopped inside its own step, a task finishes that step and goes; its object switched off, it
// goes at once; refused on an inactive object, it is dropped unstepped. Each goes once.
TEST_F(RoutineTest, ATaskStopsLikeARoutineAndIsDestroyedOnce) {
    const auto at = Settle();
    auto self = std::make_unique<LoggingTask>(&rec->log, "s", 10);
    self->stopper = rec;
    self->stop = &rec->victim; // empty in its first step
    rec->victim = rec->StartRoutine(std::move(self));
    const engine::RoutineHandle other = rec->StartRoutine(std::make_unique<LoggingTask>(&rec->log, "o", 10));
    engine.StepFrames(2);
    EXPECT_FALSE(rec->victim.running());
    EXPECT_TRUE(other.running());
    rec->gameObject().SetActive(false);
    EXPECT_FALSE(other.running());
    engine.StepFrames(2);
    EXPECT_EQ(rec->log,
              (std::vector<std::string>{at("s", 0), at("o", 0), at("s", 1), "~s", at("o", 1), at("o", 2), "disable", "~o"}));
    rec->log.clear();
    engine::LogCapture log;
    const engine::RoutineHandle refused = rec->StartRoutine(std::make_unique<LoggingTask>(&rec->log, "r", 1));
    EXPECT_FALSE(refused.running());
    EXPECT_EQ(rec->log, (std::vector<std::string>{"~r"}));
    EXPECT_TRUE(log.Contains("couldn't be started"));
}

// A task's own first step runs once, inside its start; every later one is a plain step.
TEST_F(RoutineTest, ATaskSetsItselfUpInItsFirstStepOnly) {
    struct SetUp : engine::RoutineTask {
        std::vector<std::string>* log;
        explicit SetUp(std::vector<std::string>* l) : log(l) {}
        bool First() override {
            log->push_back("first");
            return false;
        }
        bool Step() override {
            log->push_back("step");
            return log->size() == 3;
        }
    };
    engine.Step();
    rec->log.clear();
    const engine::RoutineHandle h = rec->StartRoutine(std::make_unique<SetUp>(&rec->log));
    EXPECT_EQ(rec->log, (std::vector<std::string>{"first"}));
    engine.StepFrames(4);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(rec->log, (std::vector<std::string>{"first", "step", "step"}));
}

TEST_F(RoutineTest, ATaskThatThrowsIsLoggedAndEnded) {
    engine.Step();
    rec->log.clear();
    engine::LogCapture log;
    auto bad = std::make_unique<LoggingTask>(&rec->log, "x", 5);
    bad->throws = true;
    const engine::RoutineHandle h = rec->StartRoutine(std::move(bad));
    engine.StepFrames(2);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(rec->log, (std::vector<std::string>{"x" + std::to_string(engine::Time::frameCount - 2), "~x"}));
    EXPECT_TRUE(log.Contains("routine failed: bad step"));
}

} // namespace
