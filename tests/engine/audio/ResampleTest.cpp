/*
 * Runs a table of small sample arrays through the resampler and compares the whole output.
 */
#include "engine/audio/Resample.h"

#include <gtest/gtest.h>

namespace {

TEST(ResampleTest, PitchChangesLengthAndInterpolatesBetweenFrames) {
    struct Case {
        const char* name;
        std::vector<int16_t> in;
        int channels;
        float pitch;
        std::vector<int16_t> out;
    };
    // Pitch is the step through the input: at 0.5 the positions are 0, 0.5, 1 and so on, where 0.5
    // gives 50, and 3.5 has no next frame, so 300 repeats.
    const Case cases[] = {
        {"unchanged", {0, 100, 200, 300}, 1, 1, {0, 100, 200, 300}},
        {"octave up: every other frame", {0, 100, 200, 300}, 1, 2, {0, 200}},
        {"octave down: midpoints between", {0, 100, 200, 300}, 1, 0.5f, {0, 50, 100, 150, 200, 250, 300, 300}},
        {"stereo keeps its channels apart", {0, -10, 100, -110, 200, -210, 300, -310}, 2, 2, {0, -10, 200, -210}},
        {"no pitch gives the input", {5, 6}, 1, 0, {5, 6}},
        {"no channels gives nothing", {5, 6}, 0, 1, {}},
    };
    for (const Case& c : cases) {
        // Counts frames, not samples: 8 stereo samples are 4 frames. The condition avoids dividing
        // by zero channels.
        const std::size_t frames = c.channels > 0 ? c.in.size() / static_cast<std::size_t>(c.channels) : 0;
        EXPECT_EQ(engine::ResampleS16(c.in.data(), frames, c.channels, c.pitch), c.out) << c.name;
    }
}

} // namespace
