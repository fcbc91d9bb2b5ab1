#pragma once
#include "engine/audio/PcmBuffer.h"

#include <cstdint>
#include <vector>

namespace engine {

// The game ships no sound files, so it makes its clips from a few tones.
class AudioSynth {
public:
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    // Attack-decay-sustain-release, in seconds; sustain is a level 0..1 held until the release.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.05f;
        float sustain = 0.7f;
        float release = 0.05f;
    };

    struct Tone {
        Wave wave = Wave::Sine;
        float startHz = 440;
        float endHz = 0; // 0: no sweep; else the pitch glides linearly to this
        float seconds = 0.2f;
        float amplitude = 0.5f; // 0..1 of full scale
        Envelope envelope;
        uint64_t noiseSeed = 1; // noise is seeded so the same clip comes out every run
    };

    // A note of a tune: a frequency (0 for a rest) and its length.
    struct Note {
        float hz;
        float seconds;
    };

    static constexpr int kSampleRate = 44100;

    static PcmBuffer Make(const Tone& tone, int sampleRate = kSampleRate);
    static PcmBuffer Silence(float seconds, int sampleRate = kSampleRate);
    // One buffer after another (they must share rate and channels; the first sets them).
    static PcmBuffer Concat(const std::vector<PcmBuffer>& parts);
    // `b` added onto `a` from `offsetSeconds`, clipped to the sample range; the result is as
    // long as the longer of the two.
    static PcmBuffer Mix(const PcmBuffer& a, const PcmBuffer& b, float offsetSeconds = 0);
    // A tune: every note played with the same wave, envelope and amplitude.
    static PcmBuffer Melody(const std::vector<Note>& notes, Wave wave, const Envelope& envelope, float amplitude,
                            int sampleRate = kSampleRate);
};

} // namespace engine
