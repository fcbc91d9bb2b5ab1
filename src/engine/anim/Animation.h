#pragma once
#include "engine/Component.h"
#include "engine/anim/AnimatorState.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A clip of a clip animation is the same record as an animator's state: `length` seconds,
// played once (holding its last frame) or looped, at `speed`; `onUpdate` gets its progress
// 0..1 every frame it plays; its events fire as it passes their time.
using AnimationClip = AnimatorState;

// A clip animation on an object (the simple kind, without states or parameters): one clip
// plays at a time, the first clip added is the default one. Events go to every
// AnimationEventReceiver on the object. It advances in its Update on scaled time, so it
// stands still while its object is inactive and goes on where it was when shown again;
// Stop() ends it.
class Animation : public Component {
public:
    // Plays the default clip when the component starts.
    bool playAutomatically = false;

    void AddClip(AnimationClip clip);
    // The default clip; none while there are no clips.
    const AnimationClip* clip() const { return clips_.empty() ? nullptr : &clips_.front(); }
    const AnimationClip* GetClip(const std::string& name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

    // Plays the default (or the named) clip from its start; false, with a log line for an
    // unknown name, when there is nothing to play.
    bool Play();
    bool Play(const std::string& name);
    void Stop();

    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(const std::string& name) const;
    // Seconds into the playing clip.
    float time() const { return static_cast<float>(time_); }

protected:
    void Start() override;
    void Update() override;

private:
    bool PlayIndex(int index);
    // False when an event stopped or replaced the clip, or destroyed the component.
    bool FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom);

    std::vector<AnimationClip> clips_;
    int playing_ = -1;
    double time_ = 0;
    bool justStarted_ = false;
    uint64_t serial_ = 0; // bumped by every Play and Stop
};

} // namespace engine
