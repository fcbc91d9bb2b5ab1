#include "effects/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "shell/SecurityPlayerPrefs.h"

namespace {
// The music fades over this long when a caller asks for a fade without a length.
constexpr float kBgmFadeSeconds = 0.5f;
} // namespace

void SoundManager::OnCreate() {
    isBGM = SecurityPlayerPrefs::GetBool("isBGM", true);
    isEffect = SecurityPlayerPrefs::GetBool("isEffect", true);
    isBGMPlaying = false;
    curBGM.clear();
}

void SoundManager::PlayEffect(const std::string& name, bool loop, float volume) {
    (void)loop;
    if (!isEffect) return;
    engine::AudioSystem::Current().PlayOneShot(name, volume);
}

void SoundManager::PlayBGM(const std::string& name, bool loop, bool useFade, float volume) {
    if (!isBGM) return;
    if (isBGMPlaying && curBGM == name) return; // the same track goes on without a restart
    curBGM = name;
    isBGMPlaying = true;
    engine::AudioSystem::Current().PlayMusic(name, loop, useFade ? kBgmFadeSeconds : 0, volume);
}

void SoundManager::StopBGM(bool useFade, float fadetime) {
    isBGMPlaying = false;
    curBGM.clear();
    engine::AudioSystem::Current().StopMusic(useFade ? fadetime : 0);
}
