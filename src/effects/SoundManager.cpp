#include "effects/SoundManager.h"

#include "shell/SecurityPlayerPrefs.h"

#include <algorithm>

void SoundManager::Awake() {
    isBGM = SecurityPlayerPrefs::GetBool("isBGM", true);
    isEffect = SecurityPlayerPrefs::GetBool("isEffect", true);
    isBGMPlaying = false;
    curBGM.clear();
}

void SoundManager::PlayEffect(const std::string& name, bool loop, float volume) {
    (void)loop;
    (void)volume;
    calls.push_back("PlayEffect:" + name);
    if (isEffect) effectsPlayed.push_back(name);
}

void SoundManager::PlayBGM(const std::string& name, bool loop, bool useFade, float volume) {
    (void)loop;
    (void)useFade;
    (void)volume;
    calls.push_back("PlayBGM:" + name);
    if (!isBGM) return;
    if (isBGMPlaying && curBGM == name) return; // the same track goes on without a restart
    curBGM = name;
    isBGMPlaying = true;
}

void SoundManager::StopBGM(bool useFade, float fadetime) {
    (void)useFade;
    (void)fadetime;
    calls.push_back("StopBGM");
    isBGMPlaying = false;
    curBGM.clear();
}

bool SoundManager::Played(const std::string& name) const {
    return std::find(effectsPlayed.begin(), effectsPlayed.end(), name) != effectsPlayed.end();
}
