/*
 * Steps through a list of sprite names over time and hands the current one to a component of the
 * same object that can show it. Update gathers tick time in elapsed_ and turns it into index
 * steps, while Play, Pause, Rewind and SetFrames change the same index and flags from outside.
 * Those calls also set controlled_, which keeps a later Start from resetting what they chose.
 */
#include "engine/render/SpriteAnimation.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteHolder.h"

#include <cmath>

namespace engine {

SpriteHolder* SpriteAnimation::Target() {
    // Looked up at each showing, so no pointer is kept to a component that may since be destroyed.
    for (const auto& c : gameObject().components())
        if (!c->IsDestroyed())
            if (auto* h = dynamic_cast<SpriteHolder*>(c.get())) return h;
    return nullptr;
}

int SpriteAnimation::FirstIndex() const {
    return framesPerSecond < 0 && !frames.empty() ? static_cast<int>(frames.size()) - 1 : 0;
}

float SpriteAnimation::duration() const {
    if (frames.empty() || framesPerSecond == 0) return 0;
    return static_cast<float>(frames.size()) / std::abs(framesPerSecond);
}

void SpriteAnimation::Show() {
    if (index_ < 0 || index_ >= frameCount()) return;
    if (SpriteHolder* t = Target()) t->SetSprite(frames[static_cast<size_t>(index_)]);
}

void SpriteAnimation::Start() {
    if (playOnStart && !controlled_) ResetToBeginning();
}

void SpriteAnimation::Play() {
    controlled_ = true;
    if (frames.empty()) return;
    if (finished_ || index_ < 0 || index_ >= frameCount()) {
        index_ = FirstIndex();
        elapsed_ = 0;
    }
    finished_ = false;
    playing_ = true;
    Show();
}

void SpriteAnimation::Pause() {
    controlled_ = true;
    playing_ = false;
}

void SpriteAnimation::Rewind() {
    controlled_ = true;
    index_ = FirstIndex();
    elapsed_ = 0;
    finished_ = false;
    Show();
}

void SpriteAnimation::ResetToBeginning() {
    Rewind();
    playing_ = !frames.empty();
}

void SpriteAnimation::SetFrames(std::vector<std::string> names) {
    frames = std::move(names);
    ResetToBeginning();
}

void SpriteAnimation::Update() {
    if (!playing_ || frames.empty() || framesPerSecond == 0) return;
    elapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
    const double frameTime = 1.0 / std::abs(framesPerSecond);
    const int step = framesPerSecond > 0 ? 1 : -1;
    const int count = frameCount();
    bool changed = false;
    // A little slack so that six frames of 1/60 s make one frame at 10 per second.
    while (elapsed_ + 1e-6 >= frameTime) {
        // A long tick can pass several frames: at 20 per second, 0.12 s takes two steps of 0.05
        // and keeps 0.02.
        elapsed_ -= frameTime;
        const int next = index_ + step;
        if (next < 0 || next >= count) {
            if (!loop) {
                playing_ = false;
                finished_ = true;
                elapsed_ = 0;
                if (changed) Show();
                // The state is settled before listeners run, so one that calls Play restarts from
                // FirstIndex, and returning at once leaves that restart untouched.
                onFinished.Invoke();
                return;
            }
            index_ = next < 0 ? count - 1 : 0;
        } else {
            index_ = next;
        }
        changed = true;
    }
    if (changed) Show();
}

} // namespace engine
