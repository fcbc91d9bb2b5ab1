/*
 * Plays ClipName as an effect on enable, directly or through Invoke; an empty name or an absent
 * manager gives no sound.
 */
#include "effects/SoundPlayer.h"

#include "effects/SoundManager.h"

void SoundPlayer::OnEnable() {
    if (ignoreAutoEvent) return;
    if (Delay > 0)
        Invoke("Play", Delay, [this] { Play(); });
    else
        Play();
}

void SoundPlayer::Play() {
    if (ClipName.empty()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(ClipName, false, Volume);
}
