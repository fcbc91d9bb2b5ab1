#pragma once
#include "engine/tween/TweenHandle.h"

namespace engine {

// A timeline of tweens, intervals and callbacks (Tweens::Sequence()). The tweens put into it
// belong to it from then on: it updates them (they are no longer updated on their own), it
// ends them when it is killed, and their own delay and loops become part of their length.
// Build it before it starts (it first advances on the next frame's tween update); changes
// after that are ignored with a warning.
//
// Positions are in seconds from the sequence's start. Append puts a tween at the current end,
// Join at the position of the last thing added, Insert at a given position, Prepend at the
// start (everything else moves back by its length). Callbacks fire when the playhead reaches
// their position (also when it passes it backwards in a yoyo loop).
class SequenceHandle : public detail::TweenControl<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(detail::TweenKey key) : TweenControl(key) {}
    operator TweenHandle() const { return TweenHandle(key_); }

    SequenceHandle& Append(TweenHandle tween);
    SequenceHandle& Join(TweenHandle tween);
    SequenceHandle& Insert(float atPosition, TweenHandle tween);
    SequenceHandle& Prepend(TweenHandle tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(TweenCallback fn);
    SequenceHandle& PrependCallback(TweenCallback fn);
    SequenceHandle& InsertCallback(float atPosition, TweenCallback fn);
};

} // namespace engine
