/*
 * Resolves a sequence handle on every call and passes the building step to the manager found with
 * it. If the sequence no longer exists the call does nothing, and the handle is returned either
 * way so that calls can be chained. Placement rests on the sequence's duration, its current end,
 * and on lastInsert, so the order of calls matters.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {
namespace {

// Callers look up the sequence first, so the warning is not given when the sequence itself is
// gone.
TweenData* ChildOf(const TweenHandle& tween) {
    TweenData* c = TweenManager::Find(tween.key());
    if (!c) LogWarning("Tweens: a killed or empty tween cannot go into a sequence");
    return c;
}

} // namespace

SequenceHandle& SequenceHandle::Append(TweenHandle tween) {
    TweenManager* m;
    // m is filled in by Find and used only if a sequence was found.
    if (TweenData* s = TweenManager::Find(key_, m))
        if (TweenData* c = ChildOf(tween)) m->Insert(*s, s->duration, *c);
    return *this;
}

SequenceHandle& SequenceHandle::Join(TweenHandle tween) {
    TweenManager* m;
    // After appending tweens of 2 and 1 seconds, a joined one starts at 2, beside the second.
    if (TweenData* s = TweenManager::Find(key_, m))
        if (TweenData* c = ChildOf(tween)) m->Insert(*s, s->lastInsert, *c);
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atPosition, TweenHandle tween) {
    TweenManager* m;
    if (TweenData* s = TweenManager::Find(key_, m))
        if (TweenData* c = ChildOf(tween)) m->Insert(*s, atPosition, *c);
    return *this;
}

SequenceHandle& SequenceHandle::Prepend(TweenHandle tween) {
    TweenManager* m;
    if (TweenData* s = TweenManager::Find(key_, m))
        if (TweenData* c = ChildOf(tween)) m->Insert(*s, 0, *c, true);
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    TweenManager* m;
    if (TweenData* s = TweenManager::Find(key_, m)) {
        // The fields are edited directly below, so permission is asked for here.
        if (!m->CanBuild(*s)) return *this;
        // Taken before the end moves: with duration 3 and an interval of 2, a following Join
        // starts at 3 and an Append at 5.
        s->lastInsert = s->duration;
        s->duration += std::max(0.0f, seconds);
    }
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    TweenManager* m;
    if (TweenData* s = TweenManager::Find(key_, m)) m->Prepend(*s, seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(TweenCallback fn) {
    TweenManager* m;
    if (TweenData* s = TweenManager::Find(key_, m)) m->InsertCallback(*s, s->duration, std::move(fn));
    return *this;
}

SequenceHandle& SequenceHandle::PrependCallback(TweenCallback fn) {
    TweenManager* m;
    if (TweenData* s = TweenManager::Find(key_, m)) m->InsertCallback(*s, 0, std::move(fn));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atPosition, TweenCallback fn) {
    TweenManager* m;
    if (TweenData* s = TweenManager::Find(key_, m)) m->InsertCallback(*s, atPosition, std::move(fn));
    return *this;
}

} // namespace engine
