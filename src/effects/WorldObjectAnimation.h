#pragma once
#include "engine/Component.h"

// A small self-running animation of a scene object (the world map's decorations and the
// effect sprites they set off). Actor starts one run; with IsLoop set the component starts
// itself when enabled and on its first frame, and repeats its run while its object is active.
//
// What callers may rely on:
// - Actor while a run is in progress does nothing.
// - Clearing IsLoop ends the loop after the current run. Disabling the component clears
//   m_IsPlay at once and puts back what the class remembers; a run under way makes no move
//   after that (so nothing moves the object away again) and starts no next one, so enabling
//   again never leaves two loops running.
// - Every run belongs to the component and stops when its object is deactivated or destroyed.
class WorldObjectAnimation : public engine::Component {
public:
    bool m_IsPlay = false;
    bool IsCantLoop = false;
    bool IsLoop = false;

    virtual bool IsPlay() const = 0;
    virtual void Actor() = 0;

    void SetLoop(bool isLoop);
    bool Active() const { return enabled(); }
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The first frame's set-up of the classes that have one, before a looping actor starts.
    virtual void Setup() {}
    // What a disabled actor puts back.
    virtual void PutBack() {}

    // Marks a new run and returns its number: a run goes on only while it is the newest one.
    int BeginRun();
    // Whether a run is still the actor's own (not disabled or restarted since).
    bool IsCurrent(int run) const { return run == run_; }
    // At the end of a run: whether the next one follows (else the actor turns idle).
    bool NextRun(int run);

private:
    int run_ = 0;
};
