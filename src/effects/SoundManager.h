#pragma once
#include "board/Singleton.h"
#include "effects/Sound.h"
#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"

#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

// The one player of sound: effects by clip name and one music track at a time, reached through
// SoundManager::Instance(). All clips share a pool of MaxSound audio sources, children named
// "AuidoSource0", "AuidoSource1", ...; music runs on one of them like any effect.
//
// What callers may rely on:
// - The clip list is every name of SoundClips::All, each loaded from "Sound/<name>" under the
//   resources unless the audio system already knows a clip of that name (tests register
//   theirs first). A missing file is logged once and leaves an entry that plays nothing.
// - PlayEffect does nothing with effects off or for an unknown name, silently.
// - PlayBGM with music off does nothing; the track already playing goes on without a
//   restart; a fading switch takes the old track to 0 in 0.5 s, starts the new one at volume 0
//   0.01 s later and raises it to the asked volume over 0.5 s from 0.02 s after that point.
//   `isFading` is set for the whole switch, also when the new name is no clip.
// - Fades run on unscaled time, so a paused game still finishes them.
// - Tests hear what played on the audio system's recording output; nothing is kept here.
class SoundManager : public Singleton<SoundManager> {
public:
    int MaxSound = 30;
    bool isBGM = true;    // music on (player option, key "isBGM")
    bool isEffect = true; // sound effects on (player option, key "isEffect")
    bool isBGMPlaying = false;
    bool isFading = false;
    Sound* curBGM = nullptr; // the current music track, none when silent

    // Callers in the game pass loop false and volume 1.
    void PlayEffect(const std::string& name, bool loop = false, float volume = 1.0f);
    // Callers in the game pass loop true, fade true and volume 1.
    void PlayBGM(const std::string& name, bool loop = true, bool useFade = true, float volume = 1.0f);
    void StopBGM(bool useFade, float fadetime);

    // Deactivates every shared source that is not playing; nothing in the game calls it.
    void SoundMgrUpdate();
    void SoundUpdate() { SoundMgrUpdate(); }
    // Clips load when the manager is made; kept for callers that ask for it.
    void PreLoadAudioData() {}

    // The name of the current music track, "" when silent.
    std::string curBGMName() const { return curBGM ? curBGM->Clip : std::string(); }
    Sound* Find(const std::string& name) const;
    const std::vector<engine::Ref<engine::AudioSource>>& AudioObjs() const { return AudioObjs_; }

    // A deactivated child with one audio source (the pool's and the overflow's sources).
    engine::AudioSource* MakeSource(const std::string& name);

protected:
    void OnCreate() override;

private:
    static constexpr float kCrossFadeSeconds = 0.5f;

    std::vector<std::unique_ptr<Sound>> m_List_Sound;
    // Looked up by name on every sound played: hashed, never walked in order. The list is
    // made once, so the last answer holds for as long as the same name is asked again (a
    // burst of pieces asks for its clip once a piece).
    std::unordered_map<std::string, Sound*> Dic_Sound;
    mutable std::string lastName_;
    mutable Sound* lastFound_ = nullptr;
    mutable bool lastAsked_ = false;
    std::vector<engine::Ref<engine::AudioSource>> AudioObjs_;
};
