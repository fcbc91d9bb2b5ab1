/*
 * Runs the frame: advances the time, then takes the systems, the scene's passes, the routines and
 * the delayed calls through their steps in a fixed order. Systems are kept sorted by phase, and
 * each of the three frame steps has its own shorter list of the systems that take part in it,
 * rebuilt when marked stale. A scene load asked for during a frame waits until that frame is over,
 * so objects aren't cleared under a running pass.
 */
#include "engine/Engine.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>

namespace engine {
Engine::Engine() : clock_(std::make_unique<FixedClock>()), previous_(s_current) {
    s_current = this;
    Time::Reset();
}

// The scene goes first, while this engine is normally still current, because components being
// destroyed cancel their routines, delayed calls and tweens through it. The index is emptied
// before the systems go, so a lookup during their destruction finds no dangling pointer. They are
// dropped from the last phase back to the first.
Engine::~Engine() {
    scene_.DestroyAll();
    routines_.Clear();
    delayed_.Clear();
    systemIndex_.clear();
    while (!systems_.empty()) systems_.pop_back();
    if (s_current == this) s_current = previous_;
}

// The numbers are shared by all engines in the process; each engine has its own systemIndex_ to
// look them up in.
size_t Engine::NextSystemSlot() {
    static size_t next = 0;
    return next++;
}

void Engine::Step() { Step(clock_->NextFrameSeconds()); }

template <void (FrameSystem::*Step)(), uint8_t Idle>
void Engine::EachBusySystem(BusySystems& busy) {
    if (busy.stale) ListBusySystems(busy, Idle);
    const uint64_t added = systemsAdded_;
    for (FrameSystem* s : busy.systems) {
        (s->*Step)();
        // A base version has just marked the system idle. The list is only flagged here, not
        // rebuilt, because the loop is still walking it; the next frame lists it again without
        // that system.
        if (s->idle_ & Idle) busy.stale = true;
        if (systemsAdded_ != added) return EachSystemAfter(s, Step, Idle);
    }
}

void Engine::ListBusySystems(BusySystems& busy, uint8_t idle) {
    busy.systems.clear();
    for (const auto& s : systems_)
        if (!(s->idle_ & idle)) busy.systems.push_back(s.get());
    busy.stale = false;
}

// `from` must be in systems_, as the search has no end check. If it stood at 2 and a system
// inserted before it moved it to 3, the step goes on at 4, so no system is called twice.
void Engine::EachSystemAfter(const FrameSystem* from, void (FrameSystem::*step)(), uint8_t idle) {
    size_t at = 0;
    while (systems_[at].get() != from) ++at;
    EachSystem(step, idle, at + 1);
}

void Engine::Step(float seconds) {
    inFrame_ = true;
    Time::frameCount += 1;
    Time::unscaledDeltaTime = seconds;
    Time::unscaledTime += seconds;
    // At a timeScale of 0.5 a frame of 0.02 s moves Time::time by 0.01 and unscaledTime by the
    // full 0.02.
    Time::deltaTime = seconds * Time::timeScale;
    Time::time += Time::deltaTime;

    EachBusySystem<&FrameSystem::OnInput, FrameSystem::kIdleInput>(inputSystems_);
    scene_.UpdatePass();
    routines_.StepFrame();
    delayed_.Step();
    EachBusySystem<&FrameSystem::OnPostUpdate, FrameSystem::kIdlePostUpdate>(postUpdateSystems_);
    scene_.LateUpdatePass();
    EachBusySystem<&FrameSystem::OnRender, FrameSystem::kIdleRender>(renderSystems_);
    routines_.StepEndOfFrame();
    scene_.FlushDestroyed();
    inFrame_ = false;
    // Several loads asked for in one frame leave one name, the last. The flag is cleared first,
    // and inFrame_ is already false, so a LoadScene from the builder takes effect at once.
    if (hasPendingScene_) {
        hasPendingScene_ = false;
        DoLoadScene(pendingScene_);
    }
}

void Engine::AddSystem(std::unique_ptr<FrameSystem> system) {
    const FramePhase phase = system->phase();
    // Inserting before the first later phase keeps the order of making within a phase: with Input,
    // Tweens and Drawing present, a new Tweens system lands between Tweens and Drawing.
    auto at = std::find_if(systems_.begin(), systems_.end(), [phase](const auto& s) { return s->phase() > phase; });
    systems_.insert(at, std::move(system));
    ++systemsAdded_;
    inputSystems_.stale = postUpdateSystems_.stale = renderSystems_.stale = true;
}

void Engine::EachSystem(void (FrameSystem::*step)(), uint8_t idle, size_t from) {
    for (size_t i = from; i < systems_.size(); ++i) {
        FrameSystem* s = systems_[i].get();
        if (s->idle_ & idle) continue;
        const uint64_t added = systemsAdded_;
        (s->*step)();
        // A system made meanwhile may have moved this one along; one made in an earlier
        // phase waits for the next frame, one in a later phase still runs in this one.
        if (systemsAdded_ != added)
            for (size_t j = 0; j < systems_.size(); ++j)
                if (systems_[j].get() == s) i = j;
    }
}

std::vector<FrameSystem*> Engine::Systems() const {
    std::vector<FrameSystem*> out;
    for (const auto& s : systems_) out.push_back(s.get());
    return out;
}

bool Engine::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step();
    }
    // The last step may have met the condition, so it is checked once more; with maxFrames 0 this
    // is the only check.
    return condition();
}

void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Set before anyone is told, so a listener asking for the same state again returns at once.
    paused_ = paused;
    scene_.ApplicationPause(paused);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnApplicationPause(paused);
}

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
    sceneBuilders_[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) {
    if (inFrame_) {
        pendingScene_ = name;
        hasPendingScene_ = true;
    } else {
        DoLoadScene(name);
    }
}

void Engine::DoLoadScene(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    // An unknown name is turned down before anything is cleared, so the present scene stays as it
    // is.
    if (it == sceneBuilders_.end()) {
        LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    scene_.Clear(name);
    EachSystem(&FrameSystem::OnSceneCleared);
    it->second();
}

} // namespace engine
