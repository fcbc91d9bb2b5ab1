#include "engine/anim/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// Seeds for systems without a seed of their own; kept apart from the game's random source.
RandomSource& SeedSequence() {
    static RandomSource source(0x5eed5eedULL);
    return source;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// One frame of motion for n particles.
void Move(float* __restrict px, float* __restrict py, float* __restrict pz, const float* __restrict vx,
          float* __restrict vy, const float* __restrict vz, float* __restrict rotation,
          const float* __restrict spin, float seconds, float fall, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        vy[i] -= fall;
        px[i] += vx[i] * seconds;
        py[i] += vy[i] * seconds;
        pz[i] += vz[i] * seconds;
        rotation[i] += spin[i] * seconds;
    }
}

} // namespace

void ParticleSystem::Play() {
    Refresh();
    if (playing_ && emitting_) return;
    if (dozing_) Rouse();
    random_.Seed(randomSeed != 0 ? randomSeed : SeedSequence().NextU32() + 1ULL);
    playing_ = true;
    emitting_ = true;
    freshCycle_ = true;
    time_ = 0;
    emitCarry_ = 0;
    delayLeft_ = std::max(0.0f, startDelay.Pick(random_));
}

void ParticleSystem::Stop(bool clear) {
    // The clock stops where the frames so far took it; of particles cleared nothing shows.
    if (dozing_) {
        if (clear)
            TakeMissedClock();
        else
            TakeMissed();
    }
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    if (dozing_) Rouse();
    count_ = 0;
    aimed_ = 0;
    owedCount_ = 0;
    unagedCount_ = 0;
    cohorts_.clear();
    looks_.clear();
}

void ParticleSystem::Reserve(size_t total) {
    if (total <= capacity_) return;
    size_t grown = std::max<size_t>(16, 2 * capacity_);
    while (grown < total) grown *= 2;
    std::vector<float> next(kFields * grown);
    for (int f = 0; f < kFields; ++f) std::copy_n(field(static_cast<Field>(f)), count_, next.data() + f * grown);
    soa_.swap(next);
    capacity_ = grown;
}

void ParticleSystem::Aim() const {
    float* vx = soa_.data() + VelX * capacity_;
    float* vy = soa_.data() + VelY * capacity_;
    for (size_t i = aimed_; i < count_; ++i) {
        const float heading = vx[i];
        const float speed = vy[i];
        vx[i] = std::cos(heading) * speed;
        vy[i] = std::sin(heading) * speed;
    }
    aimed_ = count_;
}

void ParticleSystem::MoveSlot(size_t from, size_t to) {
    for (int f = 0; f < kFields; ++f) {
        float* a = field(static_cast<Field>(f));
        a[to] = a[from];
    }
    looks_[to] = looks_[from];
}

float ParticleSystem::AgeOf(size_t index) const {
    const auto it = std::upper_bound(cohorts_.begin(), cohorts_.end(), index,
                                     [](size_t i, const Cohort& c) { return i < c.end; });
    return it->age;
}

void ParticleSystem::CatchUp() const {
    if (aimed_ < count_) Aim();
    float* base = soa_.data();
    auto at = [&](Field f) { return base + f * capacity_; };
    for (size_t k = 0; k < owedCount_; ++k)
        Move(at(PosX), at(PosY), at(PosZ), at(VelX), at(VelY), at(VelZ), at(Rotation), at(Spin), owed_[k].seconds,
             owed_[k].fall, owed_[k].count);
    owedCount_ = 0;
}

Particle ParticleSystem::particle(int index) const {
    Settle();
    if (owedCount_ > 0) CatchUp();
    if (aimed_ < count_) Aim();
    const auto i = static_cast<size_t>(index);
    Particle p;
    p.position = {field(PosX)[i], field(PosY)[i], field(PosZ)[i]};
    p.velocity = {field(VelX)[i], field(VelY)[i], field(VelZ)[i]};
    p.age = AgeOf(i);
    p.lifetime = field(Lifetime)[i];
    p.size = looks_[i].size;
    p.rotation = field(Rotation)[i];
    p.angularVelocity = field(Spin)[i];
    p.color = looks_[i].color;
    p.frame = looks_[i].frame;
    return p;
}

