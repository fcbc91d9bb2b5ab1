#include "engine/anim/ParticleSystem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::GameObject;
using engine::ParticleSystem;

struct Drawn : engine::DrawContext {
    std::vector<std::string> sprites;
    int rects = 0;
    void DrawSprite(const std::string& sprite, engine::Vec3, engine::Vec2, float, engine::Color) override {
        sprites.push_back(sprite);
    }
    void DrawRect(engine::Vec3, engine::Vec2, float, engine::Color) override { ++rects; }
    void DrawLine(engine::Vec3, engine::Vec3, float, engine::Color) override {}
    void DrawText(const std::string&, engine::Vec3, float, engine::Color, engine::Color, bool) override {}
};

// A component that asks a system something in its update, from its place in the pass.
struct Reader : engine::Component {
    std::function<void()> read;
    void Update() override { read(); }
};

class ParticleSystemTest : public ::testing::Test {
protected:
    Engine engine;
    ParticleSystem* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, EmitsRateTimesTime) {
    ps->duration = 5;
    ps->startLifetime = 10;
    ps->rateOverTime = 10;
    ps->Play();
    struct Step {
        int frames;
        int count;
    };
    for (Step s : {Step{30, 5}, Step{30, 10}, Step{60, 20}}) {
        engine.StepFrames(s.frames);
        EXPECT_EQ(ps->particleCount(), s.count);
    }
}

TEST_F(ParticleSystemTest, EveryParticleDiesAfterItsLifetimeAndThenTheSystemStops) {
    ps->duration = 0.5f;
    ps->startLifetime = 1;
    ps->rateOverTime = 20;
    ps->Play();
    engine.StepFrames(30);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "until its last particle died";
    engine.StepFrames(30);
    EXPECT_EQ(ps->particleCount(), 10) << "no more were made after the cycle";
    engine.StepFrames(31); // the last one was made at 0.5 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StopEndsTheEmissionAndClearEndsTheParticles) {
    ps->loop = true;
    ps->startLifetime = 5;
    ps->rateOverTime = 60;
    ps->Play();
    engine.StepFrames(10);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    const int left = ps->particleCount();
    EXPECT_EQ(left, 10);
    engine.StepFrames(10);
    EXPECT_EQ(ps->particleCount(), left);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    engine.StepFrames(5);
    ps->gameObject().SetActive(false); // back to the pool: nothing of this life stays
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, BurstsComeEveryRound) {
    ps->loop = true;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->startLifetime = 5;
    ps->bursts = {{0, 4}, {0.25f, 1}};
    ps->Play();
    engine.Step();
    EXPECT_EQ(ps->particleCount(), 4);
    engine.StepFrames(54); // 0.92 s: two whole rounds
    EXPECT_EQ(ps->particleCount(), 10);
    engine.StepFrames(10); // into the third round
    EXPECT_EQ(ps->particleCount(), 14);
}

// Each call to Emit starts its particles where the system stands at that call, world or
// local; a range of sheet frames is picked per particle, a single value gives every particle
// its frame; and the cap holds in the middle of a call.
TEST_F(ParticleSystemTest, EmittedParticlesStartWhereTheSystemIsAndPickTheirOwnFrames) {
    ps->randomSeed = 5;
    ps->startSpeed = 0;
    ps->rateOverTime = 0;
    ps->startLifetime = 5;
    ps->textureSheet = true;
    ps->sheetFrames = 8;
    ps->frameOverTime = {0, 1};
    ps->maxParticles = 7;
    ps->Play();
    ps->transform().SetPosition({1, 2, 0});
    ps->Emit(2);
    ps->transform().SetPosition({-3, 4, 0});
    ps->Emit(2);
    ps->space = ParticleSystem::Space::Local;
    ps->Emit(2);
    ps->Emit(3); // one more fits under the cap
    const engine::Vec3 at[] = {{1, 2, 0}, {1, 2, 0}, {-3, 4, 0}, {-3, 4, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    ASSERT_EQ(ps->particleCount(), 7);
    std::vector<int> frames;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ps->particle(i).position, at[i]) << i;
        frames.push_back(ps->particle(i).frame);
    }
    EXPECT_GT(std::set<int>(frames.begin(), frames.end()).size(), 1u) << "each particle picks its own frame";

    ps->Clear();
    ps->frameOverTime = 3.0f / 8;
    ps->Emit(4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ps->particle(i).frame, 3);
}

