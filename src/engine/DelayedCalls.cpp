#include "engine/DelayedCalls.h"

#include "engine/Component.h"

#include <algorithm>

namespace engine {

void DelayedCalls::Add(Component* owner, const std::string& name, double due, float repeat,
                       std::function<void()> call) {
    calls_.push_back({owner->weak_from_this(), owner, name, due, repeat, std::move(call), nextOrder_++});
    if (due < nextDue_) nextDue_ = due;
}

void DelayedCalls::Cancel(const Component* owner) {
    for (auto& c : calls_)
        if (c.key == owner && !c.cancelled) {
            c.cancelled = cancelled_ = true;
            ++dropped_;
        }
}

void DelayedCalls::Cancel(const Component* owner, const std::string& name) {
    for (auto& c : calls_)
        if (c.key == owner && !c.cancelled && c.name == name) {
            c.cancelled = cancelled_ = true;
            ++dropped_;
        }
}

bool DelayedCalls::Pending(const Component* owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.key == owner && c.name == name; });
}

bool DelayedCalls::Pending(const Component* owner) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return !c.cancelled && c.key == owner; });
}

void DelayedCalls::Clear() {
    calls_.clear();
    dropped_ = 0;
    nextDue_ = std::numeric_limits<double>::infinity();
    cancelled_ = false;
}

void DelayedCalls::RunDue() {
    // Orders are unique, so due time then order is a total order. The list is kept between
    // frames; a nested run (none is known) would start from an empty one.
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
        // calls_ is in the order of scheduling: added at the end, dropped without a reorder.
        auto it = std::lower_bound(calls_.begin(), calls_.end(), order,
                                   [](const Call& c, uint64_t o) { return c.order < o; });
        if (it == calls_.end() || it->order != order || it->cancelled) continue;
        auto owner = it->owner.lock();
        if (!owner || owner->IsDestroyed()) {
            it->cancelled = true;
            ++dropped_;
            continue;
        }
        std::function<void()> call;
        if (it->repeat > 0) {
            it->due += it->repeat;
            call = it->call;
        } else {
            it->cancelled = true;
            ++dropped_;
            call = std::move(it->call); // it runs once: nothing reads it again
        }
        if (call) call();
    }
    // The cancelled ones go once they are half the list: each sweep moves the calls behind
    // the first one dropped, and most frames drop one or two at the front.
    if (dropped_ * 2 > calls_.size()) {
        std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
        dropped_ = 0;
    }
    due_ = std::move(due);
    // Calls made by the calls above are in the list already; a cancel from now on sets the
    // mark again.
    cancelled_ = false;
    nextDue_ = std::numeric_limits<double>::infinity();
    for (const Call& c : calls_)
        if (!c.cancelled && c.due < nextDue_) nextDue_ = c.due;
}

} // namespace engine
