/*
 * Turns clips into mixer chunks and plays them on 64 channels. Start finds or makes the chunk,
 * lets the mixer pick a free channel and returns an id that joins the channel to its start count.
 * SetVolume, Stop and IsPlaying go back through Channel, which refuses an id once its channel has
 * been started again. Chunks are cached by clip name, and resampled ones by name and pitch, until
 * ForgetClip or the destructor frees them. Open must succeed before Start can give a voice.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include "engine/Log.h"
#include "engine/audio/Resample.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {
constexpr int kChannels = 64;
constexpr int kChannelBits = 8; // voice id = generation << 8 | (channel + 1)

// Low byte first whatever the machine's own order, as WAV requires.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}

// Our samples wrapped as a WAV file in memory, so the mixer converts them to the device format.
std::vector<uint8_t> ToWav(const PcmBuffer& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    const char* riff = "RIFF";
    out.insert(out.end(), riff, riff + 4);
    // The RIFF size leaves out its own 8 bytes of tag and length: 44 header bytes - 8 = 36.
    Put32(out, 36 + dataBytes);
    const char* wavefmt = "WAVEfmt ";
    out.insert(out.end(), wavefmt, wavefmt + 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, static_cast<uint16_t>(pcm.channels));
    Put32(out, static_cast<uint32_t>(pcm.sampleRate));
    Put32(out, static_cast<uint32_t>(pcm.sampleRate * pcm.channels * 2));
    Put16(out, static_cast<uint16_t>(pcm.channels * 2));
    Put16(out, 16);
    const char* data = "data";
    out.insert(out.end(), data, data + 4);
    Put32(out, dataBytes);
    for (int16_t s : pcm.samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}
} // namespace

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (!open_) {
        // The subsystem may be running although the device failed to open; then it is all there is
        // to undo.
        if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    // Freeing a pitched chunk leaves its samples alone; clearing the map releases them, so it has
    // to come second.
    for (auto& [key, p] : pitched_) Mix_FreeChunk(p.chunk);
    pitched_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::Open(std::string& error) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Set before the device is tried, so that the destructor shuts the subsystem down even when
    // Mix_OpenAudio fails.
    sdlAudioInit_ = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // Ids carry a generation of at least 1, so 0 marks a channel that has not been started.
    generation_.assign(kChannels, 0);
    channelClip_.assign(kChannels, std::string());
    open_ = true;
    return true;
}

Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const AudioClip& clip) {
    // The name alone is the key: new data under an old name is not heard until ForgetClip drops
    // the chunk. Failures are not cached, so each later start tries again and logs again.
    auto it = chunks_.find(clip.name);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (clip.fromFile()) {
        chunk = Mix_LoadWAV(clip.file.string().c_str());
    } else if (!clip.pcm.empty()) {
        const auto wav = ToWav(clip.pcm);
        // The mixer decodes into memory of its own, so `wav` may go at the end of this block; the
        // 1 makes it close the stream.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (!chunk) {
        LogWarning("Audio clip '" + clip.name + "' could not be decoded: " + Mix_GetError());
        return nullptr;
    }
    chunks_[clip.name] = chunk;
    return chunk;
}

Mix_Chunk* SdlMixerAudioBackend::PitchedChunk(const AudioClip& clip, float pitch) {
    Mix_Chunk* plain = ChunkFor(clip);
    // Rounding keeps the cache small and its keys exact: 1.004 becomes 100 and plays the plain
    // chunk, 1.496 shares the chunk for 150.
    const int hundredths = static_cast<int>(std::lround(pitch * 100));
    if (!plain || hundredths == 100 || hundredths <= 0) return plain;
    const auto key = std::make_pair(clip.name, hundredths);
    if (auto it = pitched_.find(key); it != pitched_.end()) return it->second.chunk;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels) || format != AUDIO_S16SYS || channels <= 0) return plain;
    // alen counts bytes: in stereo a frame takes 4, so 4000 bytes are 1000 frames.
    const auto frames = static_cast<std::size_t>(plain->alen) / (2u * static_cast<std::size_t>(channels));
    Pitched p{nullptr, ResampleS16(reinterpret_cast<const int16_t*>(plain->abuf), frames, channels,
                                   static_cast<float>(hundredths) / 100.0f)};
    // A very short clip can round down to nothing (1 frame at pitch 2) and is then played
    // unpitched.
    if (p.samples.empty()) return plain;
    p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()), static_cast<Uint32>(p.samples.size() * 2));
    if (!p.chunk) return plain;
    Mix_Chunk* chunk = p.chunk;
    pitched_.emplace(key, std::move(p)); // moving the vector keeps its buffer where the chunk points
    return chunk;
}

int SdlMixerAudioBackend::Start(const VoiceStart& start) {
    if (!open_ || !start.clip) return 0;
    Mix_Chunk* chunk = PitchedChunk(*start.clip, start.pitch);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, start.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0; // every channel busy
    // A channel keeps the volume of its previous voice, so it is set on each start, once the
    // channel is known. 0.5 gives 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::clamp(start.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    int& slot = generation_[static_cast<size_t>(channel)];
    // Runs from 1 to 0x7fffff and then back to 1; shifted by 8 bits, the largest still fits a
    // positive int.
    slot = (slot % 0x7fffff) + 1; // stays positive and inside the id's bits
    const int gen = slot;
    channelClip_[static_cast<size_t>(channel)] = start.clip->name;
    // Generation 3 on channel 4 gives 3 * 256 + 5 = 773; Channel takes it apart again. The + 1
    // keeps the low byte from being 0.
    return (gen << kChannelBits) | (channel + 1);
}

int SdlMixerAudioBackend::Channel(int voice) const {
    if (!open_ || voice <= 0) return -1;
    const int channel = (voice & ((1 << kChannelBits) - 1)) - 1;
    if (channel < 0 || channel >= kChannels) return -1;
    if (generation_[static_cast<size_t>(channel)] != (voice >> kChannelBits)) return -1;
    return channel;
}

// A stale id is ignored, so a late fade cannot change a newer voice on the same channel.
void SdlMixerAudioBackend::SetVolume(int voice, float volume) {
    const int channel = Channel(voice);
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

void SdlMixerAudioBackend::Stop(int voice) {
    const int channel = Channel(voice);
    if (channel >= 0) Mix_HaltChannel(channel);
}

// The mixer counts a paused channel as playing, so a voice does not seem finished during
// SetPaused.
bool SdlMixerAudioBackend::IsPlaying(int voice) const {
    const int channel = Channel(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerAudioBackend::ForgetClip(const std::string& name) {
    auto it = chunks_.find(name);
    // Without a plain chunk there are no pitched ones either, since PitchedChunk loads the plain
    // one first.
    if (it == chunks_.end()) return;
    // A chunk may only be freed once no channel plays it.
    for (int ch = 0; ch < kChannels; ++ch)
        if (channelClip_[static_cast<size_t>(ch)] == name) Mix_HaltChannel(ch);
    for (auto p = pitched_.begin(); p != pitched_.end();) {
        if (p->first.first != name) {
            ++p;
            continue;
        }
        Mix_FreeChunk(p->second.chunk);
        p = pitched_.erase(p);
    }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

void SdlMixerAudioBackend::SetPaused(bool paused) {
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

} // namespace engine