// The particles move exactly as one particle at a time would: the same floats, in order,
// across deaths in the middle of the list and the buffer's growth.
TEST_F(ParticleSystemTest, ParticlesMoveAsOneAtATime) {
    ps->randomSeed = 3;
    ps->duration = 2;
    ps->rateOverTime = 90;
    ps->startLifetime = {0.05f, 0.7f};
    ps->startSpeed = {1, 3};
    ps->angularVelocity = {-90, 90};
    ps->gravity = 2.5f;
    ps->shape = ParticleSystem::Shape::Circle;
    ps->Play();
    const float dt = 1.0f / 60;
    std::vector<engine::Particle> model;
    int most = 0;
    for (int frame = 0; frame < 170; ++frame) {
        std::vector<engine::Particle> next;
        for (engine::Particle p : model) {
            p.age += dt;
            if (p.age >= p.lifetime) continue;
            p.velocity.y -= ps->gravity * dt;
            p.position += p.velocity * dt;
            p.rotation += p.angularVelocity * dt;
            next.push_back(p);
        }
        ps->Simulate(dt);
        ASSERT_GE(ps->particleCount(), static_cast<int>(next.size())) << frame;
        for (size_t i = 0; i < next.size(); ++i) {
            const engine::Particle got = ps->particle(static_cast<int>(i));
            const engine::Particle& want = next[i];
            ASSERT_TRUE(got.age == want.age && got.position.x == want.position.x &&
                        got.position.y == want.position.y && got.position.z == want.position.z &&
                        got.velocity.y == want.velocity.y && got.rotation == want.rotation)
                << "frame " << frame << " particle " << i;
        }
        for (int i = static_cast<int>(next.size()); i < ps->particleCount(); ++i) next.push_back(ps->particle(i));
        model = next;
        most = std::max(most, ps->particleCount());
    }
    EXPECT_GT(most, 32) << "the buffer grew twice";
    EXPECT_EQ(ps->particleCount(), 0) << "all died after the cycle";
}

// A system read only now and then (or drawn) shows the very floats of one read every frame:
// across frames of different lengths, deaths while the motion is owed, newcomers that owe
// less than the old ones, some emitted by hand between frames, a change of gravity, a long
// stretch unread, and a Stop that lets the particles play out.
TEST_F(ParticleSystemTest, ReadingLateShowsWhatReadingEveryFrameShows) {
    ParticleSystem* watched = GameObject::Create("watched")->AddComponent<ParticleSystem>();
    for (ParticleSystem* s : {ps, watched}) {
        s->randomSeed = 11;
        s->loop = true;
        s->rateOverTime = 45;
        s->bursts = {{0, 5}};
        s->startLifetime = {0.1f, 2.5f};
        s->startSpeed = {0.5f, 4};
        s->angularVelocity = {-200, 200};
        s->gravity = 3;
        s->shape = ParticleSystem::Shape::Box;
        s->shapeBox = {1, 2, 0.5f};
        s->Play();
    }
    struct Drawn3 : engine::DrawContext {
        std::vector<engine::Vec3> at;
        std::vector<float> turns;
        void DrawSprite(const std::string&, engine::Vec3, engine::Vec2, float, engine::Color) override {}
        void DrawRect(engine::Vec3 p, engine::Vec2, float r, engine::Color) override {
            at.push_back(p);
            turns.push_back(r);
        }
        void DrawLine(engine::Vec3, engine::Vec3, float, engine::Color) override {}
        void DrawText(const std::string&, engine::Vec3, float, engine::Color, engine::Color, bool) override {}
    };
    const std::vector<int> readAt = {1, 2, 5, 6, 30, 31, 38, 140, 141, 260, 400};
    const float steps[] = {1.0f / 60, 1.0f / 30, 0.007f, 1.0f / 60, 0.05f};
    for (int frame = 1; frame <= 400; ++frame) {
        const float dt = steps[frame % 5];
        if (frame == 100)
            for (ParticleSystem* s : {ps, watched}) s->gravity = -1.5f;
        if (frame == 250)
            for (ParticleSystem* s : {ps, watched}) s->Stop();
        if (frame % 37 == 0 && frame < 250)
            for (ParticleSystem* s : {ps, watched}) s->Emit(3);
        ps->Simulate(dt);
        watched->Simulate(dt);
        std::vector<engine::Particle> every;
        for (int i = 0; i < watched->particleCount(); ++i) every.push_back(watched->particle(i));
        if (std::find(readAt.begin(), readAt.end(), frame) == readAt.end()) continue;
        ASSERT_EQ(ps->particleCount(), static_cast<int>(every.size())) << frame;
        if (frame == 31) { // drawn, not read
            Drawn3 drawn;
            ps->Draw(drawn);
            ASSERT_EQ(drawn.at.size(), every.size());
            for (size_t i = 0; i < every.size(); ++i)
                ASSERT_TRUE(drawn.at[i] == every[i].position && drawn.turns[i] == every[i].rotation)
                    << "frame " << frame << " particle " << i;
            continue;
        }
        for (size_t i = 0; i < every.size(); ++i) {
            const engine::Particle got = ps->particle(static_cast<int>(i));
            ASSERT_TRUE(got.position == every[i].position && got.velocity == every[i].velocity &&
                        got.rotation == every[i].rotation && got.age == every[i].age)
                << "frame " << frame << " particle " << i;
        }
    }
    EXPECT_EQ(ps->particleCount(), 0) << "all died after the stop";
}

