#pragma once
#include "engine/BlockPool.h"
#include "engine/InplaceFunction.h"
#include "engine/Time.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct RoutineState;

// A frame-stepped task written as a C++20 coroutine. Started with Component::StartRoutine
// (its first step runs inside that call), resumed by the frame loop after the Update pass.
//   co_await NextFrame{};                 // resume next frame
//   co_await WaitSeconds(0.3f);           // scaled time; 0 resumes next frame
//   co_await WaitRealtime(1.0f);          // unscaled time
//   co_await WaitUntil(ready);            // a named predicate, checked once per frame
//   co_await EndOfFrame{};                // after this frame is drawn
//   co_await Other();                     // runs a nested routine to its end, starting now
//   co_await handle;                      // waits for a separately started routine to end
// A routine may also be written as a class (RoutineTask) when it is no more than one step a
// frame and runs by the hundred a second, like a falling piece: it needs no coroutine frame.
// Name a lambda before awaiting on it: GCC 12 destroys a lambda written inside a co_await
// expression twice, so its captures (a handle's weak count, a shared counter) are released
// once too often. A test walks the sources for that pattern.
class Routine {
public:
    enum class WaitKind { None, NextFrame, Seconds, Realtime, Until, EndOfFrame };
    using Predicate = InplaceFunction<bool()>;

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double waitUntilTime = 0;
        Predicate predicate;
        std::coroutine_handle<promise_type> pendingChild;
        std::exception_ptr error;

        // Frames come from the block pool: pieces start falls and bursts by the hundred a second.
        static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Release(p, size); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // Awaiting a routine runs it nested: it starts at once and the awaiting routine goes on
    // when it has ended.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(std::coroutine_handle<promise_type> parent) noexcept { parent.promise().pendingChild = Release(); }
    void await_resume() const noexcept {}

private:
    Handle h_;
};

namespace detail {
// Waits on a frame or a time: nothing to store but the kind and when.
struct WaitAwaiter {
    Routine::WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = kind;
        if (kind == Routine::WaitKind::Seconds) p.waitUntilTime = Time::time + seconds;
        else if (kind == Routine::WaitKind::Realtime) p.waitUntilTime = Time::unscaledTime + seconds;
    }
    void await_resume() const noexcept {}
};
// Waits until a predicate holds; the predicate moves into the routine's promise.
struct UntilAwaiter {
    Routine::Predicate predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& p = h.promise();
        p.wait = Routine::WaitKind::Until;
        p.predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};
} // namespace detail

struct NextFrame : detail::WaitAwaiter {
    NextFrame() : WaitAwaiter{Routine::WaitKind::NextFrame, 0} {}
};
struct EndOfFrame : detail::WaitAwaiter {
    EndOfFrame() : WaitAwaiter{Routine::WaitKind::EndOfFrame, 0} {}
};
inline detail::WaitAwaiter WaitSeconds(float seconds) { return {Routine::WaitKind::Seconds, seconds}; }
inline detail::WaitAwaiter WaitRealtime(float seconds) { return {Routine::WaitKind::Realtime, seconds}; }
inline detail::UntilAwaiter WaitUntil(Routine::Predicate predicate) { return {std::move(predicate)}; }
inline detail::UntilAwaiter WaitWhile(Routine::Predicate predicate) {
    return {[p = std::move(predicate)] { return !p(); }};
}

// A routine written as a class: Step runs once a frame in the routine's place among the
// frame's routines (the first time inside StartRoutine, like a coroutine's first step) and
// returns true once the work is over. It is stopped like any routine (its object deactivated
// or destroyed, its handle stopped): then it is destroyed and never stepped again; stopped
// inside its own Step, it is destroyed once that Step has returned. What it throws is logged
// and ends it, as for a coroutine.
class RoutineTask {
public:
    RoutineTask() = default;
    RoutineTask(const RoutineTask&) = delete;
    RoutineTask& operator=(const RoutineTask&) = delete;
    virtual ~RoutineTask() = default;
    // The first step, inside StartRoutine: a task that sets itself up then does it here, so
    // that the steps after it ask nothing about it.
    virtual bool First() { return Step(); }
    virtual bool Step() = 0;
    // Made and dropped as often as routine frames, from the same pool.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Release(p, size); }
};

