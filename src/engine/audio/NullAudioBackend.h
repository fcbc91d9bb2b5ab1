#pragma once
#include "engine/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace engine {

// Plays nothing: the output of headless runs and of machines without a sound device. A voice
// plays for its clip's length by engine time; a clip of unknown length counts as ended at the
// next audio pass unless it loops. Only a recording backend (tests install one through
// AudioSystem::RecordOutput) remembers its calls; the plain one keeps only the live voices,
// so a long game's memory stays flat.
class NullAudioBackend : public AudioBackend {
public:
    enum class CallKind { Start, Stop, Fade };
    struct Call {
        CallKind kind;
        int voice = 0;
        std::string clip;
        float volume = 0; // Start: the starting volume; Fade: the target
        bool loop = false;
        AudioBus bus = AudioBus::Effects;
        float seconds = 0; // Start: the fade-in asked for; Fade: its length
        double time = 0;   // engine unscaled time of the call
        float pitch = 1;   // Start: the playback speed
    };

    explicit NullAudioBackend(bool recording = false) : recording_(recording) {}
    bool recording() const { return recording_; }

    const char* name() const override { return "null"; }
    int Start(const VoiceStart& start) override;
    void SetVolume(int voice, float volume) override;
    void FadeBegins(int voice, float target, float seconds) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    bool Advance(double now) override;
    // Paused voices keep their place: the pause does not count towards their length.
    void SetPaused(bool paused) override;
    bool paused() const { return paused_; }

    const std::vector<Call>& Calls() const { return calls_; }
    // The Start calls only, in order.
    std::vector<Call> Starts() const;
    // Clip names started on a bus, in order.
    std::vector<std::string> StartedClips(AudioBus bus) const;
    void ClearCalls() { calls_.clear(); }
    // The calls remembered so far (none unless recording).
    // The volume a voice has now (0 for a voice that is not playing).
    float VolumeOf(int voice) const;
    int playingCount() const;

private:
    struct Voice {
        int id;
        std::string clip; // kept when recording
        float length;
        bool loop;
        float volume;
        AudioBus bus;
        double started;
        bool playing;
    };
    const Voice* Find(int voice) const;
    Voice* Find(int voice);
    bool EndVoices(); // ends the voices whose length has run out; true when there was one

    bool recording_ = false;
    std::vector<Call> calls_;
    std::vector<Voice> voices_;
    int nextId_ = 1;
    double now_ = 0;
    // No voice can end before this time: a hair before the earliest end, so the frames in
    // between skip the exact test of each voice.
    double quietUntil_ = 0;
    bool paused_ = false;
    double pausedAt_ = 0;
};

} // namespace engine
