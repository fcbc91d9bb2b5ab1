#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>

namespace engine {

void RoutineHandle::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Until;
    // Holds the state, not its frames: those go when the awaited routine ends or is stopped.
    p.predicate = [state = state_] { return state->finished || state->stopRequested; };
}

void FrameStack::Grow() {
    const uint32_t cap = cap_ * 2;
    auto* data = static_cast<Routine::Handle*>(BlockPool::Allocate(cap * sizeof(Routine::Handle)));
    std::copy(data_, data_ + size_, data);
    if (data_ != inline_) BlockPool::Release(data_, cap_ * sizeof(Routine::Handle));
    data_ = data;
    cap_ = cap;
}

void RoutineState::DestroyFrames() {
    if (RoutineTask* t = task) {
        task = nullptr;
        delete t;
    }
    // Innermost first, so a parent never outlives the child frame it is awaiting.
    while (!stack.empty()) {
        stack.back().destroy();
        stack.pop_back();
    }
}

RoutineState::~RoutineState() { DestroyFrames(); }

RoutineRef RoutineScheduler::Start(Component* owner, Routine routine) {
    RoutineRef state(new RoutineState);
    state->owner = owner;
    if (!routine.valid()) {
        state->finished = true;
        state->wake = RoutineState::Wake::Never;
        return state;
    }
    state->stack.push_back(routine.Release());
    active_.push_back(state);
    Step(*state);
    return state;
}

RoutineRef RoutineScheduler::Start(Component* owner, std::unique_ptr<RoutineTask> task) {
    RoutineRef state(new RoutineState);
    state->owner = owner;
    if (!task) {
        state->finished = true;
        state->wake = RoutineState::Wake::Never;
        return state;
    }
    state->task = task.release();
    state->wake = RoutineState::Wake::Task;
    // Stepped in this frame: the frame pass, which alone steps tasks afterwards (once a frame
    // each), leaves it until the next one.
    state->lastStepFrame = Time::frameCount;
    active_.push_back(state);
    StepTask(*state, true);
    return state;
}

void RoutineScheduler::Stop(RoutineState* state) {
    if (!state || state->finished) return;
    state->stopRequested = true;
    state->wake = RoutineState::Wake::Never;
    state->owner = nullptr;
    if (!state->stepping) {
        state->finished = true;
        state->DestroyFrames();
        sweep_ = true;
    }
}

// The state is owned by the active list until the end of the frame pass, so a reference
// stays valid while the routine starts or stops others. Inlined into the frame pass: it runs
// for every routine due, every frame.
[[gnu::always_inline]] inline void RoutineScheduler::Step(RoutineState& state) {
    if (state.finished || state.stopRequested) return;
    state.stepping = true;
    state.lastStepFrame = Time::frameCount;
    while (!state.stack.empty()) {
        Routine::Handle h = state.stack.back();
        auto& p = h.promise();
        p.wait = Routine::WaitKind::None;
        p.predicate = nullptr;
        h.resume();
        if (state.stopRequested) break;
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& e) {
                LogError(std::string("routine failed: ") + e.what());
            } catch (...) {
                LogError("routine failed");
            }
            state.stopRequested = true;
            break;
        }
        if (p.pendingChild) {
            Routine::Handle child = p.pendingChild;
            p.pendingChild = {};
            state.stack.push_back(child);
            continue;
        }
        if (h.done()) {
            h.destroy();
            state.stack.pop_back();
            continue; // the awaiting parent goes on in the same frame
        }
        break;
    }
    state.stepping = false;
    if (state.stack.empty() || state.stopRequested) {
        Finish(state);
        return;
    }
    const auto& p = state.stack.back().promise();
    switch (p.wait) {
    case Routine::WaitKind::None:
    case Routine::WaitKind::NextFrame: state.wake = RoutineState::Wake::Frame; break;
    case Routine::WaitKind::Seconds:
        state.wake = RoutineState::Wake::Time;
        state.wakeTime = p.waitUntilTime;
        break;
    case Routine::WaitKind::Realtime:
        state.wake = RoutineState::Wake::Realtime;
        state.wakeTime = p.waitUntilTime;
        break;
    case Routine::WaitKind::Until: state.wake = RoutineState::Wake::Condition; break;
    case Routine::WaitKind::EndOfFrame:
        state.wake = RoutineState::Wake::EndOfFrame;
        ++endOfFrameWaits_;
        break;
    }
}

[[gnu::always_inline]] inline void RoutineScheduler::StepTask(RoutineState& state, bool first) {
    state.stepping = true;
    bool over;
    try {
        over = first ? state.task->First() : state.task->Step();
    } catch (const std::exception& e) {
        LogError(std::string("routine failed: ") + e.what());
        over = true;
    } catch (...) {
        LogError("routine failed");
        over = true;
    }
    state.stepping = false;
    if (over || state.stopRequested) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    state.finished = true;
    state.wake = RoutineState::Wake::Never;
    sweep_ = true;
    state.owner = nullptr;
    state.DestroyFrames();
}

bool RoutineScheduler::Due(const RoutineState& state, bool endOfFrame) const {
    // A finished or stopped routine wakes never; any other one still has its frames: only Stop
    // and the end destroy them. A task is never asked: the frame pass steps it itself.
    using Wake = RoutineState::Wake;
    if (endOfFrame) return state.wake == Wake::EndOfFrame;
    if (state.lastStepFrame >= Time::frameCount) return false;
    switch (state.wake) {
    case Wake::Frame: return true;
    case Wake::Time: return Time::time >= state.wakeTime;
    case Wake::Realtime: return Time::unscaledTime >= state.wakeTime;
    case Wake::Condition: {
        const auto& predicate = state.stack.back().promise().predicate;
        return !predicate || predicate();
    }
    case Wake::Never:
    case Wake::EndOfFrame:
    case Wake::Task: return false;
    }
    return false;
}

// A pass walks the routines that were on the list when it began. The list only grows while
// it runs (routines started meanwhile go at its end, ended ones leave it in Sweep, and only
// the engine's teardown clears it), so its first `n` entries stay put; the vector may move.
void RoutineScheduler::StepFrame() {
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& state = *active_[i];
        if (state.wake == RoutineState::Wake::Task) {
            if (state.lastStepFrame < Time::frameCount) StepTask(state, false);
            continue;
        }
        if (Due(state, false)) Step(state);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (!sweep_) return;
    sweep_ = false;
    std::erase_if(active_, [](const auto& s) { return s->finished; });
}

void RoutineScheduler::StepEndOfFrame() {
    // Routines only sleep inside Step, which counts those that sleep until now. What ended
    // meanwhile leaves the list in the next frame pass.
    if (endOfFrameWaits_ == 0) return;
    endOfFrameWaits_ = 0;
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& state = *active_[i];
        if (Due(state, true)) Step(state);
    }
    Sweep();
}

void RoutineScheduler::Clear() {
    for (auto& s : active_) Stop(s.get());
    active_.clear();
    endOfFrameWaits_ = 0;
    sweep_ = false;
}

} // namespace engine
