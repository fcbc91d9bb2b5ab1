/*
 * Checks SoundManager's pool of sources, its per-clip entries, the stored music and effect
 * switches, and the cross-fade between tracks, along with SoundPlayer and the sound files
 * themselves. Most tests use a scene with silent clips of 10 s, so a started source stays busy and
 * the next free one can be predicted. Calls are followed in two ways: a recorder lists what was
 * played, and the null backend keeps the volume and pitch of each start. Fades and delays are
 * driven by stepping the 60-frame clock just past their end.
 */
#include "effects/SoundClips.h"
#include "effects/SoundManager.h"
#include "effects/SoundPlayer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "shell/SecurityPlayerPrefs.h"
#include "support/CallRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace {

using engine::AudioBus;
using engine::NullAudioBackend;

// These two are matched against the log as they stand, so a new wording in the manager has to be
// copied here.
const char kNoSources[] = "MaxSound 적습니다. 일부 Effect사운드가 출력되지 않았습니다.";
const char kNoClip[] = "clip이 없습니다. clip 이름을 확인하세요!";

// An engine at 60 frames a second with the recording output, where every clip lasts 10 s
// (so a started clip keeps its source busy for the whole test).
struct SoundScene {
    engine::Engine engine;
    testsupport::SoundRecorder heard;
    NullAudioBackend* out = engine::AudioSystem::Current().nullBackend();
    // Left unset until the constructor's body, since the clock and the clips have to be there
    // before the manager is first asked for.
    SoundManager* sound;

    SoundScene() {
        engine.SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
        engine::AudioSynth::Tone tone;
        tone.seconds = 10;
        // Silent, as the tests need the clip's length and not its sound.
        tone.amplitude = 0;
        const engine::PcmBuffer pcm = engine::AudioSynth::Make(tone);
        for (const char* name : SoundClips::All) engine::AudioSystem::Current().RegisterClip(name, pcm);
        sound = SoundManager::Instance();
        engine.Step();
    }
    // The index in the pool of the source a clip last started on, -1 for none or another.
    int SourceOf(const std::string& clip) const {
        // The name must be that of a known clip: Find gives null for others, and the result is
        // used unchecked.
        const engine::AudioSource* s = sound->Find(clip)->PlayAudio.Get();
        const auto& pool = sound->AudioObjs();
        for (size_t i = 0; i < pool.size(); ++i)
            if (pool[i].Get() == s && s) return static_cast<int>(i);
        return -1;
    }
    // A stopped source reads as 0 whatever volume it was left at, so the fade tests can check for
    // 0 once a track is over.
    float VolumeOf(const char* clip) const {
        const engine::AudioSource* s = sound->Find(clip)->PlayAudio.Get();
        return s && s->isPlaying() ? s->volume() : 0.0f;
    }
};

TEST(SoundManagerTest, MakesItsPoolAndOneEntryPerClip) {
    SoundScene s;
    ASSERT_EQ(s.sound->AudioObjs().size(), 30u);
    for (int i = 0; i < 30; ++i) {
        const engine::AudioSource* src = s.sound->AudioObjs()[static_cast<size_t>(i)].Get();
        EXPECT_EQ(src->gameObject().name(), "AuidoSource" + std::to_string(i));
        EXPECT_FALSE(src->gameObject().activeSelf());
    }
    for (const char* name : SoundClips::All) EXPECT_NE(s.sound->Find(name), nullptr) << name;
    EXPECT_EQ(s.sound->Find("Drop"), nullptr); // names are case-sensitive
    EXPECT_EQ(s.sound->Find("drop")->Clip, "drop") << "a name missed just before is no answer for the next";
    EXPECT_EQ(s.sound->Find("Drop"), nullptr);
}

