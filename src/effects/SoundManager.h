#pragma once
#include "board/Singleton.h"

#include <string>
#include <vector>

// The one player of sound: effects by clip name and one music track at a time.
// Reached through Singleton<SoundManager>::Instance(). Until the engine's audio is wired in,
// every request is kept in `calls` ("PlayEffect:drop", "PlayBGM:clear_bgm", "StopBGM") so
// the game's sound can be checked headless.
class SoundManager : public Singleton<SoundManager> {
public:
    int MaxSound = 30;
    bool isBGM = true;    // music on (player option, key "isBGM")
    bool isEffect = true; // sound effects on (player option, key "isEffect")
    bool isBGMPlaying = false;
    bool isFading = false;
    std::string curBGM; // name of the current music track, "" when silent

    // Callers in the game pass loop false and volume 1.
    void PlayEffect(const std::string& name, bool loop = false, float volume = 1.0f);
    // Callers in the game pass loop true, fade true and volume 1.
    void PlayBGM(const std::string& name, bool loop = true, bool useFade = true, float volume = 1.0f);
    void StopBGM(bool useFade, float fadetime);

    // Every request in call order; `effectsPlayed` only the effects that passed the option.
    std::vector<std::string> calls;
    std::vector<std::string> effectsPlayed;
    void ClearRecord() {
        calls.clear();
        effectsPlayed.clear();
    }
    // Whether an effect of that name was played since the last ClearRecord.
    bool Played(const std::string& name) const;

protected:
    void Awake() override;
};
