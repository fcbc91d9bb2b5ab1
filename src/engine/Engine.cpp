#include "engine/Engine.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>

namespace engine {
namespace {
Engine* g_current = nullptr;
}

void DelayedCalls::Add(Component* owner, const std::string& name, double due, float repeat,
                       std::function<void()> call) {
    calls_.push_back({owner->weak_from_this(), owner, name, due, repeat, std::move(call), nextOrder_++});
}

void DelayedCalls::Cancel(const Component* owner) {
    for (auto& c : calls_)
        if (c.key == owner) c.cancelled = true;
}

void DelayedCalls::Cancel(const Component* owner, const std::string& name) {
    for (auto& c : calls_)
        if (c.key == owner && c.name == name) c.cancelled = true;
}

bool DelayedCalls::Pending(const Component* owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.key == owner && c.name == name; });
}

bool DelayedCalls::Pending(const Component* owner) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return !c.cancelled && c.key == owner; });
}

void DelayedCalls::Step() {
    // Due calls run in the order of their due time, then of their scheduling (orders are
    // unique, so this is a total order). The list is kept between frames; a nested Step (none
    // is known) would start from an empty one.
    std::vector<Due> due = std::move(due_);
    due.clear();
    for (const Call& c : calls_)
        if (!c.cancelled && c.due <= Time::time) due.push_back({c.due, c.order});
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        if (a.due != b.due) return a.due < b.due;
        return a.order < b.order;
    });
    for (const Due& d : due) {
        const uint64_t order = d.order;
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.order == order; });
        if (it == calls_.end() || it->cancelled) continue;
        auto owner = it->owner.lock();
        if (!owner || owner->IsDestroyed()) {
            it->cancelled = true;
            continue;
        }
        auto call = it->call;
        if (it->repeat > 0) {
            it->due += it->repeat;
        } else {
            it->cancelled = true;
        }
        if (call) call();
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    due_ = std::move(due);
}

Engine::Engine() : clock_(std::make_unique<FixedClock>()), previous_(g_current) {
    g_current = this;
    Time::Reset();
}

Engine::~Engine() {
    scene_.DestroyAll();
    routines_.Clear();
    delayed_.Clear();
    systemIndex_.clear();
    while (!systems_.empty()) systems_.pop_back();
    if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() { return *g_current; }

size_t Engine::NextSystemSlot() {
    static size_t next = 0;
    return next++;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::Step() { Step(clock_->NextFrameSeconds()); }

void Engine::Step(float seconds) {
    inFrame_ = true;
    Time::frameCount += 1;
    Time::unscaledDeltaTime = seconds;
    Time::unscaledTime += seconds;
    Time::deltaTime = seconds * Time::timeScale;
    Time::time += Time::deltaTime;

    EachSystem(&FrameSystem::OnInput);
    scene_.UpdatePass();
    routines_.StepFrame();
    delayed_.Step();
    EachSystem(&FrameSystem::OnPostUpdate);
    scene_.LateUpdatePass();
    EachSystem(&FrameSystem::OnRender);
    routines_.StepEndOfFrame();
    scene_.FlushDestroyed();
    inFrame_ = false;
    if (hasPendingScene_) {
        hasPendingScene_ = false;
        DoLoadScene(pendingScene_);
    }
}

void Engine::AddSystem(std::unique_ptr<FrameSystem> system) {
    const FramePhase phase = system->phase();
    auto at = std::find_if(systems_.begin(), systems_.end(), [phase](const auto& s) { return s->phase() > phase; });
    systems_.insert(at, std::move(system));
    ++systemsAdded_;
}

void Engine::EachSystem(void (FrameSystem::*step)()) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        FrameSystem* s = systems_[i].get();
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
    return condition();
}

void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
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
    if (it == sceneBuilders_.end()) {
        LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    scene_.Clear(name);
    EachSystem(&FrameSystem::OnSceneCleared);
    it->second();
}

} // namespace engine
