/*
 * Plays named clips through a replaceable backend and keeps its own list of live voices with their
 * volumes and fades. Starting a sound looks up the clip, opens the device if one was asked for,
 * and records the id the backend returns; stopping goes through StopVoice, which keeps the voice
 * list, the fade count and the music ids in step. Once a frame OnPostUpdate advances the backend,
 * moves the fades and removes ended voices. What the backend hears is the voice volume times its
 * bus volume, or 0 when muted.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {
// Reads a WAV file's length without opening the device; 0 when it is not a WAV we can parse.
bool WavLength(const std::filesystem::path& file, float& seconds) {
    // SDL decodes the whole file just to measure it. The byte count is divided by the frame size
    // and then the rate: 176400 bytes of 16-bit stereo at 44100 Hz are 44100 frames, so 1 second.
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length)) return false;
    const int bytesPerFrame = (SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    seconds = bytesPerFrame > 0 && spec.freq > 0
                  ? static_cast<float>(length / static_cast<Uint32>(bytesPerFrame)) / static_cast<float>(spec.freq)
                  : 0.0f;
    SDL_FreeWAV(buffer);
    return true;
}

// Only the path's side is lowered, so `ext` must be lower case and include the dot; "A.WAV"
// matches ".wav".
bool HasExtension(const std::filesystem::path& p, const char* ext) {
    std::string e = p.extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e == ext;
}
} // namespace

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    // The voices are stopped while the backend still exists, because StopVoice calls into it.
    StopAll();
    backend_.reset();
}

void AudioSystem::UseDeviceOutput() { wantDevice_ = true; }

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    // Voice ids belong to the backend that gave them out, so none may outlive the switch.
    StopAll();
    backend_ = std::move(backend);
    // An explicitly chosen backend withdraws an earlier device request; otherwise the next sound
    // could replace it.
    wantDevice_ = false;
}

NullAudioBackend* AudioSystem::nullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

NullAudioBackend& AudioSystem::RecordOutput() {
    auto recording = std::make_unique<NullAudioBackend>(true);
    NullAudioBackend& out = *recording;
    UseBackend(std::move(recording));
    return out;
}

void AudioSystem::EnsureOutput() {
    if (!wantDevice_ || deviceTried_) return;
    // Set before the attempt, so a device that fails to open is tried once and not again at every
    // sound.
    deviceTried_ = true;
    auto device = std::make_unique<SdlMixerAudioBackend>();
    std::string error;
    if (!device->Open(error)) {
        LogWarning("No audio device (" + error + "); playing without sound");
        return;
    }
    StopAll();
    backend_ = std::move(device);
}

bool AudioSystem::RegisterClip(const std::string& name, PcmBuffer pcm) {
    if (name.empty() || pcm.empty() || pcm.sampleRate <= 0 || pcm.channels <= 0) {
        LogWarning("Audio clip '" + name + "' has no samples");
        return false;
    }
    // Drops the old clip from the map, the lookup cache and the backend, so that none of them
    // keeps serving the earlier samples under this name.
    UnregisterClip(name);
    AudioClip clip;
    clip.name = name;
    clip.length = pcm.Length();
    clip.pcm = std::move(pcm);
    clips_[name] = std::move(clip);
    return true;
}

bool AudioSystem::RegisterClipFile(const std::string& name, std::string_view resourcePath) {
    // Like every resource path: relative, and never out of the resource root.
    const std::filesystem::path rel(resourcePath);
    bool safe = !rel.empty() && !rel.is_absolute() && !rel.has_root_name();
    for (const auto& part : rel)
        if (part == "..") safe = false;
    if (!safe) {
        LogWarning("Audio clip '" + name + "': refused path '" + std::string(resourcePath) + "'");
        return false;
    }
    // With an error code the file check below reports trouble as "not a file" instead of throwing.
    std::error_code ec;
    const auto base = Resources::Root() / rel;
    std::filesystem::path found;
    // The path as given wins, then ".wav", then ".ogg": "music/theme" tries "music/theme",
    // "music/theme.wav" and "music/theme.ogg". The suffix is appended, so a dot already in the
    // name is kept.
    for (const char* ext : {"", ".wav", ".ogg"}) {
        auto candidate = base;
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            found = candidate;
            break;
        }
    }
    if (found.empty()) {
        LogWarning("Audio clip '" + name + "': no file '" + std::string(resourcePath) + "'");
        return false;
    }
    float length = 0;
    // Only WAV files are measured. Another file, such as an OGG, is registered with length 0,
    // which ClipLength also returns for an unknown name.
    if (HasExtension(found, ".wav") && !WavLength(found, length)) {
        LogWarning("Audio clip '" + name + "': broken WAV file '" + std::string(resourcePath) + "'");
        return false;
    }
    UnregisterClip(name);
    AudioClip clip;
    clip.name = name;
    clip.file = found;
    clip.length = length;
    clips_[name] = std::move(clip);
    return true;
}

void AudioSystem::UnregisterClip(const std::string& name) {
    if (clips_.erase(name) == 0) return;
    // The cache holds pointers into clips_, so it is emptied whenever an entry is erased.
    found_ = {};
    backend_->ForgetClip(name);
}

// The slot comes from the length and three characters: "hit" gives 393 + 3224 + 735 + 116 = 4468,
// which is slot 20 of 32. Names may share a slot; the full name is compared, and the later find
// takes the slot over. Misses are not cached, so a clip registered later is found.
const AudioClip* AudioSystem::FindClip(const std::string& name) const {
    const size_t n = name.size();
    const size_t slot = n == 0 ? 0
                               : (n * 131 + static_cast<unsigned char>(name[0]) * 31 +
                                  static_cast<unsigned char>(name[n / 2]) * 7 + static_cast<unsigned char>(name[n - 1])) %
                                     std::tuple_size_v<decltype(found_)>;
    FoundClip& found = found_[slot];
    if (found.clip && found.name == name) return found.clip;
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    found.name = name;
    // Keeping the address is sound because an unordered_map does not move its elements when it
    // grows; only erasing one invalidates it.
    found.clip = &it->second;
    return found.clip;
}

float AudioSystem::ClipLength(const std::string& name) const {
    const AudioClip* c = FindClip(name);
    return c ? c->length : 0.0f;
}

std::vector<std::string> AudioSystem::ClipNames() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

bool AudioSystem::PlayOneShot(const std::string& name, float volume) {
    return StartVoice(name, volume, false, AudioBus::Effects) != 0;
}

bool AudioSystem::PlayMusic(const std::string& name, bool loop, float fadeInSeconds, float volume) {
    if (!HasClip(name)) return false;
    // A track that has ended but is still listed fails the IsVoicePlaying test and is started
    // again.
    if (musicVoice_ != 0 && musicName_ == name && IsVoicePlaying(musicVoice_)) return true;
    if (musicVoice_ != 0) {
        if (fadeInSeconds > 0) {
            FadeVoice(musicVoice_, 0, fadeInSeconds, true);
            // Only the latest outgoing track is remembered, for CurrentMusicVolume. One that was
            // already fading finishes by itself, since its fade lives in its Voice.
            fadingOutMusic_ = musicVoice_;
        } else {
            StopVoice(musicVoice_);
        }
        musicVoice_ = 0;
        musicName_.clear();
    }
    musicVoice_ = StartVoice(name, volume, loop, AudioBus::Music, fadeInSeconds);
    if (musicVoice_ != 0) musicName_ = name;
    return musicVoice_ != 0;
}

// The music ids are cleared at once, so IsMusicPlaying is false while the old track is still
// fading out, and PlayMusic may start a new one over it.
void AudioSystem::StopMusic(float fadeOutSeconds) {
    if (musicVoice_ == 0) return;
    if (fadeOutSeconds > 0) {
        FadeVoice(musicVoice_, 0, fadeOutSeconds, true);
        fadingOutMusic_ = musicVoice_;
    } else {
        StopVoice(musicVoice_);
    }
    musicVoice_ = 0;
    musicName_.clear();
}

bool AudioSystem::IsMusicPlaying() const { return musicVoice_ != 0 && IsVoicePlaying(musicVoice_); }

float AudioSystem::CurrentMusicVolume() const {
    const Voice* v = Find(musicVoice_ != 0 ? musicVoice_ : fadingOutMusic_);
    return v ? Effective(*v) : 0.0f;
}

void AudioSystem::SetMusicVolume(float volume) {
    // Slot 1 is the music bus and slot 0 the effects, the same mapping Effective uses.
    busVolume_[1] = std::clamp(volume, 0.0f, 1.0f);
    ApplyAll();
}

void AudioSystem::SetEffectVolume(float volume) {
    busVolume_[0] = std::clamp(volume, 0.0f, 1.0f);
    ApplyAll();
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    ApplyAll();
}

int AudioSystem::StartVoice(const std::string& clip, float volume, bool loop, AudioBus bus, float fadeInSeconds,
                            float pitch) {
    const AudioClip* c = FindClip(clip);
    if (!c) return 0;
    // Comes before the backend is used: opening the device stops all voices and swaps the backend,
    // so the new voice must start on the new one.
    EnsureOutput();
    Voice v{0, bus, std::clamp(volume, 0.0f, 1.0f)};
    const bool fade = fadeInSeconds > 0;
    const float target = v.volume;
    // A fading voice starts silent, so nothing is heard at full volume before the first fade step.
    if (fade) v.volume = 0;
    VoiceStart start;
    start.clip = c;
    start.volume = Effective(v);
    start.loop = loop;
    start.bus = bus;
    start.fadeSeconds = fade ? fadeInSeconds : 0;
    // Zero, negative or NaN speeds become 1; the null backend divides the clip length by this
    // value.
    start.pitch = pitch > 0 ? pitch : 1;
    v.id = backend_->Start(start);
    if (v.id == 0) return 0;
    // The voice must be listed before FadeVoice, which finds it by id.
    voices_.push_back(v);
    if (fade) FadeVoice(v.id, target, fadeInSeconds, false);
    return v.id;
}

void AudioSystem::SetVoiceVolume(int voice, float volume) {
    Voice* v = Find(voice);
    if (!v) return;
    v->volume = std::clamp(volume, 0.0f, 1.0f);
    // Setting a volume cancels a running fade, and with it the stop that was due at its end.
    SetFading(*v, false);
    Apply(*v);
}

float AudioSystem::VoiceVolume(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

void AudioSystem::FadeVoice(int voice, float target, float seconds, bool stopAtEnd) {
    Voice* v = Find(voice);
    if (!v) return;
    target = std::clamp(target, 0.0f, 1.0f);
    if (!(seconds > 0)) {
        v->volume = target;
        SetFading(*v, false);
        Apply(*v);
        if (stopAtEnd) StopVoice(voice);
        return;
    }
    SetFading(*v, true);
    // Starts from the volume reached so far, so a fade begun in the middle of another one
    // continues without a jump.
    v->fadeFrom = v->volume;
    v->fadeTo = target;
    v->fadeSeconds = seconds;
    v->fadeStart = Time::unscaledTime;
    v->stopAtEnd = stopAtEnd;
    backend_->FadeBegins(voice, target, seconds);
}

// Stopping an id twice, or one that is already gone, does nothing. FollowVoices depends on this,
// as it can list a voice twice.
void AudioSystem::StopVoice(int voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    backend_->Stop(voice);
    if (it->fading) --fadingVoices_;
    voices_.erase(it);
    if (voice == musicVoice_) {
        musicVoice_ = 0;
        musicName_.clear();
    }
    if (voice == fadingOutMusic_) fadingOutMusic_ = 0;
}

bool AudioSystem::IsVoicePlaying(int voice) const { return Find(voice) && backend_->IsPlaying(voice); }

// Taking voices from the back spares the vector from shifting the rest.
void AudioSystem::StopAll() {
    while (!voices_.empty()) StopVoice(voices_.back().id);
}

void AudioSystem::OnPostUpdate() {
    const double now = Time::unscaledTime;
    // Advance runs even on quiet frames, because the backend takes its clock from it.
    const bool mayHaveEnded = backend_->Advance(now);
    if (!mayHaveEnded && fadingVoices_ == 0) return; // nothing to follow this frame
    FollowVoices(now, mayHaveEnded);
}

// Kept out of OnPostUpdate, whose check ends most frames and so stays small.
void AudioSystem::FollowVoices(double now, bool mayHaveEnded) {
    std::vector<int>& finished = finished_; // kept from frame to frame; stopping never touches it
    finished.clear();
    // Voices are only collected here and stopped after the loop, since StopVoice erases from the
    // vector being walked.
    for (auto& v : voices_) {
        if (v.fading) {
            // A 2-second fade from 0.8 to 0 has t = 0.25 after half a second, which gives 0.6. A
            // late frame clamps to 1, so the fade ends exactly on its target.
            const float t = Clamp01(static_cast<float>((now - v.fadeStart) / v.fadeSeconds));
            v.volume = Lerp(v.fadeFrom, v.fadeTo, t);
            Apply(v);
            if (t >= 1) {
                SetFading(v, false);
                if (v.stopAtEnd) finished.push_back(v.id);
            }
        }
        if (mayHaveEnded && !backend_->IsPlaying(v.id)) finished.push_back(v.id);
    }
    for (int id : finished) StopVoice(id);
}

AudioSystem::Voice* AudioSystem::Find(int voice) {
    if (voice == 0) return nullptr;
    for (auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(int voice) const {
    if (voice == 0) return nullptr;
    for (const auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void AudioSystem::SetFading(Voice& v, bool fading) {
    // Adds the change of state (+1, 0 or -1), so setting the same state twice leaves the count
    // right.
    fadingVoices_ += static_cast<int>(fading) - static_cast<int>(v.fading);
    v.fading = fading;
}

// A voice at 0.5 on a bus at 0.8 plays at 0.4. Muting leaves the stored volumes alone, so unmuting
// brings them back.
float AudioSystem::Effective(const Voice& v) const {
    return muted_ ? 0.0f : v.volume * busVolume_[v.bus == AudioBus::Music ? 1 : 0];
}

void AudioSystem::Apply(const Voice& v) { backend_->SetVolume(v.id, Effective(v)); }

void AudioSystem::ApplyAll() {
    for (const auto& v : voices_) Apply(v);
}

void AudioSystem::OnApplicationPause(bool paused) { backend_->SetPaused(paused); }

} // namespace engine
