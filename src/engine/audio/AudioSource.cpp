/*
 * Plays a named clip through the audio system and keeps the id of that one voice, 0 for none, so
 * that later stop, volume and mute calls can reach it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine {
namespace {
// Stopping never makes a system: the engine may be tearing down its scene.
AudioSystem* Existing() { return Engine::HasCurrent() ? Engine::Current().FindSystem<AudioSystem>() : nullptr; }
} // namespace

void AudioSource::Play() {
    if (!Engine::HasCurrent() || !gameObject().activeInHierarchy()) return;
    auto& audio = AudioSystem::Current();
    // The source tracks a single voice; without this the old one would play on with its id lost.
    if (voice_ != 0) audio.StopVoice(voice_);
    voice_ = audio.StartVoice(clip, Level(), loop, bus, 0, pitch);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = Existing(); audio && voice_ != 0) audio->StopVoice(voice_);
    // Forgotten even when no audio system exists, so OnDestroy after OnDisable finds nothing left
    // to stop.
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = Existing();
    return audio && voice_ != 0 && audio->IsVoicePlaying(voice_);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (!Engine::HasCurrent() || !gameObject().activeInHierarchy()) return;
    // The id is not kept: later Stop, SetVolume and SetMute calls here do not touch a one-shot.
    AudioSystem::Current().StartVoice(clipName, mute_ ? 0.0f : volume_ * volumeScale, false, bus);
}

void AudioSource::SetVolume(float volume) {
    // A volume of 1.5 is stored as 1.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* audio = Existing(); audio && voice_ != 0) audio->SetVoiceVolume(voice_, Level());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioSystem* audio = Existing(); audio && voice_ != 0) audio->SetVoiceVolume(voice_, Level());
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

} // namespace engine
