/*
 * Simulates playback on the engine's unscaled clock without making sound. Start notes when a voice
 * began and how long it lasts, Advance moves the clock and removes voices that have run out, and a
 * pause shifts the start times. A cached earliest end time lets most calls to Advance skip the
 * voice list. When recording, starts, fades and stops are also logged.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/Time.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
constexpr double kEndSlack = 1e-6; // far above the rounding of a time minus a start
} // namespace

int NullAudioBackend::Start(const VoiceStart& start) {
    if (!start.clip) return 0;
    // A sound can start between two Advance calls, so the clock is read afresh.
    now_ = Time::unscaledTime;
    const int id = nextId_++;
    // The name is only for the calls a recording backend keeps.
    voices_.push_back({id, recording_ ? start.clip->name : std::string(), start.clip->length / start.pitch, start.loop,
                       start.volume, start.bus, now_, true});
    // A new voice can only bring the next check forward. A 2-second clip at pitch 2 has length 1,
    // so it is due 1 second from now.
    if (!start.loop) quietUntil_ = std::min(quietUntil_, now_ + static_cast<double>(voices_.back().length) - kEndSlack);
    if (recording_)
        calls_.push_back({CallKind::Start, id, start.clip->name, start.volume, start.loop, start.bus, start.fadeSeconds,
                          now_, start.pitch});
    return id;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

void NullAudioBackend::FadeBegins(int voice, float target, float seconds) {
    const Voice* v = Find(voice);
    if (!v || !recording_) return;
    calls_.push_back({CallKind::Fade, voice, v->clip, target, v->loop, v->bus, seconds, Time::unscaledTime});
}

void NullAudioBackend::Stop(int voice) {
    Voice* v = Find(voice);
    if (!v) return;
    // Logged before the erase, while `v` still points at the voice.
    if (recording_) calls_.push_back({CallKind::Stop, voice, v->clip, v->volume, v->loop, v->bus, 0, Time::unscaledTime});
    voices_.erase(voices_.begin() + (v - voices_.data())); // only this one stopped
}

bool NullAudioBackend::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    return v && v->playing;
}

void NullAudioBackend::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        pausedAt_ = now_;
        return;
    }
    // Moving the start by the length of the pause keeps the time played: started at 10, paused at
    // 12 and resumed at 15, a voice counts from 13 and has still played 2 seconds.
    for (auto& v : voices_) v.started += now_ - pausedAt_;
}

bool NullAudioBackend::Advance(double now) {
    // The clock moves during a pause too, because SetPaused measures the pause by it.
    now_ = now;
    if (paused_ || now_ < quietUntil_) return false;
    return EndVoices();
}

bool NullAudioBackend::EndVoices() {
    bool ended = false;
    // The earliest end is rebuilt from the voices that remain; with none, or only loops, it stays
    // infinite until Start lowers it.
    quietUntil_ = std::numeric_limits<double>::infinity();
    for (auto& v : voices_) {
        if (v.loop) continue;
        if (now_ - v.started >= static_cast<double>(v.length)) {
            v.playing = false;
            ended = true;
        } else {
            quietUntil_ = std::min(quietUntil_, v.started + static_cast<double>(v.length) - kEndSlack);
        }
    }
    // Erased after the loop, so the walk is not disturbed. From then on Find returns null for
    // these ids, and IsPlaying reports false.
    if (ended) std::erase_if(voices_, [](const Voice& x) { return !x.playing; });
    return ended;
}

std::vector<NullAudioBackend::Call> NullAudioBackend::Starts() const {
    std::vector<Call> out;
    for (const auto& c : calls_)
        if (c.kind == CallKind::Start) out.push_back(c);
    return out;
}

std::vector<std::string> NullAudioBackend::StartedClips(AudioBus bus) const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.kind == CallKind::Start && c.bus == bus) out.push_back(c.clip);
    return out;
}

float NullAudioBackend::VolumeOf(int voice) const {
    const Voice* v = Find(voice);
    return v && v->playing ? v->volume : 0.0f;
}

int NullAudioBackend::playingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

// An unknown or ended id gives null, which is why SetVolume, FadeBegins and Stop ignore such
// voices.
const NullAudioBackend::Voice* NullAudioBackend::Find(int voice) const {
    for (const auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

NullAudioBackend::Voice* NullAudioBackend::Find(int voice) {
    for (auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

} // namespace engine
