#include "effects/Sound.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"

namespace {
void Start(engine::AudioSource& source, const std::string& clip, bool loop, float volume, engine::AudioBus bus) {
    source.gameObject().SetActive(true);
    source.clip = clip;
    source.loop = loop;
    source.bus = bus;
    source.SetVolume(volume);
    source.Play();
}
} // namespace

void Sound::Play(bool loop, float volume, engine::AudioBus bus) {
    // The frame's start time, unscaled so a paused game still hears its buttons once a frame.
    const double now = engine::Time::unscaledTime;
    if (Nowtime == now) return;
    Nowtime = now;
    for (const engine::Ref<engine::AudioSource>& ref : List_Source) {
        engine::AudioSource* source = ref.Get();
        if (!source || source->isPlaying()) continue;
        Start(*source, Clip, loop, volume, bus);
        PlayAudio = ref;
        return;
    }
    if (PlayAudio) return; // every source busy: dropped, as this clip has been heard before
    engine::LogError("MaxSound 적습니다. 일부 Effect사운드가 출력되지 않았습니다.");
    if (!loop) return;
    engine::AudioSource* over = owner_->MakeSource("MaxSoundOver");
    Start(*over, Clip, true, volume, bus);
    PlayAudio = engine::Ref<engine::AudioSource>(over);
    List_Source.push_back(PlayAudio);
}

void Sound::BGMStop() {
    if (engine::AudioSource* source = PlayAudio.Get()) {
        engine::Tweens::Kill(source); // a fade still running must not reach the next clip
        source->Stop();
        source->clip.clear();
    }
    PlayAudio = {};
}

void Sound::SetSpeed(float speed) {
    for (const engine::Ref<engine::AudioSource>& ref : List_Source)
        if (engine::AudioSource* source = ref.Get()) source->pitch = speed;
}