TEST(SoundManagerTest, SwitchesAreReadFromTheStore) {
    struct Case {
        bool bgm, effect;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        // Stored before the engine and the manager are made, because the manager takes its
        // switches from the store as it starts. Each case therefore builds both anew.
        SecurityPlayerPrefs::SetBool("isBGM", c.bgm);
        SecurityPlayerPrefs::SetBool("isEffect", c.effect);
        engine::Engine engine;
        testsupport::SoundRecorder heard;
        SoundManager* sound = SoundManager::Instance();
        EXPECT_EQ(sound->isBGM, c.bgm);
        EXPECT_EQ(sound->isEffect, c.effect);
        sound->PlayEffect("drop");
        // With these arguments the music starts at once, without a fade, so it is recorded
        // although no frame is stepped.
        sound->PlayBGM("intro_bgm", true, false, 1);
        EXPECT_EQ(heard.Played("drop"), c.effect); // each option gates only its own kind
        EXPECT_EQ(heard.Music().size(), c.bgm ? 1u : 0u);
    }
    // The store outlives each case's engine, so both switches are put back on for the tests that
    // run later.
    SecurityPlayerPrefs::SetBool("isBGM", true);
    SecurityPlayerPrefs::SetBool("isEffect", true);
}

TEST(SoundManagerTest, AClipStartsOnceAFrameOnTheFirstIdleSourceInPoolOrder) {
    SoundScene s;
    s.sound->PlayEffect("drop");
    // Dropped: the same clip has already started in this frame. combo1 is another clip and still
    // gets through.
    s.sound->PlayEffect("drop");
    s.sound->PlayEffect("combo1");
    EXPECT_EQ(s.heard.Effects(), (std::vector<std::string>{"drop", "combo1"}));
    EXPECT_EQ(s.SourceOf("drop"), 0);
    EXPECT_EQ(s.SourceOf("combo1"), 1);
    s.engine.Step();
    s.sound->PlayEffect("drop"); // a new frame: again, on the next idle source
    EXPECT_EQ(s.SourceOf("drop"), 2);
    s.sound->AudioObjs()[0]->Stop(); // the first source is idle again and is taken first
    s.engine.Step();
    s.sound->PlayEffect("line");
    EXPECT_EQ(s.SourceOf("line"), 0);
    // Four starts in all: drop, combo1, drop again and line. The repeat within the first frame is
    // not among them.
    EXPECT_EQ(s.heard.Effects().size(), 4u);
    // SoundMgrUpdate puts away the idle sources only.
    s.sound->AudioObjs()[1]->Stop();
    // Source 0 is playing line and stays active, while source 1 was stopped just above and is put
    // away.
    s.sound->SoundUpdate();
    EXPECT_TRUE(s.sound->AudioObjs()[0]->gameObject().activeSelf());
    EXPECT_FALSE(s.sound->AudioObjs()[1]->gameObject().activeSelf());
}

TEST(SoundManagerTest, WithEverySourceBusyAClipIsDroppedAndOnlyANeverPlayedOneComplains) {
    SoundScene s;
    // Entries 7 to 36 of the list, thirty different names, because a repeated name would be
    // dropped within one frame and leave a source idle.
    for (int i = 0; i < 30; ++i) s.sound->PlayEffect(SoundClips::All[static_cast<size_t>(i + 7)]);
    // A new frame, so that the clip asked for below is turned away for lack of a source and not by
    // the once-a-frame rule.
    s.engine.Step();
    engine::LogCapture log;
    const size_t started = s.heard.Effects().size();
    ASSERT_EQ(started, 30u);

    s.sound->PlayEffect("4m"); // played before: silent, no log
    EXPECT_EQ(log.Count(kNoSources), 0);
    s.sound->PlayEffect("pvpwin"); // never played: dropped with the error line
    EXPECT_EQ(log.Count(kNoSources), 1);
    EXPECT_EQ(s.heard.Effects().size(), started);

    // A never-played looped clip gets its own overflow source and plays.
    s.sound->PlayEffect("timebomb_ticking", true, 0.5f);
    // The error line is written here too, although this clip does get to play.
    EXPECT_EQ(log.Count(kNoSources), 2);
    const engine::AudioSource* over = s.sound->Find("timebomb_ticking")->PlayAudio.Get();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->gameObject().name(), "MaxSoundOver");
    EXPECT_TRUE(over->isPlaying());
    EXPECT_TRUE(over->loop);
    EXPECT_EQ(s.heard.Effects().back(), "timebomb_ticking");
    // The overflow source joins this clip's own list, making 31, while the dropped clip still has
    // the pool's 30.
    EXPECT_EQ(s.sound->Find("timebomb_ticking")->List_Source.size(), 31u);
    EXPECT_EQ(s.sound->Find("pvpwin")->List_Source.size(), 30u);
}

