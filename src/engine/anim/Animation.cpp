/*
 * Plays one clip at a time from a list, addressed by index. Play and Stop only set the index,
 * clock and serial; Update then moves the clock, fires the events it passed, reports progress and
 * ends a clip that has run out. A changed serial tells Update that a handler started or stopped
 * something, so it drops the rest of that frame.
 */
#include "engine/anim/Animation.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/ClipEvents.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void Animation::AddClip(AnimationClip clip) { clips_.push_back(std::move(clip)); }

// The pointer is into clips_, so a later AddClip may invalidate it.
const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::Play() { return PlayIndex(clips_.empty() ? -1 : 0); }

bool Animation::Play(const std::string& name) {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return PlayIndex(static_cast<int>(i));
    LogWarning("[Animation] no clip named \"" + name + "\" on " + gameObject().name());
    return false;
}

bool Animation::PlayIndex(int index) {
    ++serial_;
    if (index < 0) {
        playing_ = -1;
        return false;
    }
    playing_ = index;
    time_ = 0;
    justStarted_ = true;
    return true;
}

void Animation::Stop() {
    ++serial_;
    playing_ = -1;
    time_ = 0;
}

bool Animation::IsPlaying(const std::string& name) const {
    return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

void Animation::Start() {
    if (playAutomatically && !isPlaying()) Play();
}

void Animation::Update() {
    if (playing_ < 0) return;
    const AnimationClip clip = clips_[static_cast<size_t>(playing_)]; // events may add clips
    const double from = time_;
    const bool entered = justStarted_;
    justStarted_ = false;
    // The first update after a Play leaves the clock at 0, so events at time 0 fire and onUpdate
    // sees the first frame.
    if (!entered) time_ += Time::deltaTime * clip.speed;
    if (!FireEvents(clip, from, time_, entered)) return;
    float progress = 1;
    if (clip.length > 0) {
        const double n = time_ / clip.length;
        // At 5 seconds into a 2 second clip n is 2.5: looped gives 0.5, unlooped gives 1.
        progress = clip.loop ? static_cast<float>(n - std::floor(n)) : static_cast<float>(std::min(1.0, n));
    }
    if (clip.onUpdate) clip.onUpdate(progress);
    if (!clip.loop && time_ >= clip.length && playing_ >= 0) playing_ = -1; // held on its last frame
}

bool Animation::FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
    if (clip.events.empty()) return true;
    const auto self = SharedFromThis();
    const uint64_t serial = serial_;
    const auto dispatch = [&](const AnimationEvent& e) {
        // Gathered before calling, since a handler may change the component list; each Ref is
        // checked again just before its call.
        std::vector<std::pair<Ref<Component>, AnimationEventReceiver*>> receivers;
        for (const auto& c : gameObject().components())
            if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(Ref<Component>(c), r);
        for (auto& [ref, receiver] : receivers)
            if (Component* comp = ref.Get(); comp && comp->isActiveAndEnabled()) receiver->OnAnimationEvent(e.name, e.value);
        return !IsDestroyed() && serial_ == serial;
    };
    return FirePassedEvents(clip.events, clip.length, clip.loop, from, to, includeFrom, dispatch);
}

} // namespace engine
