#pragma once
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/anim/Particle.h"
#include "engine/anim/ParticleBurst.h"
#include "engine/anim/ParticleRange.h"
#include "engine/render/Renderable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A small particle emitter on engine time. A cycle lasts `duration`; it emits
// `rateOverTime` particles a second plus its bursts, once or in a loop. Particles move with
// their start speed in a direction within `spread` degrees around `direction`, fall with
// `gravity` (world units per second squared, downwards) and die after their lifetime.
//
// Looks: each particle draws `sprite` at `size` times the sprite's native size, tinted with
// its colour; without a sprite it draws a square `size` world units wide. With the
// texture sheet on, a particle's frame is floor(frameOverTime × sheetFrames), picked once
// per particle, and names the sprite: sheetSprites[frame] when that list is given, else
// `sprite` + "_" + frame ("fx_star_3").
//
// Randomness comes from the system's own source: seeded with randomSeed at every Play, or,
// while randomSeed is 0, with a number from a sequence of the particle systems' own, so an
// effect never moves the game's random numbers.
//
// The emission runs every frame. The ageing and the deaths wait until something asks for the
// particles (their count, isPlaying, IsAlive, Draw, particle()) or an emission could reach
// maxParticles, and the motion (position, fall, rotation) waits until something reads a
// particle (Draw, particle()): then the frames missed are taken one by one, with the same
// float operations and step lengths as frame by frame, so what is read is bit for bit the
// same; a particle that dies unread is never moved, and one cleared unasked never aged.
//
// A system whose frames can emit nothing more without a call (stopped, or past the last burst
// of a cycle that does not loop and has no rate) leaves the update pass (it dozes, see Scene):
// its frames only run its clock and age its particles, so it counts them from the scene and
// takes them, one Simulate each, when asked or when the frame time changes. It comes back to
// the pass when it plays or is cleared. Its useUnscaledTime is read when it dozes off and when
// the frame time changes; its other settings when it takes its frames.
class ParticleSystem : public Renderable {
public:
    enum class Shape { Point, Circle, Box };
    enum class Space { World, Local };

    // Main.
    float duration = 1;
    bool loop = false;
    ParticleRange startDelay = 0;
    ParticleRange startLifetime = 1;
    ParticleRange startSpeed = 1;
    ParticleRange startSize = 1;
    ParticleRange startRotation = 0;
    ParticleRange angularVelocity = 0;
    Color startColor;
    float gravity = 0;
    int maxParticles = 1000;
    bool playOnAwake = false; // plays each time the object is enabled
    bool useUnscaledTime = false;
    Space space = Space::World;
    uint64_t randomSeed = 0;

    // Emission.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;

    // Shape and direction.
    Shape shape = Shape::Point;
    float shapeRadius = 0.5f;  // Circle: particles start anywhere inside it
    Vec3 shapeBox{1, 1, 0};    // Box: the box's full size
    float direction = 90;      // degrees, 90 is up
    float spread = 360;        // degrees around `direction`

    // Over the lifetime: colour and size go from the start values to these multiples.
    bool colorOverLifetime = false;
    Color endColor{1, 1, 1, 0};
    float endSizeScale = 1;

    // Looks.
    std::string sprite;
    bool textureSheet = false;
    int sheetFrames = 1;
    ParticleRange frameOverTime = 0; // 0..1 over the sheet
    std::vector<std::string> sheetSprites;

    // Starts a cycle from its beginning; while already playing, nothing changes.
    void Play();
    // Ends the emission; the live particles play out unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    // Runs the simulation by hand (Update does it every frame with the engine's time).
    void Simulate(float seconds);

    // Playing from Play until Stop, or for a system that does not loop, until its cycle
    // ended and its last particle died.
    bool isPlaying() const {
        Settle();
        return playing_;
    }
    bool isEmitting() const {
        Refresh();
        return playing_ && emitting_;
    }
    bool IsAlive() const {
        Settle();
        return playing_ || count_ > 0;
    }
    int particleCount() const {
        Settle();
        return static_cast<int>(count_);
    }
    float time() const { // seconds into the cycle
        Refresh();
        return static_cast<float>(time_);
    }
    // One live particle, 0 <= index < particleCount(), oldest first.
    Particle particle(int index) const;

    // The sprite a frame draws (see above).
    std::string FrameSprite(int frame) const;
    // The frame a texture-sheet value 0..1 selects.
    int FrameOf(float value) const;

