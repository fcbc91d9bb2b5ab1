#include "engine/tween/SequenceHandle.h"

#include "engine/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {
namespace {

TweenData* ChildOf(const TweenHandle& tween) {
    TweenData* c = TweenManager::Find(tween.key());
    if (!c) LogWarning("Tweens: a killed or empty tween cannot go into a sequence");
    return c;
}

} // namespace

SequenceHandle& SequenceHandle::Append(TweenHandle tween) {
    if (TweenData* s = TweenManager::Find(key_))
        if (TweenData* c = ChildOf(tween)) TweenManager::Current()->Insert(*s, s->duration, *c);
    return *this;
}

SequenceHandle& SequenceHandle::Join(TweenHandle tween) {
    if (TweenData* s = TweenManager::Find(key_))
        if (TweenData* c = ChildOf(tween)) TweenManager::Current()->Insert(*s, s->lastInsert, *c);
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atPosition, TweenHandle tween) {
    if (TweenData* s = TweenManager::Find(key_))
        if (TweenData* c = ChildOf(tween)) TweenManager::Current()->Insert(*s, atPosition, *c);
    return *this;
}

SequenceHandle& SequenceHandle::Prepend(TweenHandle tween) {
    if (TweenData* s = TweenManager::Find(key_))
        if (TweenData* c = ChildOf(tween)) TweenManager::Current()->Insert(*s, 0, *c, true);
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (TweenData* s = TweenManager::Find(key_)) {
        if (!TweenManager::Current()->CanBuild(*s)) return *this;
        s->lastInsert = s->duration;
        s->duration += std::max(0.0f, seconds);
    }
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (TweenData* s = TweenManager::Find(key_)) TweenManager::Current()->Prepend(*s, seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(TweenCallback fn) {
    if (TweenData* s = TweenManager::Find(key_)) TweenManager::Current()->InsertCallback(*s, s->duration, std::move(fn));
    return *this;
}

SequenceHandle& SequenceHandle::PrependCallback(TweenCallback fn) {
    if (TweenData* s = TweenManager::Find(key_)) TweenManager::Current()->InsertCallback(*s, 0, std::move(fn));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atPosition, TweenCallback fn) {
    if (TweenData* s = TweenManager::Find(key_)) TweenManager::Current()->InsertCallback(*s, atPosition, std::move(fn));
    return *this;
}

} // namespace engine