void ParticleSystem::Compact() {
    const float* life = field(Lifetime);
    size_t kept = 0;
    size_t from = 0;
    size_t step = 0; // the owed frames' counts rise with the frames: renumbered in one pass
    size_t out = 0;
    size_t aimedKept = 0; // the kept particles that were aimed: still the first ones
    size_t frame = agingAt_ + 1; // the frames still to age count cohorts that rise with them
    for (size_t c = 0; c < cohorts_.size(); ++c) {
        for (; frame < unagedCount_ && unaged_[frame].cohorts == c; ++frame) unaged_[frame].cohorts = static_cast<uint32_t>(out);
        const Cohort cohort = cohorts_[c];
        const size_t to = cohort.end;
        if (!(cohort.age >= cohort.firstDeath)) { // all of it lives on, moved down together
            const size_t shift = from - kept;
            for (; step < owedCount_ && owed_[step].count < to; ++step)
                owed_[step].count -= static_cast<uint32_t>(shift);
            if (shift > 0)
                for (size_t i = from; i < to; ++i) MoveSlot(i, i - shift);
            kept += to - from;
            aimedKept += std::min(to, aimed_) - std::min(from, aimed_);
            cohorts_[out++] = {static_cast<uint32_t>(kept), cohort.age, cohort.firstDeath, cohort.lastDeath};
        } else if (cohort.age >= cohort.lastDeath) { // all of it dies
            for (; step < owedCount_ && owed_[step].count < to; ++step) owed_[step].count = static_cast<uint32_t>(kept);
        } else {
            const size_t before = kept;
            float first = std::numeric_limits<float>::infinity();
            float last = 0;
            for (size_t i = from; i < to; ++i) {
                for (; step < owedCount_ && owed_[step].count == i; ++step)
                    owed_[step].count = static_cast<uint32_t>(kept);
                const float lifetime = life[i];
                if (cohort.age >= lifetime) continue;
                if (kept != i) MoveSlot(i, kept);
                first = std::min(first, lifetime);
                last = std::max(last, lifetime);
                if (i < aimed_) ++aimedKept;
                ++kept;
            }
            if (kept > before) cohorts_[out++] = {static_cast<uint32_t>(kept), cohort.age, first, last};
        }
        from = to;
    }
    if (kept == 0) owedCount_ = 0; // nobody is owed anything any more
    for (; step < owedCount_; ++step) owed_[step].count = static_cast<uint32_t>(kept);
    for (; frame < unagedCount_; ++frame) unaged_[frame].cohorts = static_cast<uint32_t>(out);
    cohorts_.resize(out);
    count_ = kept;
    aimed_ = aimedKept;
    looks_.resize(kept);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    if (dozing_) TakeMissed();
    // The particles not aged yet may be dead: the cap needs them aged when they could reach it.
    // Outside a cycle a newborn would hide when the last of them died (the end of playing).
    if (!emitting_ || count_ + static_cast<size_t>(count) > static_cast<size_t>(std::max(0, maxParticles))) Settle();
    if (!(static_cast<int>(count_) < maxParticles)) return;
    // What the particles of one call share, looked up once: nothing moves the system or
    // changes its settings between them.
    const Vec3 origin = space == Space::World ? transform().position() : Vec3::zero();
    const int sheetFrame = frameOverTime.min == frameOverTime.max ? FrameOf(frameOverTime.min) : -1;
    Reserve(count_ + std::min<size_t>(static_cast<size_t>(count), static_cast<size_t>(maxParticles) - count_));
    const size_t first = count_;
    float shortest = std::numeric_limits<float>::infinity();
    float longest = 0;
    for (int i = 0; i < count && static_cast<int>(count_) < maxParticles; ++i) EmitOne(origin, sheetFrame, shortest, longest);
    if (count_ == first) return;
    if (cohortOpen_ && !cohorts_.empty()) {
        Cohort& last = cohorts_.back();
        last.end = static_cast<uint32_t>(count_);
        last.firstDeath = std::min(last.firstDeath, shortest);
        last.lastDeath = std::max(last.lastDeath, longest);
    } else {
        cohorts_.push_back({static_cast<uint32_t>(count_), 0.0f, shortest, longest});
        cohortOpen_ = true;
    }
}

