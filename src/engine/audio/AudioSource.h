#pragma once
#include "engine/Component.h"
#include "engine/audio/AudioBus.h"

#include <string>

namespace engine {

// A voice that belongs to a scene object: one clip at a time, with its own volume and loop
// flag. It stops when its object is deactivated or destroyed, like the phone engine's source.
class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
    // Playback speed of the next Play (2: an octave up, twice as fast); 1 plays the clip as it is.
    float pitch = 1;

    // Starts `clip` from its beginning (stopping what this source played). Nothing happens
    // while the object is inactive or the clip is unknown.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Another clip over whatever plays, not tracked by this source.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);

    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    float Level() const { return mute_ ? 0.0f : volume_; }

    float volume_ = 1;
    bool mute_ = false;
    int voice_ = 0;
};

} // namespace engine
