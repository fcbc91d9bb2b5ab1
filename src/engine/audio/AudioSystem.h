#pragma once
#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/PcmBuffer.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class NullAudioBackend;

// Sound by clip name: one-shot effects, one music track with fades, bus volumes and mute.
// Clips are registered by name, from samples made by code or from WAV/OGG files under the
// resources. Fades and volumes follow the engine's unscaled time, so a paused game
// (time scale 0) still fades its music.
//
// Output starts on the recording null backend; the application asks for the sound card with
// UseDeviceOutput, which opens SDL_mixer at the first sound and stays on the null backend
// (one log line) when there is no device.
class AudioSystem : public FrameSystem {
public:
    FramePhase phase() const override { return FramePhase::Audio; }
    AudioSystem();
    ~AudioSystem() override;

    static AudioSystem& Current() { return Engine::Current().System<AudioSystem>(); }

    // Output.
    void UseDeviceOutput();
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The null backend while it is the output, else null.
    NullAudioBackend* nullBackend();
    // Tests: makes a recording null backend the output and returns it.
    NullAudioBackend& RecordOutput();

    // Clips. A name registered again replaces the old clip.
    bool RegisterClip(const std::string& name, PcmBuffer pcm);
    // `resourcePath` is relative to the resource root, with or without ".wav"/".ogg".
    bool RegisterClipFile(const std::string& name, std::string_view resourcePath);
    void UnregisterClip(const std::string& name);
    bool HasClip(const std::string& name) const { return clips_.count(name) != 0; }
    const AudioClip* FindClip(const std::string& name) const;
    float ClipLength(const std::string& name) const;
    std::vector<std::string> ClipNames() const; // in name order

    // Effects: false (and nothing played) for an unknown name or when no voice is free.
    bool PlayOneShot(const std::string& name, float volume = 1);

    // Music. The same track asked for again while it plays goes on without a restart; another
    // track replaces the current one, cross-fading over the fade-in when there is one.
    bool PlayMusic(const std::string& name, bool loop = true, float fadeInSeconds = 0, float volume = 1);
    void StopMusic(float fadeOutSeconds = 0);
    bool IsMusicPlaying() const;
    const std::string& currentMusic() const { return musicName_; }
    // The music's volume as the speaker gets it now (fades, bus and mute applied): of the
    // current track, or while there is none, of the track still fading out.
    float CurrentMusicVolume() const;

    void SetMusicVolume(float volume);
    float musicVolume() const { return busVolume_[1]; }
    void SetEffectVolume(float volume);
    float effectVolume() const { return busVolume_[0]; }
    void SetMuted(bool muted);
    bool muted() const { return muted_; }

    // Voices, for audio sources: `volume` is before the bus volume. 0 when nothing started.
    int StartVoice(const std::string& clip, float volume, bool loop, AudioBus bus, float fadeInSeconds = 0,
                   float pitch = 1);
    void SetVoiceVolume(int voice, float volume);
    float VoiceVolume(int voice) const; // as set (before bus and mute); 0 for a finished voice
    // Glides the voice's volume to `target`; with stopAtEnd the voice stops when it gets there.
    void FadeVoice(int voice, float target, float seconds, bool stopAtEnd);
    void StopVoice(int voice);
    bool IsVoicePlaying(int voice) const;
    void StopAll();

    void OnPostUpdate() override;
    // Sound holds while the application is paused (the window hidden or out of focus).
    void OnApplicationPause(bool paused) override;

private:
    struct Voice {
        int id;
        AudioBus bus;
        float volume;
        bool fading = false;
        float fadeFrom = 0, fadeTo = 0, fadeSeconds = 0;
        double fadeStart = 0;
        bool stopAtEnd = false;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    void SetFading(Voice& v, bool fading); // keeps fadingVoices_
    float Effective(const Voice& v) const;
    void Apply(const Voice& v);
    void ApplyAll();
    // The fades of the frame at `now`, and the voices that ended when the backend says they may have.
    void FollowVoices(double now, bool mayHaveEnded);
    void EnsureOutput();

    std::unique_ptr<AudioBackend> backend_;
    bool wantDevice_ = false;
    bool deviceTried_ = false;
    // Looked up by name at every voice started: hashed, walked only by ClipNames, which sorts.
    std::unordered_map<std::string, AudioClip> clips_;
    // The clips found last, in slots picked by a cheap look at the name: a game starts a
    // handful of clips over and over. Forgotten when a clip goes (its place in clips_ goes too).
    struct FoundClip {
        std::string name;
        const AudioClip* clip = nullptr;
    };
    mutable std::array<FoundClip, 32> found_;
    std::vector<Voice> voices_;
    std::vector<int> finished_; // OnPostUpdate's list of the voices to stop
    int fadingVoices_ = 0;      // how many voices fade: without one, a frame where none ended is quiet
    float busVolume_[2] = {1, 1};
    bool muted_ = false;
    int musicVoice_ = 0;
    int fadingOutMusic_ = 0;
    std::string musicName_;
};

} // namespace engine
