#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace engine {

class SpriteHolder;

// Frame-by-frame sprite animation of the sprite renderer (or UI sprite) on the same object.
// Each frame shows for 1 / |framesPerSecond| seconds; a negative rate plays the frames
// backwards. Without loop it stops on its last frame after frames / |fps| seconds and
// raises onFinished once. It starts playing when it starts, unless playOnStart is off or
// it was played, paused or rewound before that.
class SpriteAnimation : public Component {
public:
    std::vector<std::string> frames;
    float framesPerSecond = 20;
    bool loop = true;
    bool playOnStart = true;
    bool ignoreTimeScale = false;
    Event<> onFinished;

    // Plays on from the current frame; from the beginning when it had finished.
    void Play();
    void Pause();
    // To the first frame (the last one for a negative rate), playing.
    void ResetToBeginning();
    // To the first frame, keeping whether it plays.
    void Rewind();
    // Replaces the frames and starts them from the beginning.
    void SetFrames(std::vector<std::string> names);

    bool isPlaying() const { return playing_; }
    bool finished() const { return finished_; }
    int frameIndex() const { return index_; }
    int frameCount() const { return static_cast<int>(frames.size()); }
    // Seconds a full run takes (frames / |fps|); 0 when it cannot play.
    float duration() const;

protected:
    void Start() override;
    void Update() override;

private:
    int FirstIndex() const;
    void Show();
    SpriteHolder* Target();

    int index_ = 0;
    double elapsed_ = 0;
    bool playing_ = false;
    bool finished_ = false;
    bool controlled_ = false; // told what to do before Start
};

} // namespace engine
