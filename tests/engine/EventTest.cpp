/*
 * Checks whom an event calls when it is raised, and when a registration ends. Listeners are added
 * as a member function, as a callable with an owner and a name, or through Subscribe, and what
 * they hear is logged and compared in order. A registration ends by explicit removal, by the death
 * of the owning component or object, or when its Subscription goes.
 */
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

struct Listener {
    std::vector<std::string>* log;
    engine::Event<int>* ev;
    // Takes away one B while the raise is under way. With two registered, successive raises call B
    // twice, once and then not at all, since each snapshot is one removal behind.
    void A(int v) { log->push_back("A" + std::to_string(v)); ev->Remove(this, &Listener::B); }
    void B(int v) { log->push_back("B" + std::to_string(v)); }
};

TEST(EventTest, RaiseWorksOverASnapshotAndRemoveDropsTheLatestRegistration) {
    std::vector<std::string> log;
    engine::Event<int> ev;
    Listener l{&log, &ev};
    ev.Add(&l, &Listener::A);
    ev.Add(&l, &Listener::B);
    ev.Add(&l, &Listener::B);
    ev.Invoke(1); // A removes one B during the raise: the snapshot still calls both
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "B1", "B1"}));
    log.clear();
    ev.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"A2", "B2"}));
    log.clear();
    // A's Remove now finds no B to drop, which must do no harm.
    ev.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"A3"})); // both B registrations are gone
    ev.Remove(&l, &Listener::A);
    EXPECT_TRUE(ev.empty());
}

struct Hearer : engine::Component {
    std::vector<std::string>* log = nullptr;
    void Hear(int v) { log->push_back(name() + std::to_string(v)); }
};

class EventLifetimeTest : public ::testing::Test {
protected:
    engine::Engine engine;
    std::vector<std::string> log;
    engine::Event<int> ev;

    Hearer* Make(const std::string& name) {
        auto* h = GameObject::Create(name)->AddComponent<Hearer>();
        h->log = &log;
        return h;
    }
};

// Each way a component can listen, destroyed without removing itself: the raise must not
// reach it (under the sanitizers a call would be a use after free once the frame is over).
TEST_F(EventLifetimeTest, ADestroyedListenerIsNeverCalled) {
    struct Case {
        const char* how;
        void (*add)(engine::Event<int>&, Hearer*);
    };
    const Case cases[] = {
        {"member", [](engine::Event<int>& e, Hearer* h) { e.Add(h, &Hearer::Hear); }},
        {"owner and name", [](engine::Event<int>& e, Hearer* h) { e.Add(h, "hear", [h](int v) { h->Hear(v); }); }},
        {"owner object", [](engine::Event<int>& e, Hearer* h) {
             e.Add(&h->gameObject(), "hear", [h](int v) { h->Hear(v); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        log.clear();
        ev.RemoveAll();
        Hearer* kept = Make("kept");
        Hearer* gone = Make("gone");
        c.add(ev, gone);
        c.add(ev, kept);
        // Destroying the object must silence its component at once, though the Hearer itself is
        // not what is passed here.
        GameObject::Destroy(&gone->gameObject());
        ev.Invoke(1); // destroyed this frame, not yet freed
        engine.Step();
        ev.Invoke(2); // freed
        EXPECT_EQ(log, (std::vector<std::string>{"kept1", "kept2"}));
        // The dead listener's registration has been dropped, not just passed over.
        EXPECT_EQ(ev.size(), 1u);
        GameObject::Destroy(&kept->gameObject());
        engine.Step();
    }
}

TEST_F(EventLifetimeTest, AListenerDestroyedDuringARaiseIsSkippedByThatRaise) {
    Hearer* second = Make("second");
    // Registered first, so it kills the owner of the next registration before the raise gets
    // there. Whether a listener lives must therefore be checked at its own turn, not once when the
    // raise starts.
    ev.Add(&second->gameObject(), "kill", [second](int) { GameObject::Destroy(&second->gameObject()); });
    ev.Add(second, &Hearer::Hear);
    ev.Invoke(1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(ev.empty());
}

TEST(EventSubscriptionTest, ASubscriptionRemovesItsListenerWhenItGoes) {
    std::vector<int> heard;
    engine::Event<int> ev;
    {
        engine::Subscription sub = ev.Subscribe([&](int v) { heard.push_back(v); });
        ev.Invoke(1);
        // Moving hands over the registration and leaves the source empty, so the listener stays
        // registered until the end of the block.
        engine::Subscription moved = std::move(sub);
        EXPECT_FALSE(sub);
        EXPECT_TRUE(moved);
        ev.Invoke(2);
    }
    ev.Invoke(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_TRUE(ev.empty());

    // A subscription that outlives its event does nothing when it goes.
    engine::Subscription late;
    {
        engine::Event<int> shortLived;
        late = shortLived.Subscribe([](int) {});
    }
    // Reads as empty although nothing reset it: the end of its event is enough.
    EXPECT_FALSE(late);
    late.Reset();
}

} // namespace