// A particle flies at the heading and speed drawn for it at its birth, whenever it is first
// read: after frames where others born with it died, and after newcomers born unread.
TEST_F(ParticleSystemTest, AParticleFliesAtTheHeadingAndSpeedDrawnAtItsBirth) {
    ps->randomSeed = 5;
    ps->rateOverTime = 0;
    ps->duration = 1;
    ps->startLifetime = {0.02f, 0.4f};
    ps->startSpeed = {1, 3};
    ps->direction = 40;
    ps->spread = 120;
    ps->Play();
    engine::RandomSource replica(5);
    struct Born {
        float lifetime, age;
        engine::Vec3 velocity;
    };
    std::vector<Born> model;
    auto emit = [&](int n) {
        ps->Emit(n);
        for (int i = 0; i < n; ++i) {
            const float lifetime = replica.Range(0.02f, 0.4f);
            const float heading = (40 + replica.Range(-60.0f, 60.0f)) * engine::Deg2Rad;
            const float speed = replica.Range(1.0f, 3.0f);
            model.push_back({lifetime, 0, {std::cos(heading) * speed, std::sin(heading) * speed, 0}});
        }
    };
    auto frames = [&](int n) {
        for (int f = 0; f < n; ++f) {
            ps->Simulate(1.0f / 60);
            std::erase_if(model, [](Born& b) { return (b.age += 1.0f / 60) >= b.lifetime; });
        }
    };
    auto check = [&](const char* when) {
        ASSERT_EQ(ps->particleCount(), static_cast<int>(model.size())) << when;
        for (size_t i = 0; i < model.size(); ++i)
            ASSERT_TRUE(ps->particle(static_cast<int>(i)).velocity == model[i].velocity) << when << " particle " << i;
    };
    emit(8);
    frames(9);
    emit(5);
    frames(1);
    ASSERT_GT(model.size(), 5u);
    ASSERT_LT(model.size(), 13u) << "some of the first ones died unread";
    check("first read");
    emit(4);
    frames(3);
    check("second read");
}

// A system asked about only now and then answers as one asked every frame: when its cap is
// full of particles that have died unasked, when its playing ends while nobody asks, when a
// particle is made by hand after that end, and when it plays again.
TEST(ParticleSystemAskingTest, AskingLateAnswersAsAskingEveryFrame) {
    struct Case {
        const char* name;
        int maxParticles;
        bool fills;
    };
    for (const Case& k : {Case{"a small cap", 9, true}, Case{"room to spare", 1000, false}}) {
        SCOPED_TRACE(k.name);
        Engine engine;
        ParticleSystem* late = GameObject::Create("late")->AddComponent<ParticleSystem>();
        ParticleSystem* asked = GameObject::Create("asked")->AddComponent<ParticleSystem>();
        for (ParticleSystem* s : {late, asked}) {
            s->randomSeed = 4;
            s->duration = 1.2f;
            s->rateOverTime = 30;
            s->bursts = {{0, 6}};
            s->maxParticles = k.maxParticles;
            s->startLifetime = {0.05f, 0.6f};
            s->startSpeed = {1, 2};
            s->gravity = 1;
            s->Play();
        }
        struct Event {
            int frame;
            void (*act)(ParticleSystem&);
        };
        const Event events[] = {
            {120, [](ParticleSystem& s) { s.Emit(2); }},
            {230, [](ParticleSystem& s) { s.Play(); }},
            {260, [](ParticleSystem& s) { s.Emit(5); }},
        };
        const std::vector<int> askAt = {3, 40, 71, 121, 200, 231, 262, 330};
        int most = 0;
        for (int frame = 1; frame <= 330; ++frame) {
            for (const Event& e : events)
                if (e.frame == frame)
                    for (ParticleSystem* s : {late, asked}) e.act(*s);
            late->Simulate(1.0f / 60);
            asked->Simulate(1.0f / 60);
            const int count = asked->particleCount();
            const bool playing = asked->isPlaying();
            const bool alive = asked->IsAlive();
            most = std::max(most, count);
            if (frame == 121) {
                ASSERT_FALSE(playing) << "the cycle and its particles ended before the two made by hand";
                ASSERT_EQ(count, 2);
            }
            if (std::find(askAt.begin(), askAt.end(), frame) == askAt.end()) continue;
            ASSERT_EQ(late->isPlaying(), playing) << frame;
            ASSERT_EQ(late->IsAlive(), alive) << frame;
            ASSERT_EQ(late->particleCount(), count) << frame;
            for (int i = 0; i < count; ++i) {
                const engine::Particle got = late->particle(i);
                const engine::Particle want = asked->particle(i);
                ASSERT_TRUE(got.position == want.position && got.velocity == want.velocity && got.age == want.age &&
                            got.lifetime == want.lifetime)
                    << "frame " << frame << " particle " << i;
            }
        }
        EXPECT_EQ(most == k.maxParticles, k.fills);
    }
}

