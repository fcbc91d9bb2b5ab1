/*
 * The counter run_ decides which run may go on: BeginRun raises it for a new one, OnDisable to cut
 * off the current one.
 */
#include "effects/WorldObjectAnimation.h"

void WorldObjectAnimation::SetLoop(bool isLoop) {
    if (!IsCantLoop) IsLoop = isLoop;
}

void WorldObjectAnimation::OnEnable() {
    if (IsLoop) Actor();
}

void WorldObjectAnimation::Start() {
    Setup();
    if (IsLoop) Actor();
}

void WorldObjectAnimation::OnDisable() {
    m_IsPlay = false;
    ++run_; // the run under way plays out but starts no next one
    PutBack();
}

int WorldObjectAnimation::BeginRun() {
    m_IsPlay = true;
    return ++run_;
}

bool WorldObjectAnimation::NextRun(int run) {
    // An outdated run leaves m_IsPlay alone, as a newer run may own it.
    if (run != run_) return false;
    if (IsLoop && enabled()) return true;
    m_IsPlay = false;
    return false;
}
