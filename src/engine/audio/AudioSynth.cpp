/*
 * Computes 16-bit sound samples in memory from simple waves. Make steps a wave's phase sample by
 * sample, shapes it with the envelope and converts the result to integers; Melody turns notes into
 * such tones and rests and joins them, and Mix lays one buffer over another. No state is kept
 * between calls: the noise generator is seeded anew for each tone.
 */
#include "engine/audio/AudioSynth.h"

#include "engine/Math.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// With the default envelope and a length of 0.2 s the release starts at 0.15; at t = 0.175 the
// level is 0.7 * 0.5 = 0.35.
float EnvelopeAt(const AudioSynth::Envelope& env, float t, float length) {
    const float releaseStart = std::max(0.0f, length - env.release);
    float level;
    if (env.attack > 0 && t < env.attack) {
        level = t / env.attack;
    } else if (env.decay > 0 && t < env.attack + env.decay) {
        level = 1.0f + (env.sustain - 1.0f) * ((t - env.attack) / env.decay);
    } else {
        level = env.sustain;
    }
    // The release scales whatever level was reached instead of replacing it, so a tone too short
    // to finish its attack or decay still falls towards zero.
    if (env.release > 0 && t >= releaseStart) level *= std::max(0.0f, (length - t) / env.release);
    return level;
}

int16_t ToSample(float v) {
    const float c = std::clamp(v, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in range: -1 gives -32767, and 1 does not overflow.
    return static_cast<int16_t>(std::lround(c * 32767.0f));
}
} // namespace

PcmBuffer AudioSynth::Make(const Tone& tone, int sampleRate) {
    PcmBuffer out;
    out.sampleRate = sampleRate;
    out.channels = 1;
    // The negated comparison also turns away a NaN length, which would pass a plain "<= 0" test.
    if (sampleRate <= 0 || !(tone.seconds > 0)) return out;
    const size_t count = static_cast<size_t>(std::lround(tone.seconds * static_cast<float>(sampleRate)));
    out.samples.resize(count);
    RandomSource noise(tone.noiseSeed);
    double phase = 0; // in cycles, accumulated so a sweep stays continuous
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float hz = tone.endHz > 0 ? Lerp(tone.startHz, tone.endHz, t / tone.seconds) : tone.startHz;
        const float p = static_cast<float>(phase - std::floor(phase));
        float v = 0;
        switch (tone.wave) {
        case Wave::Sine: v = std::sin(2.0f * kPi * p); break;
        case Wave::Square: v = p < 0.5f ? 1.0f : -1.0f; break;
        case Wave::Triangle: v = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p; break;
        case Wave::Saw: v = 2.0f * p - 1.0f; break;
        case Wave::Noise: v = noise.Range(-1.0f, 1.0f); break;
        }
        // The phase moves on after the sample is taken, so a tone starts at phase 0; adding up
        // steps avoids the jumps that hz * t would give while hz changes.
        phase += static_cast<double>(hz) / sampleRate;
        out.samples[i] = ToSample(v * tone.amplitude * EnvelopeAt(tone.envelope, t, tone.seconds));
    }
    return out;
}

PcmBuffer AudioSynth::Silence(float seconds, int sampleRate) {
    PcmBuffer out;
    out.sampleRate = sampleRate;
    if (seconds > 0 && sampleRate > 0)
        out.samples.assign(static_cast<size_t>(std::lround(seconds * static_cast<float>(sampleRate))), 0);
    return out;
}

PcmBuffer AudioSynth::Concat(const std::vector<PcmBuffer>& parts) {
    PcmBuffer out;
    if (parts.empty()) return out;
    out.sampleRate = parts.front().sampleRate;
    out.channels = parts.front().channels;
    // A part whose rate or channel count differs from the first one's is left out, not converted.
    for (const auto& p : parts)
        if (p.sampleRate == out.sampleRate && p.channels == out.channels)
            out.samples.insert(out.samples.end(), p.samples.begin(), p.samples.end());
    return out;
}

PcmBuffer AudioSynth::Mix(const PcmBuffer& a, const PcmBuffer& b, float offsetSeconds) {
    if (b.empty() || b.sampleRate != a.sampleRate || b.channels != a.channels) return a;
    PcmBuffer out = a;
    // Whole frames times channels, so the offset never splits a frame: 0.5 s of 44100 Hz stereo is
    // 22050 frames, or 44100 samples. A negative offset counts as 0.
    const size_t offset = static_cast<size_t>(std::max(0L, std::lround(offsetSeconds * static_cast<float>(a.sampleRate)))) *
                          static_cast<size_t>(std::max(1, a.channels));
    if (out.samples.size() < offset + b.samples.size()) out.samples.resize(offset + b.samples.size(), 0);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        // Added as int, since two loud 16-bit samples can exceed the range before the clamp.
        const int sum = static_cast<int>(out.samples[offset + i]) + static_cast<int>(b.samples[i]);
        out.samples[offset + i] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
    }
    return out;
}

PcmBuffer AudioSynth::Melody(const std::vector<Note>& notes, Wave wave, const Envelope& envelope, float amplitude,
                             int sampleRate) {
    std::vector<PcmBuffer> parts;
    parts.reserve(notes.size());
    for (const auto& n : notes) {
        if (n.hz <= 0) {
            parts.push_back(Silence(n.seconds, sampleRate));
            continue;
        }
        Tone t;
        t.wave = wave;
        t.startHz = n.hz;
        t.seconds = n.seconds;
        t.amplitude = amplitude;
        t.envelope = envelope;
        parts.push_back(Make(t, sampleRate));
    }
    PcmBuffer out = Concat(parts);
    // Concat takes the rate from its first part, so without notes the requested rate has to be set
    // here.
    out.sampleRate = sampleRate;
    return out;
}

} // namespace engine