// A system that has stopped emitting leaves the update pass and takes the frames it missed
// when asked. Asked from an update before or after its place in the pass, across frames of
// other lengths, a slower and a stopped clock, particles made by hand and plays again from
// either side of its place, it answers as a system that stays in the pass (one that loops
// emitting nothing, fed the same particles by hand).
TEST(ParticleSystemDozingTest, AStoppedSystemAnswersAsOneUpdatedEveryFrame) {
    Engine engine;
    Reader* early = GameObject::Create("early")->AddComponent<Reader>();
    ParticleSystem* dozer = GameObject::Create("dozer")->AddComponent<ParticleSystem>();
    ParticleSystem* kept = GameObject::Create("kept")->AddComponent<ParticleSystem>();
    Reader* late = GameObject::Create("late")->AddComponent<Reader>();
    for (ParticleSystem* s : {dozer, kept}) {
        s->randomSeed = 9;
        s->duration = 0.1f;
        s->rateOverTime = 0;
        s->startLifetime = {0.2f, 1.6f};
        s->startSpeed = {1, 3};
        s->angularVelocity = {-90, 90};
        s->gravity = 2;
    }
    dozer->bursts = {{0, 12}};
    kept->loop = true;

    int frame = 0;
    int checks = 0;
    auto same = [&](const char* where) {
        ++checks;
        ASSERT_EQ(dozer->particleCount(), kept->particleCount()) << where << " frame " << frame;
        for (int i = 0; i < kept->particleCount(); ++i) {
            const engine::Particle got = dozer->particle(i);
            const engine::Particle want = kept->particle(i);
            ASSERT_TRUE(got.position == want.position && got.velocity == want.velocity && got.age == want.age &&
                        got.rotation == want.rotation)
                << where << " frame " << frame << " particle " << i;
        }
    };
    // A play again: the dozer bursts in its next update, the kept one is fed after it.
    auto replay = [&] {
        dozer->Play();
        kept->Stop();
        kept->Play();
    };
    early->read = [&] {
        if (frame == 70) replay(); // before the dozer's place: it bursts in this pass
        if (frame % 7 == 3) same("early");
    };
    late->read = [&] {
        if (frame == 1 || frame == 70 || frame == 101) kept->Emit(12);
        if (frame == 100) replay(); // after the dozer's place: it bursts in the next pass
        if (frame % 5 == 1) same("late");
    };
    for (ParticleSystem* s : {dozer, kept}) s->Play();
    for (frame = 1; frame <= 220; ++frame) {
        if (frame == 30) engine::Time::timeScale = 0.5f;
        if (frame == 40) engine::Time::timeScale = 0;
        if (frame == 46) engine::Time::timeScale = 1;
        if (frame == 52)
            for (ParticleSystem* s : {dozer, kept}) s->Emit(3);
        engine.Step(frame >= 20 && frame < 26 ? 1.0f / 30 : frame % 11 == 0 ? 0.007f : 1.0f / 60);
        if (frame % 9 == 0) same("between frames");
    }
    engine::Time::timeScale = 1;
    EXPECT_GT(checks, 60);
    EXPECT_EQ(dozer->particleCount(), 0);
    EXPECT_FALSE(dozer->isPlaying());
}

