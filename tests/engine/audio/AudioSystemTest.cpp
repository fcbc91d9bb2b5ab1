/*
 * Runs the audio system inside a real engine and reads the outcome from a recording output, which
 * logs the calls and keeps the state of the voices. Engine time moves by stepping frames of 1/60
 * s, so fades, clip ends and pauses fall on known frames without waiting. The file tests add a
 * temporary resource root on top of the shared fixture. The last two tests switch to the device
 * output, with the driver picked through an environment variable, and from then on ask the system
 * for its current backend instead of using the fixture's reference.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::AudioBus;
using engine::AudioSynth;
using engine::AudioSystem;
using engine::Engine;
using engine::NullAudioBackend;
using Kind = engine::NullAudioBackend::CallKind;

engine::PcmBuffer Beep(float seconds) {
    AudioSynth::Tone t;
    t.seconds = seconds;
    return AudioSynth::Make(t);
}

// Member order matters: audio is fetched from engine and out from audio, so each initialiser needs
// the member above it. GoogleTest builds a new fixture for each test, so each one starts with its
// own engine and an empty recording.
class AudioSystemTest : public ::testing::Test {
protected:
    Engine engine;
    AudioSystem& audio = engine.System<AudioSystem>();
    NullAudioBackend& out = audio.RecordOutput();

    void SetUp() override {
        ASSERT_TRUE(audio.RegisterClip("pop", Beep(0.1f)));
        ASSERT_TRUE(audio.RegisterClip("intro_bgm", Beep(2.0f)));
        ASSERT_TRUE(audio.RegisterClip("play_bgm1", Beep(2.0f)));
    }
    // Frames of 1/60 s.
    void Seconds(float s) { engine.StepFrames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(AudioSystemTest, AnUnknownNamePlaysNothing) {
    engine::LogCapture logs;
    EXPECT_FALSE(audio.PlayOneShot("no_such_clip"));
    EXPECT_FALSE(audio.PlayMusic("no_such_clip", true, 0.5f));
    EXPECT_FALSE(audio.IsMusicPlaying());
    // A refused name must not reach the output in any form, not even as a stop of something else.
    EXPECT_TRUE(out.Calls().empty());

    ASSERT_TRUE(audio.PlayMusic("intro_bgm"));
    EXPECT_FALSE(audio.PlayMusic("no_such_clip", true, 0.5f));
    EXPECT_EQ(audio.currentMusic(), "intro_bgm") << "a bad name leaves the music alone";
}

// Clips are found by name however the names look alike, and a clip that goes or comes back
// is found as it is now, never as it was when last asked for.
TEST_F(AudioSystemTest, AClipIsFoundAsItIsNow) {
    std::vector<std::string> names;
    // Gives four names per digit that differ just in their underscores, such as fx3x, fx3_x,
    // fx3__x and fx3___x, so a lookup that compares part of a name would mix them up.
    for (int i = 0; i < 40; ++i) names.push_back("fx" + std::to_string(i % 10) + std::string(static_cast<size_t>(i / 10), '_') + "x");
    for (size_t i = 0; i < names.size(); ++i)
        ASSERT_TRUE(audio.RegisterClip(names[i], Beep(0.05f * static_cast<float>(i + 1))));
    // The clips differ in length by 0.05 s, so a wrong match shows in ClipLength; the second round
    // asks again for names that were already found once.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < names.size(); ++i) {
            ASSERT_TRUE(audio.PlayOneShot(names[i])) << names[i];
            EXPECT_NEAR(audio.ClipLength(names[i]), 0.05f * static_cast<float>(i + 1), 1e-4) << names[i];
        }

    // Played first so that the name has been looked up before its clip goes away.
    ASSERT_TRUE(audio.PlayOneShot("pop"));
    audio.UnregisterClip("pop");
    EXPECT_FALSE(audio.PlayOneShot("pop"));
    EXPECT_EQ(audio.ClipLength("pop"), 0.0f);
    ASSERT_TRUE(audio.RegisterClip("pop", Beep(0.4f)));
    EXPECT_NEAR(audio.ClipLength("pop"), 0.4f, 1e-4);
    // names[7] was registered with 0.05 * 8 = 0.4 s, and removing pop must not disturb it.
    EXPECT_NEAR(audio.ClipLength(names[7]), 0.4f, 1e-4) << "a clip kept apart from the one that went";
}

TEST_F(AudioSystemTest, OneShotIsRecordedWithItsVolumeAndEnds) {
    audio.SetEffectVolume(0.8f);
    ASSERT_TRUE(audio.PlayOneShot("pop", 0.5f));
    const auto starts = out.Starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].clip, "pop");
    // The effect volume 0.8 times the 0.5 of this call.
    EXPECT_FLOAT_EQ(starts[0].volume, 0.4f);
    EXPECT_FALSE(starts[0].loop);
    EXPECT_EQ(starts[0].bus, AudioBus::Effects);
    EXPECT_EQ(out.playingCount(), 1);
    // Seconds rounds to whole frames: 0.15 s is 9 frames, and the clip lasts 6.
    Seconds(0.15f);
    EXPECT_EQ(out.playingCount(), 0) << "a 0.1 s clip is over after 0.15 s";
}

// The application's pause holds the sound: a 0.1 s effect started before a long pause
// still plays its rest after it; the pause is raised once however often it is asked for.
TEST_F(AudioSystemTest, SoundHoldsWhileTheApplicationIsPaused) {
    ASSERT_TRUE(audio.PlayOneShot("pop"));
    Seconds(0.05f);
    engine.SetPaused(true);
    engine.SetPaused(true);
    EXPECT_TRUE(out.paused());
    // Sixty frames pass here, ten times the length of the clip, so it would be gone if paused time
    // counted.
    Seconds(1);
    EXPECT_EQ(out.playingCount(), 1);
    engine.SetPaused(false);
    EXPECT_FALSE(out.paused());
    // 0.02 s rounds to one frame, which brings the clip to 4 of its 6 frames; the 6 frames after
    // that take it past its end.
    Seconds(0.02f);
    EXPECT_EQ(out.playingCount(), 1);
    Seconds(0.1f);
    EXPECT_EQ(out.playingCount(), 0);
}

TEST_F(AudioSystemTest, MusicFadesInByEngineTime) {
    ASSERT_TRUE(audio.PlayMusic("intro_bgm", true, 0.5f));
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "intro_bgm");
    const auto start = out.Starts().at(0);
    EXPECT_TRUE(start.loop);
    EXPECT_EQ(start.bus, AudioBus::Music);
    EXPECT_FLOAT_EQ(start.volume, 0);
    // The clip is 2 s long, so these 0.5 s are the length of the fade.
    EXPECT_FLOAT_EQ(start.seconds, 0.5f);

    struct Step {
        int frames;
        float volume;
    };
    engine::Time::timeScale = 0; // a paused game still fades its music
    // The fade lasts 30 frames: 15 give 0.5, 9 more make 24 / 30 = 0.8, 6 more reach 1, and the
    // last 30 show that it stays there.
    for (Step s : {Step{15, 0.5f}, Step{9, 0.8f}, Step{6, 1.0f}, Step{30, 1.0f}}) {
        engine.StepFrames(s.frames);
        EXPECT_NEAR(audio.CurrentMusicVolume(), s.volume, 1e-3);
        EXPECT_NEAR(out.VolumeOf(start.voice), s.volume, 1e-3);
    }
    // The time scale is shared by the whole process and not held by the fixture's engine, so it
    // has to be put back here.
    engine::Time::timeScale = 1;

    // Volume and mute changes reach the running voice at once, with no frame step between. Muting
    // keeps the set volume, so 0.5 comes back afterwards.
    audio.SetMusicVolume(0.5f);
    EXPECT_NEAR(out.VolumeOf(start.voice), 0.5f, 1e-3);
    audio.SetMuted(true);
    EXPECT_FLOAT_EQ(out.VolumeOf(start.voice), 0);
    audio.SetMuted(false);
    EXPECT_NEAR(out.VolumeOf(start.voice), 0.5f, 1e-3);
}

TEST_F(AudioSystemTest, TheSameMusicIsNotRestartedAndAnotherCrossFades) {
    ASSERT_TRUE(audio.PlayMusic("intro_bgm"));
    Seconds(1);
    // Asking for the music that is already running reports success but starts no second voice, so
    // the recorded list keeps its one entry.
    EXPECT_TRUE(audio.PlayMusic("intro_bgm", true, 0.5f));
    EXPECT_EQ(out.StartedClips(AudioBus::Music), (std::vector<std::string>{"intro_bgm"}));

    const int oldVoice = out.Starts().at(0).voice;
    ASSERT_TRUE(audio.PlayMusic("play_bgm1", true, 0.5f));
    EXPECT_EQ(audio.currentMusic(), "play_bgm1");
    // Halfway through the 0.5 s fade the old voice has come down to 0.5 while the new one has
    // risen to 0.5.
    Seconds(0.25f);
    EXPECT_NEAR(out.VolumeOf(oldVoice), 0.5f, 1e-3);
    EXPECT_NEAR(audio.CurrentMusicVolume(), 0.5f, 1e-3);
    Seconds(0.3f);
    EXPECT_FALSE(out.IsPlaying(oldVoice));
    EXPECT_EQ(out.StartedClips(AudioBus::Music), (std::vector<std::string>{"intro_bgm", "play_bgm1"}));
}

TEST_F(AudioSystemTest, StopMusicFadesOutAndThenStops) {
    ASSERT_TRUE(audio.PlayMusic("intro_bgm"));
    const int voice = out.Starts().at(0).voice;
    audio.StopMusic(0.5f);
    EXPECT_FALSE(audio.IsMusicPlaying()) << "stopping counts at once, also while it fades";
    EXPECT_EQ(audio.currentMusic(), "");
    Seconds(0.25f);
    // The volume still follows the voice that is fading out, although the system no longer counts
    // music as playing.
    EXPECT_NEAR(audio.CurrentMusicVolume(), 0.5f, 1e-3);
    EXPECT_TRUE(out.IsPlaying(voice));
    // 15 + 18 = 33 frames have passed, beyond the 30 of the fade, so the voice must be stopped and
    // not just silent.
    Seconds(0.3f);
    EXPECT_FALSE(out.IsPlaying(voice));
    EXPECT_EQ(out.Calls().back().kind, Kind::Stop);

    audio.StopMusic(); // nothing playing: nothing happens
    EXPECT_TRUE(audio.PlayMusic("intro_bgm")) << "after a stop the same name starts again";
}

TEST_F(AudioSystemTest, MusicThatDoesNotLoopEndsByItself) {
    ASSERT_TRUE(audio.PlayMusic("intro_bgm", false));
    // 126 frames against the 120 of the 2 s clip; no StopMusic call is needed to clear the current
    // name.
    Seconds(2.1f);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "");
}

// The audio pass forgets each voice in the frame its clip ran out, and only that one: the
// frames in between, where nothing ends, leave every voice as it was; a short voice started
// while a longer one plays ends first.
TEST_F(AudioSystemTest, AVoiceIsForgottenInTheFrameItsClipRanOut) {
    ASSERT_TRUE(audio.RegisterClip("long_pop", Beep(0.3f)));
    const int longVoice = audio.StartVoice("long_pop", 0.7f, false, AudioBus::Effects);
    const int loopVoice = audio.StartVoice("pop", 0.9f, true, AudioBus::Effects);
    Seconds(0.05f);
    const int shortVoice = audio.StartVoice("pop", 0.5f, false, AudioBus::Effects);
    struct Check {
        float seconds;
        float shortVolume, longVolume;
    };
    // The long voice runs from 0 to 0.3 s and the short one from 0.05 s to 0.15 s; the checks fall
    // at 0.1, 0.2, 0.25 and 0.35 s. A voice that has ended reads as volume 0, which is why 0
    // stands for gone here.
    for (const Check c : {Check{0.05f, 0.5f, 0.7f}, Check{0.1f, 0, 0.7f}, Check{0.05f, 0, 0.7f}, Check{0.1f, 0, 0}}) {
        Seconds(c.seconds);
        EXPECT_FLOAT_EQ(audio.VoiceVolume(shortVoice), c.shortVolume) << engine::Time::unscaledTime;
        EXPECT_FLOAT_EQ(audio.VoiceVolume(longVoice), c.longVolume) << engine::Time::unscaledTime;
        EXPECT_FLOAT_EQ(audio.VoiceVolume(loopVoice), 0.9f) << "a loop plays on";
        EXPECT_EQ(audio.IsVoicePlaying(longVoice), c.longVolume > 0);
    }
}

// A fade moves its voice every frame, also in frames where no voice ends: after another
// fading voice was stopped, after a fade of its own ran out, and never after a volume set by
// hand took over.
TEST_F(AudioSystemTest, FadesMoveEveryFrameWhateverOtherFadesDid) {
    const int a = audio.StartVoice("pop", 0, true, AudioBus::Effects);
    const int b = audio.StartVoice("pop", 0, true, AudioBus::Effects);
    audio.FadeVoice(a, 1, 1.0f, false);
    audio.FadeVoice(b, 1, 1.0f, false);
    Seconds(0.25f);
    audio.StopVoice(b); // stopped while fading
    Seconds(0.25f);
    // Half of the 1 s fade from 0 to 1. One frame moves it by 1/60, so the tolerance allows for
    // being one frame off.
    EXPECT_NEAR(audio.VoiceVolume(a), 0.5f, 0.02f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(audio.VoiceVolume(a), 1);
    audio.FadeVoice(a, 0, 0.5f, false); // a new fade after the last one ran out
    Seconds(0.25f);
    EXPECT_NEAR(audio.VoiceVolume(a), 0.5f, 0.04f);
    // Set in the middle of the fade to 0: if that fade went on, the voice would be silent 0.25 s
    // later.
    audio.SetVoiceVolume(a, 0.8f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(audio.VoiceVolume(a), 0.8f) << "a volume set by hand ends the fade";
    audio.FadeVoice(a, 0, 0.5f, false);
    Seconds(0.25f);
    // A fade starts from the current volume, so halfway from 0.8 to 0 is 0.4.
    EXPECT_NEAR(audio.VoiceVolume(a), 0.4f, 0.04f);
}

// Adds a resource root in the temporary folder for clips read from disk. The root is global to
// Resources, so the old one is saved while the fixture is built, before SetUp replaces it, and
// TearDown restores it before deleting the folder.
class AudioFileTest : public AudioSystemTest {
protected:
    std::filesystem::path root = std::filesystem::temp_directory_path() / "m3_audio_test";
    std::filesystem::path oldRoot = engine::Resources::Root();

    void SetUp() override {
        // This override replaces the base SetUp, so without the call the three shared clips would
        // be missing.
        AudioSystemTest::SetUp();
        std::filesystem::create_directories(root / "Sound");
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        engine::Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(root);
    }
    // Writes a silent mono WAV file with 16-bit samples at 8000 frames a second, so 4000 frames
    // last 0.5 s. Numbers go out in the byte order of the host, which has to be little-endian to
    // match RIFF.
    void WriteWav(const std::filesystem::path& file, int frames) {
        std::ofstream f(file, std::ios::binary);
        auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF", 4);
        // The RIFF size counts what follows this field: 36 bytes of headers plus 2 bytes a frame,
        // or 8036 for 4000 frames.
        u32(36 + frames * 2);
        f.write("WAVEfmt ", 8);
        // A format chunk of 16 bytes: PCM, one channel, 8000 frames a second, 16000 bytes a
        // second, 2 bytes a frame, 16 bits a sample.
        u32(16);
        u16(1);
        u16(1);
        u32(8000);
        u32(16000);
        u16(2);
        u16(16);
        f.write("data", 4);
        u32(frames * 2);
        for (int i = 0; i < frames; ++i) u16(0);
    }
};

TEST_F(AudioFileTest, ClipsFromFilesUnderTheResources) {
    WriteWav(root / "Sound" / "coin.wav", 4000);
    ASSERT_TRUE(audio.RegisterClipFile("coin", "Sound/coin"));
    EXPECT_NEAR(audio.ClipLength("coin"), 0.5f, 1e-4);
    EXPECT_TRUE(audio.PlayOneShot("coin"));

    engine::LogCapture logs;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // clip is registered.
    std::ofstream(root / "Sound" / "broken.wav") << "not a wav";
    EXPECT_FALSE(audio.RegisterClipFile("broken", "Sound/broken"));
    EXPECT_FALSE(audio.RegisterClipFile("missing", "Sound/missing"));
    // Clip paths are relative to the resource root: one that climbs out with .. or is absolute is
    // refused.
    EXPECT_FALSE(audio.RegisterClipFile("escape", "../Sound/coin"));
    EXPECT_FALSE(audio.RegisterClipFile("absolute", (root / "Sound" / "coin.wav").string()));
    EXPECT_EQ(logs.Lines().size(), 4u);
    EXPECT_TRUE(logs.Contains("refused path"));
    EXPECT_FALSE(audio.HasClip("broken"));
    // The names come back sorted, not in the order of registration: coin was added last. The four
    // failed clips leave no entry.
    EXPECT_EQ(audio.ClipNames(), (std::vector<std::string>{"coin", "intro_bgm", "play_bgm1", "pop"}));
}

// Sets an environment variable for one test.
class ScopedEnv {
public:
    // Keeps the pointer to the name and not a copy, so the name must outlive this object; the
    // tests pass literals. The old value is copied because setenv may invalidate what getenv
    // returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    // had_ tells a variable that was set but empty from one that was not set, which must be
    // removed again.
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST_F(AudioSystemTest, WithoutADeviceItFallsBackToTheNullOutputWithOneLogLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    engine::LogCapture logs;
    // SDL reads the driver variable when it starts audio, so the variable has to be set before
    // this switch.
    audio.UseDeviceOutput();
    EXPECT_TRUE(audio.PlayOneShot("pop"));
    EXPECT_TRUE(audio.PlayOneShot("pop"));
    EXPECT_EQ(logs.Count("No audio device"), 1);
    ASSERT_NE(audio.nullBackend(), nullptr);
    // Both effects reach the fallback output, the first one included.
    EXPECT_EQ(audio.nullBackend()->Starts().size(), 2u);
}

TEST_F(AudioSystemTest, TheMixerBackendPlaysSynthesisedClips) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::LogCapture logs;
    audio.UseDeviceOutput();
    ASSERT_TRUE(audio.PlayMusic("intro_bgm", true, 0.5f));
    // A null backend at this point means that the dummy driver could not be used, so there is no
    // mixer to check.
    if (audio.nullBackend()) GTEST_SKIP() << "no SDL dummy audio driver here";
    EXPECT_STREQ(audio.backend().name(), "sdl_mixer");
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_TRUE(audio.PlayOneShot("pop"));
    Seconds(0.25f);
    // The same half-way value as with the recording output: 15 of 30 fade frames.
    EXPECT_NEAR(audio.CurrentMusicVolume(), 0.5f, 1e-3);
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(logs.Lines().empty());
}

} // namespace
