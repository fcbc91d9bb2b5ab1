#pragma once
#include "engine/Ref.h"
#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioSource.h"

#include <string>
#include <vector>

class SoundManager;

// One clip of the sound manager's list and the sources it may start on: the shared pool in
// pool order, then an overflow source of its own if it ever needed one.
//
// What callers may rely on:
// - A clip starts at most once per frame, however many callers ask in that frame.
// - It takes the first source of its list that is not playing; with every source busy the
//   request is dropped, logged only while the clip has no last source (it never played,
//   or its music was stopped); a looped one then gets an overflow source of its own.
class Sound {
public:
    Sound(SoundManager& owner, std::string clip) : owner_(&owner), Clip(std::move(clip)) {}

private:
    SoundManager* owner_; // the manager owns this Sound and outlives it

public:
    std::string Clip; // the clip's name; empty for a list entry without a clip
    std::vector<engine::Ref<engine::AudioSource>> List_Source;
    engine::Ref<engine::AudioSource> PlayAudio; // the source of its last start
    double Nowtime = -1;                        // frame time of its last start

    void Play(bool loop, float volume, engine::AudioBus bus = engine::AudioBus::Effects);
    // Stops its last source, clears that source's clip and forgets it.
    void BGMStop();
    // Pitch of every source in its list.
    void SetSpeed(float speed);
};