inline void ParticleSystem::EmitOne(Vec3 origin, int sheetFrame, float& shortest, float& longest) {
    const float lifetime = startLifetime.Pick(random_);
    if (!(lifetime > 0)) return;
    Vec3 offset;
    if (shape == Shape::Circle) {
        const float angle = random_.Range(0.0f, 360.0f) * Deg2Rad;
        const float r = shapeRadius * std::sqrt(random_.Value());
        offset = {std::cos(angle) * r, std::sin(angle) * r, 0};
    } else if (shape == Shape::Box) {
        offset = {random_.Range(-0.5f, 0.5f) * shapeBox.x, random_.Range(-0.5f, 0.5f) * shapeBox.y,
                  shapeBox.z != 0 ? random_.Range(-0.5f, 0.5f) * shapeBox.z : 0.0f};
    }
    const Vec3 position = origin + offset;
    const float heading = (spread > 0 ? direction + random_.Range(-spread * 0.5f, spread * 0.5f) : direction) * Deg2Rad;
    const float speed = startSpeed.Pick(random_);
    const float size = startSize.Pick(random_);
    const float rotation = startRotation.Pick(random_);
    const float spin = angularVelocity.Pick(random_);
    const int frame = !textureSheet ? 0 : sheetFrame >= 0 ? sheetFrame : FrameOf(frameOverTime.Pick(random_));
    const size_t i = count_++;
    float* base = soa_.data() + i;
    base[Lifetime * capacity_] = lifetime;
    base[PosX * capacity_] = position.x;
    base[PosY * capacity_] = position.y;
    base[PosZ * capacity_] = position.z;
    // Heading and speed until Aim turns them into a velocity.
    base[VelX * capacity_] = heading;
    base[VelY * capacity_] = speed;
    base[VelZ * capacity_] = 0;
    base[Rotation * capacity_] = rotation;
    base[Spin * capacity_] = spin;
    looks_.push_back({size, startColor, frame});
    shortest = std::min(shortest, lifetime);
    longest = std::max(longest, lifetime);
}

void ParticleSystem::RunEmission(double from, double to, bool includeFrom) {
    // Without a rate or a carry nothing is due (0 × the span + 0), and the carry stays 0: a
    // system of bursts only skips the sum.
    if (rateOverTime > 0 || emitCarry_ != 0) {
        const double due = static_cast<double>(std::max(0.0f, rateOverTime)) * (to - from) + emitCarry_;
        // A hair of slack so that 30 frames of 1/60 s at 10 a second make 5, not 4.
        const double whole = std::floor(due + 1e-6);
        emitCarry_ = std::max(0.0, due - whole);
        if (whole >= 1) Emit(static_cast<int>(whole));
    }
    for (const auto& b : bursts) {
        const double t = b.time;
        if ((includeFrom ? t >= from : t > from) && t <= to) Emit(b.count);
    }
}

