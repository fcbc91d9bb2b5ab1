/*
 * Drives one audio source on a game object against the recording output and reads the voice from
 * its first recorded start, so the clip must be registered and the recording switched on before
 * Play.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;

TEST(AudioSourceTest, PlaysItsClipAndStopsWithItsObject) {
    engine::Engine engine;
    auto& audio = engine.System<AudioSystem>();
    auto& out = audio.RecordOutput();
    audio.RegisterClip("timebomb_ticking", engine::AudioSynth::Make({}));
    GameObject* o = GameObject::Create("AuidoSource0");
    auto* source = o->AddComponent<AudioSource>();
    source->clip = "timebomb_ticking";
    source->loop = true;
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    const auto start = out.Starts().at(0);
    EXPECT_TRUE(start.loop);
    EXPECT_FLOAT_EQ(start.volume, 0.5f);

    // SetVolume reaches the voice that is already running, without a restart or a frame step.
    source->SetVolume(0.2f); // a tween may drive it while it plays
    EXPECT_FLOAT_EQ(out.VolumeOf(start.voice), 0.2f);
    engine.StepFrames(60);
    EXPECT_TRUE(source->isPlaying()) << "a looped clip goes on";

    o->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "an inactive source plays nothing";
    // Still the one start from the first Play: the call on the inactive object started no voice.
    EXPECT_EQ(out.Starts().size(), 1u);
}

} // namespace
