#pragma once
#include "engine/Time.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

// Delayed calls of components (the engine's call by name after N seconds). Due calls run once
// a frame, in the order of their due time, then of their scheduling; a call whose owner is
// gone is dropped. A call made while the due ones run waits for the next frame.
class DelayedCalls {
public:
    void Add(Component* owner, const std::string& name, double due, float repeat, std::function<void()> call);
    void Cancel(const Component* owner);
    void Cancel(const Component* owner, const std::string& name);
    bool Pending(const Component* owner, const std::string& name) const;
    bool Pending(const Component* owner) const;
    // Most frames nothing is due: they stop here.
    void Step() {
        if (!cancelled_ && Time::time < nextDue_) return;
        RunDue();
    }
    void Clear();

private:
    struct Call {
        std::weak_ptr<Component> owner;
        const Component* key;
        std::string name;
        double due;
        float repeat;
        std::function<void()> call;
        uint64_t order;
        bool cancelled = false;
    };
    struct Due {
        double due;
        uint64_t order;
    };
    void RunDue();

    std::vector<Call> calls_;
    std::vector<Due> due_; // RunDue's list of the due calls, kept for the next frame
    uint64_t nextOrder_ = 0;
    size_t dropped_ = 0; // the cancelled calls still in calls_ (every walk passes over them)
    // The earliest due time in calls_ (infinity when empty), and whether a call was cancelled
    // since calls_ was last swept: until either says otherwise there is nothing to run or drop.
    double nextDue_ = std::numeric_limits<double>::infinity();
    bool cancelled_ = false;
};

} // namespace engine
