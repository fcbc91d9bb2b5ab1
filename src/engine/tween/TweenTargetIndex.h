#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The tween slots by the key of their target: each key's slots in a list kept in slot order,
// the keys in an open-addressed table. Finding a target's tweens walks only its own slots,
// however large the pool is. Allocates only when the pool grows.
class TweenTargetIndex {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // Room for slots 0 .. slots-1 (never shrinks).
    void Resize(size_t slots);
    // Files the slot under `key` (null: under none), out of the key it had.
    void Set(uint32_t slot, const void* key) {
        const void* old = keyOf_[slot];
        if (old == key) return;
        if (old) Unfile(slot, old);
        keyOf_[slot] = key;
        if (key) File(slot, key);
    }
    const void* KeyOf(uint32_t slot) const { return keyOf_[slot]; }
    // The lowest slot filed under `key`, then the next higher one; kNone past the last.
    uint32_t First(const void* key) const;
    uint32_t Next(uint32_t slot) const { return next_[slot]; }

private:
    size_t Home(const void* key) const;
    // The bucket holding `key`, or the empty one where it would go.
    size_t Bucket(const void* key) const;
    void EraseBucket(size_t bucket);
    // Set's halves, each on its own so that neither saves registers for the other: the slot
    // out of its key's list (old: that key), into `key`'s list.
    void Unfile(uint32_t slot, const void* old);
    void File(uint32_t slot, const void* key);
    void Rehash(size_t buckets);

    std::vector<const void*> keyOf_; // each slot's key
    std::vector<uint32_t> next_;     // each slot's successor under its key
    std::vector<const void*> bucketKey_;
    std::vector<uint32_t> bucketHead_;
    size_t mask_ = 0;
};

} // namespace engine
