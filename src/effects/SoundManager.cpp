/*
 * Keeps one Sound per clip name on a shared pool of audio sources and runs the music track.
 * OnCreate reads the two sound options, builds the pool and then the clip table; PlayEffect and
 * PlayBGM look names up through Find and leave the choice of source to Sound::Play. Music state is
 * curBGM plus isBGMPlaying, set directly without a fade and partly from sequence callbacks with
 * one, so during a fade the two can disagree.
 */
#include "effects/SoundManager.h"

#include "effects/SoundClips.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/tween/Tweens.h"
#include "shell/SecurityPlayerPrefs.h"

namespace {
// A tween of a source's volume that dies with the source.
engine::TweenHandle VolumeTo(engine::AudioSource* source, float end, float seconds) {
    // The closures hold a Ref and test it, so a step after the source is gone reads 0 and writes
    // nothing. With the source as its target, the tween can be killed by Sound::BGMStop through
    // Tweens::Kill(source).
    engine::Ref<engine::AudioSource> ref(source);
    return engine::Tweens::To([ref] { return ref ? ref->volume() : 0.0f; },
                              [ref](float v) {
                                  if (ref) ref->SetVolume(v);
                              },
                              end, seconds)
        .SetTarget(source);
}
} // namespace

void SoundManager::OnCreate() {
    gameObject().DontDestroyOnLoad();
    isBGM = SecurityPlayerPrefs::GetBool("isBGM", true);
    isEffect = SecurityPlayerPrefs::GetBool("isEffect", true);
    isBGMPlaying = false;
    curBGM = nullptr;

    // The pool must be full before the clip loop, as each present clip copies AudioObjs_ into its
    // own list; a source added later would not reach them.
    for (int i = 0; i < MaxSound; ++i)
        AudioObjs_.emplace_back(MakeSource("AuidoSource" + std::to_string(i)));

    engine::AudioSystem& audio = engine::AudioSystem::Current();
    for (const char* name : SoundClips::All) {
        const bool present = audio.HasClip(name) || audio.RegisterClipFile(name, std::string("Sound/") + name);
        // A missing clip keeps its place, so m_List_Sound stays parallel to All, but it gets no
        // sources and no table entry; Find then answers null for its name.
        auto sound = std::make_unique<Sound>(*this, present ? name : "");
        if (present) {
            sound->List_Source = AudioObjs_;
            Dic_Sound[name] = sound.get();
        }
        m_List_Sound.push_back(std::move(sound));
    }
}

engine::AudioSource* SoundManager::MakeSource(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name, &transform());
    engine::AudioSource* source = go->AddComponent<engine::AudioSource>();
    go->SetActive(false);
    return source;
}

Sound* SoundManager::Find(const std::string& name) const {
    // A null answer is cached too, which holds because the table is filled in OnCreate and not
    // changed afterwards.
    if (lastAsked_ && name == lastName_) return lastFound_;
    auto it = Dic_Sound.find(name);
    lastFound_ = it == Dic_Sound.end() ? nullptr : it->second;
    lastName_ = name;
    lastAsked_ = true;
    return lastFound_;
}

void SoundManager::PlayEffect(const std::string& name, bool loop, float volume) {
    if (!isEffect) return;
    if (Sound* sound = Find(name)) sound->Play(loop, volume);
}

void SoundManager::PlayBGM(const std::string& name, bool loop, bool useFade, float volume) {
    if (!isBGM) return;
    if (isBGMPlaying && curBGM && curBGM->Clip == name) return; // the same track goes on
    Sound* next = Find(name);
    // No return here: an unknown name still stops or fades out the current track.
    if (!next) engine::LogError("clip이 없습니다. clip 이름을 확인하세요!");

    if (!useFade) {
        StopBGM(false, 0);
        if (!next) return;
        next->Play(loop, volume, engine::AudioBus::Music);
        isBGMPlaying = true;
        curBGM = next;
        return;
    }

    isFading = true;
    engine::SequenceHandle fade = engine::Tweens::Sequence();
    float offset = 0;
    if (curBGM && isBGMPlaying) {
        if (engine::AudioSource* source = curBGM->PlayAudio.Get())
            fade.Insert(0, VolumeTo(source, 0, kCrossFadeSeconds));
        fade.InsertCallback(kCrossFadeSeconds, [this, switching = next != nullptr] {
            if (!curBGM) return;
            curBGM->BGMStop();
            // With no next track the stopped one must not stay current, or asking for it
            // again would count as "already playing" and stay silent.
            if (!switching) {
                curBGM = nullptr;
                isBGMPlaying = false;
            }
        });
        offset = kCrossFadeSeconds;
    }
    if (next) {
        // After a playing track the new one starts at 0.5 + 0.01 = 0.51 s and rises from 0.52 to
        // 1.02 s; from silence it starts at 0.01 s and rises from 0.02 to 0.52 s.
        fade.InsertCallback(offset + 0.01f, [this, next, loop] {
            next->Play(loop, 0, engine::AudioBus::Music);
            curBGM = next;
            isBGMPlaying = true;
        });
        // The new track's source is only known once it started: the rise reads and sets
        // whatever source it plays on (its start value is read when the sequence gets there).
        fade.Insert(offset + 0.02f, engine::Tweens::To(
                                        [next] {
                                            engine::AudioSource* s = next->PlayAudio.Get();
                                            return s ? s->volume() : 0.0f;
                                        },
                                        [next](float v) {
                                            if (engine::AudioSource* s = next->PlayAudio.Get()) s->SetVolume(v);
                                        },
                                        volume, kCrossFadeSeconds)
                                        .SetTarget(this));
    }
    fade.OnComplete([this] { isFading = false; });
    fade.SetUpdate(true).SetTarget(this);
}

void SoundManager::StopBGM(bool useFade, float fadetime) {
    // Cleared at once, while a fade leaves curBGM set until its end, so PlayBGM asked for the same
    // track during the fade does not take it as already playing.
    isBGMPlaying = false;
    if (!curBGM) return;
    if (!useFade) {
        curBGM->BGMStop();
        curBGM = nullptr;
        return;
    }
    engine::SequenceHandle fade = engine::Tweens::Sequence();
    if (engine::AudioSource* source = curBGM->PlayAudio.Get()) fade.Insert(0, VolumeTo(source, 0, fadetime));
    Sound* track = curBGM;
    fade.InsertCallback(fadetime, [this, track] {
        track->BGMStop();
        if (curBGM == track) curBGM = nullptr; // a track started meanwhile goes on
    });
    fade.SetUpdate(true).SetTarget(this);
}

void SoundManager::SoundMgrUpdate() {
    // Overflow sources are not in AudioObjs_, so they are left as they are.
    for (const engine::Ref<engine::AudioSource>& ref : AudioObjs_)
        if (engine::AudioSource* source = ref.Get(); source && !source->isPlaying()) source->gameObject().SetActive(false);
}