// A cycle past its last burst runs on its clock unasked. Asked from before or after its place
// in the pass, it shows the time and the end of the emission of one asked every frame; a play
// again while it emits changes nothing, and a stop that clears keeps the time it got to.
TEST(ParticleSystemDozingTest, ACyclePastItsLastBurstKeepsItsClock) {
    // Stopped while it emits, and long after its cycle ended.
    for (const int stopAt : {22, 45}) {
        SCOPED_TRACE(stopAt);
        Engine engine;
        Reader* early = GameObject::Create("early")->AddComponent<Reader>();
        ParticleSystem* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        Reader* late = GameObject::Create("late")->AddComponent<Reader>();
        ps->duration = 0.5f;
        ps->rateOverTime = 0;
        ps->bursts = {{0, 5}};
        ps->startLifetime = 2;
        constexpr int kFrames = 50;
        // The clock as the frames take it, frame by frame: times[f] after frame f.
        std::vector<double> times = {0};
        std::vector<bool> emitting = {true};
        for (int f = 1; f <= kFrames; ++f) {
            double t = times.back();
            bool on = emitting.back() && f <= stopAt;
            if (on) {
                t += std::min(static_cast<double>(1.0f / 60), static_cast<double>(ps->duration) - t);
                if (t >= static_cast<double>(ps->duration) - 1e-9) {
                    t = ps->duration;
                    on = false;
                }
            }
            times.push_back(t);
            emitting.push_back(on);
        }
        int frame = 0;
        bool stopped = false;
        auto check = [&](const char* where, int taken) {
            EXPECT_EQ(ps->time(), static_cast<float>(times[taken])) << where << " frame " << frame;
            EXPECT_EQ(ps->isEmitting(), emitting[taken] && !stopped) << where << " frame " << frame;
            EXPECT_EQ(ps->particleCount(), stopped ? 0 : 5) << where << " frame " << frame;
        };
        early->read = [&] {
            if (frame == 8) ps->Play(); // still emitting: nothing restarts
            if (frame > 1 && frame % 3 != 0 && frame < 30) check("early", frame - 1);
        };
        late->read = [&] {
            if (frame == stopAt) {
                ps->Stop(true);
                stopped = true;
            }
            if (frame % 2 == 0 && (frame < 30 || stopped)) check("late", frame);
        };
        ps->Play();
        for (frame = 1; frame <= kFrames; ++frame) {
            engine.Step();
            if (frame % 5 == 0 && (frame < 30 || stopped)) check("between frames", frame);
        }
        EXPECT_EQ(emitting[stopAt], stopAt < 30) << "the stop came while it emitted, or long after";
        EXPECT_EQ(ps->time(), stopAt < 30 ? static_cast<float>(times[stopAt]) : ps->duration);
    }
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto run = [&](uint64_t seed) {
        ps->Stop(true);
        ps->randomSeed = seed;
        ps->startSpeed = {1, 3};
        ps->startSize = {0.5f, 1};
        ps->gravity = 2;
        ps->shape = ParticleSystem::Shape::Circle;
        ps->Play();
        engine.StepFrames(20);
        std::vector<float> xs;
        for (int i = 0; i < ps->particleCount(); ++i) {
            const engine::Particle p = ps->particle(i);
            xs.push_back(p.position.x + 10 * p.position.y + 100 * p.size);
        }
        return xs;
    };
    const auto a = run(7);
    const auto b = run(7);
    const auto c = run(8);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, TextureSheetFramesNameTheSprites) {
    // Eighteen images, three per colour: colour 2 shows images 6, 7 and 8.
    ps->textureSheet = true;
    ps->sheetFrames = 18;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ps->FrameOf(static_cast<float>(6 + i) / 18), 6 + i);
    EXPECT_EQ(ps->FrameOf(1.0f), 17);
    EXPECT_EQ(ps->FrameOf(-1.0f), 0);

    ps->sprite = "fx_piece";
    ps->frameOverTime = 7.0f / 18;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 3}};
    ps->Play();
    engine.Step();
    Drawn drawn;
    ps->Draw(drawn);
    EXPECT_EQ(drawn.sprites, (std::vector<std::string>(3, "fx_piece_7")));

    ps->sheetSprites = std::vector<std::string>(18, "other");
    ps->sheetSprites[7] = "star_yellow";
    EXPECT_EQ(ps->FrameSprite(7), "star_yellow");

    ps->textureSheet = false;
    ps->sprite.clear();
    Drawn plain;
    ps->Draw(plain);
    EXPECT_EQ(plain.rects, 3) << "without a sprite a particle is a square";
}

} // namespace