    void Draw(DrawContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // `origin` is where the system stands, `sheetFrame` the frame every particle of the call
    // shows, or -1 when each picks its own.
    // `shortest` and `longest` take in the lifetime of the particle made.
    void EmitOne(Vec3 origin, int sheetFrame, float& shortest, float& longest);
    void RunEmission(double from, double to, bool includeFrom);

    // The live particles as a structure of arrays in one buffer: field f of particle i at
    // soa_[f * capacity_ + i].
    enum Field { Lifetime, PosX, PosY, PosZ, VelX, VelY, VelZ, Rotation, Spin, kFields };
    float* field(Field f) { return soa_.data() + f * capacity_; }
    const float* field(Field f) const { return soa_.data() + f * capacity_; }
    void Reserve(size_t total); // room for `total` particles
    // Newborns keep their heading and speed in the velocity fields, from aimed_ on: their
    // velocity is worked out (the same float operations) only when something reads them.
    void Aim() const;
    void MoveSlot(size_t from, size_t to);
    // Ages the particles through the frames not aged yet, in order, dropping the dead as each
    // frame did. Asking is reading: the system itself is never const, only its readers are.
    void Refresh() const {
        if (dozing_) const_cast<ParticleSystem*>(this)->TakeMissed();
    }
    void Settle() const {
        Refresh();
        if (unagedCount_ > 0) const_cast<ParticleSystem*>(this)->Age();
    }
    void Age();
    // Takes the frames the update pass went by while dozing.
    void TakeMissed();
    // Runs only the clock of those frames.
    void TakeMissedClock();
    // The emission windows and cycle ends of `left` seconds of a playing, emitting system.
    void RunCycle(double left);
    // Nothing more of this cycle can be due: it does not loop, has no rate and no burst ahead.
    bool PastLastBurst() const;
    void Doze(float seconds);
    void Rouse();
    // Drops the particles whose age reached their lifetime, the rest in order; renumbers the
    // owed frames and the frames after agingAt_ still to age.
    void Compact();
    void CatchUp() const; // moves every particle through the frames it is owed, oldest first
    float AgeOf(size_t index) const;

    // The particles born between the same two frames, [previous end, end): they start at 0
    // and age by the same steps, so they share one age; `firstDeath` and `lastDeath` are their
    // shortest and longest lifetimes, so a frame looks at each particle only when some of its
    // cohort die and others live on.
    struct Cohort {
        uint32_t end;
        float age;
        float firstDeath;
        float lastDeath;
    };

    // One frame of motion not yet applied: it is owed to the particles [0, count), which
    // were alive at that frame (the oldest come first, so they are always a prefix). Past
    // kMostOwed frames the motion is caught up, so an unread system needs no more room.
    struct Step {
        float seconds;
        float fall;
        uint32_t count;
    };
    static constexpr size_t kMostOwed = 64;

    // One frame not aged yet: its length, its fall, and how many cohorts lived at it (the
    // particles born after it are in the later ones). Past kMostOwed frames the ageing runs.
    struct Unaged {
        float seconds;
        float fall;
        uint32_t cohorts;
    };
    Unaged unaged_[kMostOwed];
    size_t unagedCount_ = 0;
    size_t agingAt_ = 0; // the frame Age is at

    mutable std::vector<float> soa_; // the motion fields are brought up to date by reading
    mutable Step owed_[kMostOwed];
    mutable size_t owedCount_ = 0;
    size_t capacity_ = 0;
    size_t count_ = 0;
    mutable size_t aimed_ = 0; // the particles before it have their velocity
    std::vector<Cohort> cohorts_;
    bool cohortOpen_ = false; // the last cohort was born after the last frame's ageing
    struct Looks {
        float size;
        Color color;
        int frame;
    };
    std::vector<Looks> looks_;
    RandomSource random_;
    bool playing_ = false;
    bool emitting_ = false;
    bool freshCycle_ = false; // the next emission window starts a cycle (bursts at 0 included)
    double time_ = 0;
    double delayLeft_ = 0;
    double emitCarry_ = 0;
    bool dozing_ = false;
    uint64_t dozedTo_ = 0;   // the scene's update passes it has taken while dozing
    float dozeSeconds_ = 0;  // the length of a frame it misses
};

} // namespace engine