TEST(SoundManagerTest, MusicCrossFadesOldOutThenNewIn) {
    SoundScene s;
    s.sound->PlayBGM("play_bgm1"); // from silence: no fade-out, starts at 0.01 s, rises 0.02 .. 0.52 s
    EXPECT_TRUE(s.sound->isFading);
    EXPECT_EQ(s.sound->curBGM, nullptr);
    // 0.05 s, past the start at 0.01 s: the track is current from then on, not from the call.
    s.engine.StepFrames(3);
    EXPECT_EQ(s.sound->curBGMName(), "play_bgm1");
    EXPECT_TRUE(s.sound->isBGMPlaying);
    // 38 frames so far are about 0.63 s, past the end of the rise at 0.52 s.
    s.engine.StepFrames(35);
    EXPECT_FLOAT_EQ(s.VolumeOf("play_bgm1"), 1.0f);
    EXPECT_FALSE(s.sound->isFading);
    ASSERT_EQ(s.heard.Music(), std::vector<std::string>{"play_bgm1"});
    EXPECT_EQ(s.out->Starts().back().volume, 0.0f); // started silent

    s.sound->PlayBGM("play_bgm1"); // the same track goes on
    EXPECT_FALSE(s.sound->isFading);

    s.sound->PlayBGM("play_bgm2");
    s.engine.StepFrames(15); // a quarter second: the old one is on its way down, still current
    const float half = s.VolumeOf("play_bgm1");
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);
    EXPECT_EQ(s.sound->curBGMName(), "play_bgm1");
    // 32 frames make about 0.53 s. The new track has had some 0.02 s to rise, so its volume must
    // still be low.
    s.engine.StepFrames(17); // past 0.51 s: old one stopped, new one started at 0
    EXPECT_EQ(s.VolumeOf("play_bgm1"), 0.0f);
    EXPECT_EQ(s.sound->curBGMName(), "play_bgm2");
    EXPECT_LT(s.VolumeOf("play_bgm2"), 0.3f);
    s.engine.StepFrames(35);
    EXPECT_FLOAT_EQ(s.VolumeOf("play_bgm2"), 1.0f);
    EXPECT_FALSE(s.sound->isFading);
    EXPECT_EQ(s.heard.Music(), (std::vector<std::string>{"play_bgm1", "play_bgm2"}));
}

TEST(SoundManagerTest, ANameThatIsNoClipOnlyFadesTheOldTrackOut) {
    SoundScene s;
    s.sound->PlayBGM("intro_bgm", true, false, 1);
    engine::LogCapture log;
    s.sound->PlayBGM("no_such_track");
    EXPECT_EQ(log.Count(kNoClip), 1);
    // About 0.67 s, longer than the fade-out. With no new track to follow, the fade must still end
    // and leave no current music.
    s.engine.StepFrames(40);
    EXPECT_FALSE(s.sound->isFading);
    EXPECT_EQ(s.sound->curBGM, nullptr);
    EXPECT_EQ(s.VolumeOf("intro_bgm"), 0.0f);
    s.sound->PlayBGM("clear_bgm", true, false, 1); // the music still switches afterwards
    EXPECT_EQ(s.sound->curBGMName(), "clear_bgm");
}

TEST(SoundManagerTest, StopBGMClearsThePlayingFlagAtOnceAndTheTrackAfterItsFade) {
    SoundScene s;
    s.sound->StopBGM(true, 0.5f); // nothing playing: only the flag
    EXPECT_FALSE(s.sound->isBGMPlaying);
    s.sound->PlayBGM("play_bgm1", true, false, 1);
    s.sound->StopBGM(true, 0.5f);
    // The flag falls with the call, but the track stays current until its fade is over.
    EXPECT_FALSE(s.sound->isBGMPlaying);
    EXPECT_EQ(s.sound->curBGMName(), "play_bgm1");
    // About 0.53 s, just past the fade of 0.5 s.
    s.engine.StepFrames(32);
    EXPECT_EQ(s.sound->curBGM, nullptr);
    EXPECT_EQ(s.VolumeOf("play_bgm1"), 0.0f);
    // A track started again during a fade-out is not stopped by it.
    s.sound->PlayBGM("play_bgm2", true, false, 1);
    s.sound->StopBGM(true, 0.5f);
    // Comes in the same frame as the stop. When that fade would end, half a second on, it must
    // neither clear the current track nor lower the volume of this one.
    s.sound->PlayBGM("clear_bgm", true, false, 1);
    s.engine.StepFrames(32);
    EXPECT_EQ(s.sound->curBGMName(), "clear_bgm");
    EXPECT_FLOAT_EQ(s.VolumeOf("clear_bgm"), 1.0f);
}

