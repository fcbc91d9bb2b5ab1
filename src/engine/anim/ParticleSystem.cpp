#include "engine/anim/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Seeds for systems without a seed of their own; kept apart from the game's random source.
RandomSource& SeedSequence() {
    static RandomSource source(0x5eed5eedULL);
    return source;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
} // namespace

void ParticleSystem::Play() {
    if (playing_ && emitting_) return;
    random_.Seed(randomSeed != 0 ? randomSeed : SeedSequence().NextU32() + 1ULL);
    playing_ = true;
    emitting_ = true;
    freshCycle_ = true;
    time_ = 0;
    emitCarry_ = 0;
    delayLeft_ = std::max(0.0f, startDelay.Pick(random_));
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    p.lifetime = startLifetime.Pick(random_);
    if (!(p.lifetime > 0)) return;
    Vec3 offset;
    if (shape == Shape::Circle) {
        const float angle = random_.Range(0.0f, 360.0f) * Deg2Rad;
        const float r = shapeRadius * std::sqrt(random_.Value());
        offset = {std::cos(angle) * r, std::sin(angle) * r, 0};
    } else if (shape == Shape::Box) {
        offset = {random_.Range(-0.5f, 0.5f) * shapeBox.x, random_.Range(-0.5f, 0.5f) * shapeBox.y,
                  shapeBox.z != 0 ? random_.Range(-0.5f, 0.5f) * shapeBox.z : 0.0f};
    }
    p.position = (space == Space::World ? transform().position() : Vec3::zero()) + offset;
    const float heading = (spread > 0 ? direction + random_.Range(-spread * 0.5f, spread * 0.5f) : direction) * Deg2Rad;
    const float speed = startSpeed.Pick(random_);
    p.velocity = {std::cos(heading) * speed, std::sin(heading) * speed, 0};
    p.size = startSize.Pick(random_);
    p.rotation = startRotation.Pick(random_);
    p.angularVelocity = angularVelocity.Pick(random_);
    p.color = startColor;
    p.frame = textureSheet ? FrameOf(frameOverTime.Pick(random_)) : 0;
    particles_.push_back(p);
}

void ParticleSystem::RunEmission(double from, double to, bool includeFrom) {
    const double due = static_cast<double>(std::max(0.0f, rateOverTime)) * (to - from) + emitCarry_;
    // A hair of slack so that 30 frames of 1/60 s at 10 a second make 5, not 4.
    const double whole = std::floor(due + 1e-6);
    emitCarry_ = std::max(0.0, due - whole);
    Emit(static_cast<int>(whole));
    for (const auto& b : bursts) {
        const double t = b.time;
        if ((includeFrom ? t >= from : t > from) && t <= to) Emit(b.count);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0)) return;
    const double dt = seconds;
    // One pass: each particle ages, the dead drop out (the living keep their order), the
    // living move.
    const float fall = gravity * seconds;
    size_t kept = 0;
    for (size_t i = 0, n = particles_.size(); i < n; ++i) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) continue;
        p.velocity.y -= fall;
        p.position += p.velocity * seconds;
        p.rotation += p.angularVelocity * seconds;
        if (kept != i) particles_[kept] = p;
        ++kept;
    }
    particles_.resize(kept);

    if (playing_ && emitting_) {
        double left = dt;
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
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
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
    for (const auto& p : particles_) {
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

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

} // namespace engine
