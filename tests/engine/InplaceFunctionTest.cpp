/*
 * Checks a callable holder and the block pool used for its larger callables. A counter of live
 * captures shows whether copying, moving, replacing and clearing a holder create and destroy the
 * callable as often as they should, for a small and a large capture alike. Further tests cover
 * empty holders, arguments, results and lambda state, and the pool's reuse of released blocks.
 */
#include "engine/BlockPool.h"
#include "engine/InplaceFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace {

using engine::InplaceFunction;

// Counts the live copies of a capture, so that a holder that loses or doubles one shows.
struct Tracked {
    std::shared_ptr<int> live;
    explicit Tracked(std::shared_ptr<int> l) : live(std::move(l)) { ++*live; }
    Tracked(const Tracked& o) : live(o.live) { ++*live; }
    // Copies the pointer instead of moving it: the moved-from object still runs its destructor,
    // which counts down through live.
    Tracked(Tracked&& o) noexcept : live(o.live) { ++*live; }
    ~Tracked() { --*live; }
};

// The same behaviour whether the callable sits inside the holder or in the block pool.
template <size_t Padding>
struct Capture {
    Tracked tracked;
    std::array<char, Padding> padding{};
    int* calls;
    void operator()() const { ++*calls; }
};

template <class T>
class InplaceFunctionStorage : public ::testing::Test {};
using Sizes = ::testing::Types<Capture<1>, Capture<200>>;
// Padding of 1 or 200 bytes is what sets the two storage cases apart.
TYPED_TEST_SUITE(InplaceFunctionStorage, Sizes);

TYPED_TEST(InplaceFunctionStorage, CopiesMovesAndDestroysItsCallableExactlyOnce) {
    auto live = std::make_shared<int>(0);
    int calls = 0;
    {
        // The temporaries that build the holder are gone by the end of this statement, so one live
        // capture is left.
        InplaceFunction<void()> f = TypeParam{Tracked(live), {}, &calls};
        EXPECT_EQ(*live, 1);
        InplaceFunction<void()> copy = f;
        EXPECT_EQ(*live, 2);
        InplaceFunction<void()> moved = std::move(f);
        EXPECT_FALSE(f);
        EXPECT_EQ(*live, 2);
        copy();
        moved();
        EXPECT_EQ(calls, 2);
        copy = moved; // replaces: the old one goes
        EXPECT_EQ(*live, 2);
        moved = nullptr;
        EXPECT_EQ(*live, 1);
        copy = std::move(copy); // self-move keeps it
        EXPECT_TRUE(copy);
        copy();
        EXPECT_EQ(calls, 3);
    }
    EXPECT_EQ(*live, 0);
}

TEST(InplaceFunctionTest, EmptyWhenMadeFromNothing) {
    std::function<void()> none;
    void (*nullFn)() = nullptr;
    // The last entry wraps an empty holder of another type. It must come out empty itself, not as
    // a full holder whose callable is empty.
    const InplaceFunction<void()> cases[] = {InplaceFunction<void()>(), nullptr, none, nullFn,
                                             InplaceFunction<void()>(InplaceFunction<void(), 16>())};
    for (const auto& f : cases) {
        EXPECT_FALSE(f);
        EXPECT_TRUE(f == nullptr);
        EXPECT_THROW(f(), std::bad_function_call);
    }
}

TEST(InplaceFunctionTest, PassesArgumentsAndResultsAndKeepsAMutableLambdasState) {
    InplaceFunction<std::string(const std::string&, int)> join = [](const std::string& s, int n) {
        return s + std::to_string(n);
    };
    EXPECT_EQ(join("a", 3), "a3");
    const InplaceFunction<int()> counter = [n = 0]() mutable { return ++n; };
    counter();
    EXPECT_EQ(counter(), 2);
    InplaceFunction<int()> copy = counter; // a copy goes on from the copied state
    EXPECT_EQ(copy(), 3);
    // This is 3 and not 4 because the copy's call left this holder's own count at 2.
    EXPECT_EQ(counter(), 3);
}

TEST(BlockPoolTest, BlocksOfOneSizeClassComeBackForReuse) {
    void* a = engine::BlockPool::Allocate(40);
    engine::BlockPool::Release(a, 40);
    void* b = engine::BlockPool::Allocate(64); // 40 and 64 share the 33..64 class
    void* big = engine::BlockPool::Allocate(5000);
#if MATCH3_BLOCK_POOL
    // The same address is expected only when MATCH3_BLOCK_POOL is on.
    EXPECT_EQ(a, b);
#endif
    engine::BlockPool::Release(b, 64);
    engine::BlockPool::Release(big, 5000);
    // Releasing a null pointer must be accepted.
    engine::BlockPool::Release(nullptr, 8);
}

} // namespace
