#pragma once
#include "board/Singleton.h"

#include <string>

// The one player of sound: effects by clip name and one music track at a time, played
// through the engine's audio system. Reached through SoundManager::Instance(). It keeps only
// what the game reads back (the options and the current track); tests hear what was played
// on the engine's recording output (AudioSystem::RecordOutput).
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

protected:
    void OnCreate() override;
};