// Each frame ages every particle alive at it and owes them its motion, then its dead drop out
// (the living keep their order).
void ParticleSystem::Age() {
    for (agingAt_ = 0; agingAt_ < unagedCount_; ++agingAt_) {
        const Unaged frame = unaged_[agingAt_];
        if (frame.cohorts == 0) continue; // all had died: the frame found none
        bool dying = false;
        for (size_t c = 0; c < frame.cohorts; ++c) {
            Cohort& cohort = cohorts_[c];
            cohort.age += frame.seconds;
            dying |= cohort.age >= cohort.firstDeath;
        }
        if (owedCount_ == kMostOwed) CatchUp();
        owed_[owedCount_++] = {frame.seconds, frame.fall, cohorts_[frame.cohorts - 1].end};
        if (dying) Compact();
    }
    unagedCount_ = 0;
    agingAt_ = 0;
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::Simulate(float seconds) {
    if (dozing_) TakeMissed();
    if (!(seconds > 0)) return;
    const double dt = seconds;
    // The frame waits to age the particles alive at it (see Age).
    cohortOpen_ = false;
    if (count_ > 0) {
        if (unagedCount_ == kMostOwed) Age();
        unaged_[unagedCount_++] = {seconds, gravity * seconds, static_cast<uint32_t>(cohorts_.size())};
    }

    if (playing_ && emitting_) RunCycle(dt);
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::RunCycle(double left) {
    if (delayLeft_ > 0) {
        const double wait = std::min(left, delayLeft_);
        delayLeft_ -= wait;
        left -= wait;
    }
    if (!(duration > 0)) {
        emitting_ = false; // a cycle of no length emits nothing
        left = 0;
    }
    while (left > 0 && emitting_) {
        const double span = std::min(left, static_cast<double>(duration) - time_);
        RunEmission(time_, time_ + span, freshCycle_);
        freshCycle_ = false;
        time_ += span;
        left -= span;
        if (time_ >= static_cast<double>(duration) - 1e-9) {
            if (loop) {
                time_ = 0;
                freshCycle_ = true;
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
}

int ParticleSystem::FrameOf(float value) const {
    const int n = std::max(1, sheetFrames);
    // A hair of slack: 7/18 × 18 must select frame 7, not 6.
    const int f = static_cast<int>(std::floor(static_cast<double>(value) * n + 1e-4));
    return std::clamp(f, 0, n - 1);
}

std::string ParticleSystem::FrameSprite(int frame) const {
    if (!sheetSprites.empty())
        return sheetSprites[static_cast<size_t>(std::clamp(frame, 0, static_cast<int>(sheetSprites.size()) - 1))];
    if (sprite.empty()) return sprite;
    return sprite + "_" + std::to_string(frame);
}

void ParticleSystem::Draw(DrawContext& context) {
    Settle();
    if (owedCount_ > 0) CatchUp();
    if (aimed_ < count_) Aim();
    for (size_t i = 0; i < count_; ++i) {
        const Particle p = particle(static_cast<int>(i));
        const float t = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1.0f;
        const float size = p.size * Lerp(1.0f, endSizeScale, t);
        const Color color = colorOverLifetime ? Multiply(p.color, Color::Lerp(Color::white(), endColor, t)) : p.color;
        const Vec3 pos = space == Space::World ? p.position : transform().TransformPoint(p.position);
        const std::string name = textureSheet ? FrameSprite(p.frame) : sprite;
        if (name.empty())
            context.DrawRect(pos, {size, size}, p.rotation, color);
        else
            context.DrawSprite(name, pos, {size, size}, p.rotation, color);
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Update() {
    const float seconds = useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    Simulate(seconds);
    // Until a call makes it emit, its frames only age what it has.
    if (!(playing_ && emitting_) || PastLastBurst()) Doze(seconds);
}

bool ParticleSystem::PastLastBurst() const {
    if (loop || freshCycle_ || delayLeft_ > 0 || rateOverTime > 0 || emitCarry_ != 0) return false;
    for (const auto& b : bursts)
        if (b.time > time_) return false;
    return true;
}

void ParticleSystem::Doze(float seconds) {
    dozing_ = true;
    dozeSeconds_ = seconds;
    Scene& scene = gameObject().scene();
    dozedTo_ = scene.updatePasses(); // this one's update is done
    scene.Doze(*this, [](Component& c) {
        auto& self = static_cast<ParticleSystem&>(c);
        self.TakeMissed();
        self.dozeSeconds_ = self.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    });
}

void ParticleSystem::Rouse() {
    dozing_ = false;
    gameObject().scene().Rouse(*this);
}

void ParticleSystem::TakeMissedClock() {
    const uint64_t now = gameObject().scene().UpdatesPast(*this);
    uint64_t frames = now - dozedTo_;
    dozedTo_ = now;
    if (!(dozeSeconds_ > 0) || !(playing_ && emitting_)) return;
    // Its windows emit nothing (see PastLastBurst). Frames well past the end of the cycle end
    // it at its length however their steps add up.
    if (!loop && static_cast<double>(frames) * dozeSeconds_ > static_cast<double>(duration) - time_ + 1e-6) {
        time_ = duration;
        emitting_ = false;
        return;
    }
    for (; frames > 0 && emitting_; --frames) RunCycle(dozeSeconds_);
}

void ParticleSystem::TakeMissed() {
    const uint64_t now = gameObject().scene().UpdatesPast(*this);
    uint64_t frames = now - dozedTo_;
    dozedTo_ = now;
    if (frames == 0 || !(dozeSeconds_ > 0)) return;
    dozing_ = false; // Simulate asks for the frames missed itself
    for (; frames > 0; --frames) {
        Simulate(dozeSeconds_);
        if (!(playing_ && emitting_) && count_ == 0) break; // the frames left find nothing to do
    }
    dozing_ = true;
}

} // namespace engine
