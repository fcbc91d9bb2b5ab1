#pragma once
#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"

#include <string>

namespace engine {

// What the audio system asks of a voice when it starts one. `volume` is what reaches the
// speaker (the buses and mute are already applied); `fadeSeconds` is only told, the audio
// system itself drives fades by engine time through SetVolume.
struct VoiceStart {
    const AudioClip* clip = nullptr;
    float volume = 1;
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
    float fadeSeconds = 0;
    // Playback speed: 2 plays an octave up in half the time. A backend that cannot change
    // it plays the clip as it is.
    float pitch = 1;
};

// The sound output behind the audio system: the SDL_mixer device or the recording null output.
// Voices are named by positive ids; 0 means "nothing started".
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual int Start(const VoiceStart& start) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // A fade towards `target` over `seconds` begins (the volume steps follow through SetVolume).
    virtual void FadeBegins(int voice, float target, float seconds) {}
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Once a frame, with the engine's unscaled time. False when no voice can have ended by
    // itself since the last Advance (a backend that cannot tell says true).
    virtual bool Advance(double now) { return true; }
    // The application was paused or resumed: every voice holds where it is, or goes on.
    virtual void SetPaused(bool paused) {}
    // A clip of this name was replaced or removed; drop anything made from it.
    virtual void ForgetClip(const std::string& name) {}
};

} // namespace engine
