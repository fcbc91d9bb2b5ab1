/*
 * Maps a target key to the chain of tween slots filed under it. A probed table holds each key's
 * lowest slot, and next_ links the higher ones by slot number. Set moves a slot between chains
 * through Unfile and File, and a key's bucket lives only as long as its chain has a slot.
 */
#include "engine/tween/TweenTargetIndex.h"

#include <algorithm>
#include <bit>

namespace engine {

size_t TweenTargetIndex::Home(const void* key) const {
    // The multiply spreads the key's low bits upward; the shift then takes the better mixed half,
    // since aligned pointers differ little at the bottom.
    const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & mask_;
}

size_t TweenTargetIndex::Bucket(const void* key) const {
    // The probe ends because the table always has an empty bucket.
    size_t b = Home(key);
    while (bucketKey_[b] && bucketKey_[b] != key) b = (b + 1) & mask_;
    return b;
}

void TweenTargetIndex::Resize(size_t slots) {
    if (slots <= keyOf_.size()) return;
    keyOf_.resize(slots, nullptr);
    next_.resize(slots, kNone);
    // At most one key a slot: twice as many buckets keeps the probes short.
    const size_t want = std::bit_ceil(std::max<size_t>(16, slots * 2));
    if (want > bucketKey_.size()) Rehash(want);
}

void TweenTargetIndex::Rehash(size_t buckets) {
    std::vector<const void*> oldKeys(buckets, nullptr);
    std::vector<uint32_t> oldHeads(buckets, kNone);
    oldKeys.swap(bucketKey_);
    oldHeads.swap(bucketHead_);
    // The mask must be the new one before Bucket runs. Only the heads move, as the links in next_
    // do not depend on the buckets.
    mask_ = buckets - 1;
    for (size_t i = 0; i < oldKeys.size(); ++i) {
        if (!oldKeys[i]) continue;
        const size_t b = Bucket(oldKeys[i]);
        bucketKey_[b] = oldKeys[i];
        bucketHead_[b] = oldHeads[i];
    }
}

uint32_t TweenTargetIndex::First(const void* key) const {
    // Before the first Resize there is no bucket to probe.
    if (!key || bucketKey_.empty()) return kNone;
    const size_t b = Bucket(key);
    return bucketKey_[b] ? bucketHead_[b] : kNone;
}

void TweenTargetIndex::Unfile(uint32_t slot, const void* old) {
    const size_t b = Bucket(old);
    uint32_t& head = bucketHead_[b];
    const uint32_t after = next_[slot];
    next_[slot] = kNone;
    if (head == slot) {
        head = after;
        if (after == kNone) EraseBucket(b); // last: nothing of this call is left after it
        return;
    }
    uint32_t p = head;
    while (next_[p] != slot) p = next_[p];
    next_[p] = after;
}

void TweenTargetIndex::File(uint32_t slot, const void* key) {
    const size_t b = Bucket(key);
    if (!bucketKey_[b]) {
        bucketKey_[b] = key;
        bucketHead_[b] = slot;
        next_[slot] = kNone;
        return;
    }
    uint32_t& head = bucketHead_[b];
    if (slot < head) {
        next_[slot] = head;
        head = slot;
        return;
    }
    // Filing 7 into 2, 5, 9 stops at 5 and links 5 to 7 to 9.
    uint32_t p = head;
    while (next_[p] != kNone && next_[p] < slot) p = next_[p];
    next_[slot] = next_[p];
    next_[p] = slot;
}

// Linear probing without tombstones: the entries after the hole that may sit there move back.
void TweenTargetIndex::EraseBucket(size_t hole) {
    bucketKey_[hole] = nullptr;
    bucketHead_[hole] = kNone;
    for (size_t j = (hole + 1) & mask_; bucketKey_[j]; j = (j + 1) & mask_) {
        // With 16 buckets, a hole at 14 and an entry at 1: home 15 stays, as its probe never
        // crosses the hole, but home 14 must move back or it would no longer be found.
        const size_t home = Home(bucketKey_[j]);
        // An entry stays when its home lies cyclically in (hole, j].
        const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (stays) continue;
        bucketKey_[hole] = bucketKey_[j];
        bucketHead_[hole] = bucketHead_[j];
        bucketKey_[j] = nullptr;
        bucketHead_[j] = kNone;
        hole = j;
    }
}

} // namespace engine
