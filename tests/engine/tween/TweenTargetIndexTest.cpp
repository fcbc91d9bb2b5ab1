#include "engine/tween/TweenTargetIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using engine::TweenTargetIndex;

namespace {

std::vector<uint32_t> Listed(const TweenTargetIndex& index, const void* key) {
    std::vector<uint32_t> out;
    for (uint32_t s = index.First(key); s != TweenTargetIndex::kNone; s = index.Next(s)) out.push_back(s);
    return out;
}

} // namespace

// Random filing against a plain list of keys: every key lists exactly its slots, lowest first,
// through moves between keys, clears, keys that share buckets, and growth of the pool.
TEST(TweenTargetIndex, ListsEachKeysSlotsInOrderThroughAnyChanges) {
    int targets[40];
    std::mt19937 rng(7);
    TweenTargetIndex index;
    std::vector<const void*> model;
    for (size_t slots : {8u, 9u, 30u, 200u}) {
        index.Resize(slots);
        model.resize(slots, nullptr);
        for (int step = 0; step < 4000; ++step) {
            const auto slot = static_cast<uint32_t>(rng() % slots);
            const size_t pick = rng() % 41; // 40: no key
            const void* key = pick == 40 ? nullptr : &targets[pick % (slots < 40 ? slots : 40)];
            index.Set(slot, key);
            model[slot] = key;
            if (step % 97 != 0) continue;
            for (const int& t : targets) {
                std::vector<uint32_t> want;
                for (uint32_t s = 0; s < slots; ++s)
                    if (model[s] == &t) want.push_back(s);
                ASSERT_EQ(Listed(index, &t), want) << "slots " << slots << " step " << step;
            }
            for (uint32_t s = 0; s < slots; ++s) ASSERT_EQ(index.KeyOf(s), model[s]);
        }
    }
    EXPECT_EQ(index.First(nullptr), TweenTargetIndex::kNone);
}
