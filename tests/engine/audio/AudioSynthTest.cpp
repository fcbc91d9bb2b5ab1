/*
 * Checks synthesised PCM buffers by length, peak level and equality; the tone and melody cases run
 * at 8000 samples a second, so seconds turn into sample indices by a simple product.
 */
#include "engine/audio/AudioSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using engine::AudioSynth;

// Largest absolute sample in [from, to), cut off at the end of the buffer; an empty range gives 0.
int Peak(const engine::PcmBuffer& b, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to && i < b.samples.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(b.samples[i])));
    return peak;
}

TEST(AudioSynthTest, ToneHasItsLengthAmplitudeAndEnvelope) {
    AudioSynth::Tone t;
    t.wave = AudioSynth::Wave::Square;
    t.seconds = 0.5f;
    t.amplitude = 0.5f;
    t.envelope = {0.1f, 0.0f, 1.0f, 0.1f};
    const auto pcm = AudioSynth::Make(t, 8000);
    EXPECT_EQ(pcm.samples.size(), 4000u);
    EXPECT_FLOAT_EQ(pcm.Length(), 0.5f);
    // Samples 1600 to 2400 are 0.2 s to 0.3 s, past the 0.1 s attack and before the release starts
    // at 0.4 s.
    EXPECT_NEAR(Peak(pcm, 1600, 2400), 16384, 2) << "sustain at half of full scale";
    // Forty samples are 5 ms of the 100 ms attack, where a linear rise reaches about 16384 * 40 /
    // 800 = 819.
    EXPECT_LT(Peak(pcm, 0, 40), 1000) << "the attack starts from silence";
    EXPECT_LT(Peak(pcm, 3996, 4000), 100) << "the release ends in silence";
}

TEST(AudioSynthTest, NoiseIsTheSameForTheSameSeed) {
    AudioSynth::Tone t;
    t.wave = AudioSynth::Wave::Noise;
    t.seconds = 0.05f;
    t.noiseSeed = 3;
    const auto a = AudioSynth::Make(t);
    const auto b = AudioSynth::Make(t);
    t.noiseSeed = 4;
    const auto c = AudioSynth::Make(t);
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, c.samples);
}

TEST(AudioSynthTest, MelodyConcatAndMixAddUp) {
    const auto tune = AudioSynth::Melody({{440, 0.1f}, {0, 0.1f}, {660, 0.2f}}, AudioSynth::Wave::Sine, {}, 0.4f, 8000);
    EXPECT_EQ(tune.samples.size(), 3200u);
    EXPECT_EQ(Peak(tune, 800, 1600), 0) << "a rest is silent";
    const auto longer = AudioSynth::Mix(tune, AudioSynth::Silence(0.2f, 8000), 0.3f);
    // The offset of 0.3 s plus 0.2 s of silence ends at 0.5 s, past the 0.4 s tune, so the result
    // grows.
    EXPECT_EQ(longer.samples.size(), 4000u);
    // Mixing clips to the sample range instead of wrapping around.
    AudioSynth::Tone loud;
    loud.wave = AudioSynth::Wave::Square;
    loud.amplitude = 1;
    loud.envelope = {0, 0, 1, 0};
    loud.seconds = 0.01f;
    const auto one = AudioSynth::Make(loud, 8000);
    const auto two = AudioSynth::Mix(one, one);
    EXPECT_EQ(two.samples.front(), 32767);
}

} // namespace
