#include "support/CallRecorder.h"

#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace testsupport {

// The previous sink is read before this one is installed, so it can be restored later.
CallRecorder::CallRecorder() : previous_(CallSink::Current()) { CallSink::Install(this); }

// Nested recorders must end in reverse order of creation, or an older sink would be put back too
// early.
CallRecorder::~CallRecorder() { CallSink::Install(previous_); }

// Returns copies in the order of the calls, so the result stays valid while recording goes on.
std::vector<ManagerCall> CallRecorder::Of(std::string_view manager) const {
    std::vector<ManagerCall> out;
    for (const ManagerCall& c : calls)
        if (c.manager == manager) out.push_back(c);
    return out;
}

std::vector<ManagerCall> CallRecorder::Of(std::string_view manager, std::string_view name) const {
    std::vector<ManagerCall> out;
    for (const ManagerCall& c : calls)
        if (c.manager == manager && c.name == name) out.push_back(c);
    return out;
}

int CallRecorder::Count(std::string_view manager, std::string_view name) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const ManagerCall& c) {
        return c.manager == manager && c.name == name;
    }));
}

// Searches from the newest call back and gives null when nothing matches. The pointer leads into
// the recorder's own list, so use it before more calls are recorded.
const ManagerCall* CallRecorder::Last(std::string_view manager, std::string_view name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->manager == manager && it->name == name) return &*it;
    return nullptr;
}

namespace {
// Every clip name the game plays.
constexpr const char* kGameClips[] = {
    "intro_bgm", "play_bgm1", "play_bgm2", "pvpbgm1", "pvpbgm2", "clear_bgm", "movehurryup", "4m", "tm",
    "combo1", "combo2", "combo3", "combo4", "blockchange", "popup", "shuffle", "bonus_time", "move_make", "drop",
    "line", "bomb", "bigshot", "combine", "lightning", "rainbow_rainbow", "butterfly_ready", "ice_crush",
    "cage_destroy", "bottle_destroy", "defense_destroy", "cracker_destroy", "coinbox_destroy", "cre_candy2",
    "bigGemvar_destroy1", "w_crush", "slate_find", "object_down", "jam", "icecream_grows", "mcolor",
    "magicbook_color_change", "bear_jump", "jellymon_eat", "spiral_destroy", "holycup_destroy", "timebomb_ticking",
    "timebomb_explode", "owl", "button_click", "buy", "coin", "reward", "gameover", "star1_popup", "star2_popup",
    "star3_popup", "star_c", "hiscore", "clear", "play_click", "bomb_in", "countdown", "plus", "pvpattack1",
    "pvpwin"};
} // namespace

// Needs a current audio system, and keeps only a pointer to its output without owning it.
SoundRecorder::SoundRecorder(std::initializer_list<const char*> extraClips) {
    engine::AudioSystem& audio = engine::AudioSystem::Current();
    out_ = &audio.RecordOutput();
    engine::AudioSynth::Tone silent;
    // One hundredth of a second is enough, because the tests look at clip names and not at the
    // sound.
    silent.seconds = 0.01f;
    for (const char* clip : kGameClips) audio.RegisterClip(clip, engine::AudioSynth::Make(silent));
    for (const char* clip : extraClips) audio.RegisterClip(clip, engine::AudioSynth::Make(silent));
}

std::vector<std::string> SoundRecorder::Effects() const { return out_->StartedClips(engine::AudioBus::Effects); }

std::vector<std::string> SoundRecorder::Music() const { return out_->StartedClips(engine::AudioBus::Music); }

// Looks at the effects bus only, so a clip started as music has to be checked through Music.
bool SoundRecorder::Played(std::string_view clip) const {
    const auto effects = Effects();
    return std::find(effects.begin(), effects.end(), clip) != effects.end();
}

void SoundRecorder::Clear() { out_->ClearCalls(); }

} // namespace testsupport
