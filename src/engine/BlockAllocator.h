#pragma once
#include "engine/BlockPool.h"

#include <cstddef>

namespace engine {

// A standard allocator over BlockPool, for a routine's state (with std::allocate_shared) and
// the containers inside it.
template <class T>
class BlockAllocator {
public:
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace engine