TEST(SoundManagerTest, SetSpeedPlaysTheClipFasterAndShorter) {
    SoundScene s;
    s.sound->Find("drop")->SetSpeed(2);
    s.sound->PlayEffect("drop");
    EXPECT_FLOAT_EQ(s.out->Starts().back().pitch, 2.0f);
    // 302 frames are about 5.03 s.
    s.engine.StepFrames(302); // a 10 s clip at twice the speed is over after 5 s
    EXPECT_FALSE(s.sound->AudioObjs()[0]->isPlaying());
    // The speed stays on the clip's entry from one play to the next, so it has to be set back for
    // a normal pitch.
    s.sound->Find("drop")->SetSpeed(1);
    s.sound->PlayEffect("drop");
    EXPECT_FLOAT_EQ(s.out->Starts().back().pitch, 1.0f);
}

TEST(SoundManagerTest, SoundPlayerPlaysWhenEnabledAfterItsDelay) {
    SoundScene s;
    engine::GameObject* go = engine::GameObject::Create("Player");
    // Enabling is what plays the clip, so the object is hidden until its name and delay are set.
    go->SetActive(false);
    auto* player = go->AddComponent<SoundPlayer>();
    player->ClipName = "coin";
    player->Delay = 0.1f;
    go->SetActive(true);
    EXPECT_FALSE(s.heard.Played("coin"));
    // Eight frames are about 0.13 s, past the delay of 0.1 s.
    s.engine.StepFrames(8);
    EXPECT_TRUE(s.heard.Played("coin"));
    s.heard.Clear();
    player->ignoreAutoEvent = true;
    go->SetActive(false);
    go->SetActive(true);
    // The same wait as before, so a clip that was merely delayed would be heard by now.
    s.engine.StepFrames(8);
    EXPECT_FALSE(s.heard.Played("coin"));
}

// Every clip the game names, and every literal name the code plays, has a file that loads.
TEST(SoundManagerTest, EveryClipTheCodePlaysIsAResource) {
    std::set<std::string> names(SoundClips::All.begin(), SoundClips::All.end());
    // Finds a call to PlayEffect or PlayBGM whose first argument is a quoted name, and keeps that
    // name as group 2. A comma or bracket must follow the closing quote, so a name joined with +
    // from parts is passed over, as is one held in a variable.
    const std::regex call(R"re(Play(Effect|BGM)\(\s*"([^"]+)"\s*[,)])re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(MATCH3_SOURCE_DIR) / "src")) {
        // Source files alone are read; a name played from a header would not be seen here.
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The iterator refers to text and call without copying them, so both must live as long as
        // the loop.
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            EXPECT_TRUE(std::count(SoundClips::All.begin(), SoundClips::All.end(), (*it)[2].str()))
                << (*it)[2] << " in " << entry.path() << " is not in SoundClips::All";
            // Added even when the check above failed, so the same run also tells whether its file
            // exists.
            names.insert((*it)[2]);
        }
    }
    // A bare engine and not the test scene, which would have filled every name with a generated
    // clip.
    engine::Engine engine;
    engine::AudioSystem& audio = engine::AudioSystem::Current();
    for (const std::string& name : names) {
        EXPECT_TRUE(audio.RegisterClipFile(name, "Sound/" + name)) << name;
        // A file that registers but holds no sound would have a length of 0.
        EXPECT_GT(audio.ClipLength(name), 0.0f) << name;
    }
}

} // namespace
