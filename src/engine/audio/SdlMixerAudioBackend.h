#pragma once
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// The sound card through SDL_mixer. Every voice, music included, is a mixer channel playing
// a decoded chunk, so that music fades follow engine time like every other volume change.
class SdlMixerAudioBackend : public AudioBackend {
public:
    SdlMixerAudioBackend() = default;
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    // Opens the device; false (with the reason in `error`) when there is none.
    bool Open(std::string& error);

    const char* name() const override { return "sdl_mixer"; }
    int Start(const VoiceStart& start) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetPaused(bool paused) override;
    void ForgetClip(const std::string& name) override;

private:
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    // The clip resampled to the pitch (in hundredths); the plain chunk when the device's
    // sample format is not one we resample.
    Mix_Chunk* PitchedChunk(const AudioClip& clip, float pitch);
    int Channel(int voice) const; // -1 when the voice is stale

    bool open_ = false;
    bool sdlAudioInit_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    struct Pitched {
        Mix_Chunk* chunk;
        std::vector<int16_t> samples; // the chunk plays these; it does not own them
    };
    std::map<std::pair<std::string, int>, Pitched> pitched_;
    std::vector<int> generation_;         // per channel, bumped by every start on it
    std::vector<std::string> channelClip_; // the clip each channel last started
};

} // namespace engine
