#pragma once
#include "engine/Ref.h"

class MatchManager;
class MissionManager;

// One step of the turn pipeline. The board manager keeps one object per step, makes one
// current with SetStep (which runs its Step_Play inside the call) and runs the current
// step's Step_Process once a frame.
class BaseStep {
public:
    BaseStep();
    virtual ~BaseStep() = default;

    MatchManager* MatchMgr = nullptr;
    engine::Ref<MissionManager> MissionMgr;
    // Set by an accepted swap, cleared by the mission step: while false the obstacle
    // steps of the turn hand over at once.
    static bool isItemStep;

    virtual void Step_Init() {}
    virtual void Step_Play() {}
    virtual void Step_Process() {}

    // No swap since the last mission step: straight to the mission step (true).
    bool SpecialItmeStep_Before();
    void SpecialItemStep_After();
    void CheckFood();
    void CheckRing();
};