// The frames of one started routine, outermost first; the last one is running. Most
// routines nest no deeper than a few awaited routines, so those sit inside the state.
class FrameStack {
public:
    FrameStack() = default;
    FrameStack(const FrameStack&) = delete;
    FrameStack& operator=(const FrameStack&) = delete;
    ~FrameStack() {
        if (data_ != inline_) BlockPool::Release(data_, cap_ * sizeof(Routine::Handle));
    }
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    Routine::Handle back() const { return data_[size_ - 1]; }
    void push_back(Routine::Handle h) {
        if (size_ == cap_) Grow();
        data_[size_++] = h;
    }
    void pop_back() { --size_; }

private:
    void Grow();
    static constexpr uint32_t kInline = 3;
    Routine::Handle inline_[kInline];
    Routine::Handle* data_ = inline_;
    uint32_t size_ = 0;
    uint32_t cap_ = kInline;
};

// One started routine. Shared by the scheduler, its owner and its handles through RoutineRef
// (a plain count: one thread); made from the block pool, like its routines' frames.
struct RoutineState {
    // When the routine is next due, copied from its running frame's wait as it goes to sleep,
    // so that the passes ask the state alone: never again (it finished or was stopped), next
    // frame, at a time, when its frame's condition holds, at the end of a frame, or each frame
    // (a task).
    enum class Wake : uint8_t { Never, Frame, Time, Realtime, Condition, EndOfFrame, Task };
    Wake wake = Wake::Frame;
    bool finished = false;
    bool stopRequested = false;
    bool stepping = false;
    uint32_t refs = 0;
    int64_t lastStepFrame = -1;
    double wakeTime = 0;
    RoutineTask* task = nullptr; // a routine written as a class has this instead of frames
    Component* owner = nullptr;  // cleared when stopped
    FrameStack stack;
    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();
    void DestroyFrames();
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Release(p, size); }
};

class RoutineRef {
public:
    RoutineRef() = default;
    explicit RoutineRef(RoutineState* s) noexcept : p_(s) {
        if (p_) ++p_->refs;
    }
    RoutineRef(const RoutineRef& o) noexcept : p_(o.p_) {
        if (p_) ++p_->refs;
    }
    RoutineRef(RoutineRef&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    RoutineRef& operator=(const RoutineRef& o) noexcept {
        RoutineRef copy(o);
        std::swap(p_, copy.p_);
        return *this;
    }
    RoutineRef& operator=(RoutineRef&& o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~RoutineRef() { reset(); }
    void reset() noexcept {
        if (p_ && --p_->refs == 0) delete p_;
        p_ = nullptr;
    }
    RoutineState* get() const { return p_; }
    RoutineState* operator->() const { return p_; }
    RoutineState& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    RoutineState* p_ = nullptr;
};

// A started routine, as its owner sees it. Empty when nothing was started; `running()` turns
// false when it ends or is stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(RoutineRef s) : state_(std::move(s)) {}
    bool running() const { return state_ && !state_->finished && !state_->stopRequested; }
    explicit operator bool() const { return running(); }
    void Reset() { state_.reset(); }
    RoutineState* state() const { return state_.get(); }

    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    RoutineRef state_;
};

// The loop that resumes routines; owned by the engine.
class RoutineScheduler {
public:
    RoutineRef Start(Component* owner, Routine routine);
    RoutineRef Start(Component* owner, std::unique_ptr<RoutineTask> task);
    void Stop(RoutineState* state);
    void StepFrame();      // after the Update pass
    void StepEndOfFrame(); // after drawing
    void Clear();

private:
    void Step(RoutineState& state);
    void StepTask(RoutineState& state, bool first);
    void Finish(RoutineState& state);
    bool Due(const RoutineState& state, bool endOfFrame) const;
    void Sweep(); // drops the routines that ended from the active list
    std::vector<RoutineRef> active_;
    // Routines that went to sleep until the end of the frame since the last end-of-frame
    // pass (some may have been stopped since): without any, that pass has nothing to do.
    size_t endOfFrameWaits_ = 0;
    // A routine on the active list ended or was stopped since the list was last swept.
    bool sweep_ = false;
};

} // namespace engine
