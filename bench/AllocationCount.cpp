// Counts every heap allocation of the benchmark binary, so benchmarks can report how many a
// frame makes.
#include "AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {
// The replaced global new operators go through two helpers that raise this counter, and the
// deletes leave it alone. It is a running total, so callers subtract two readings.
int64_t g_allocations = 0;

void* Allocate(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would be taken for exhausted memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    const auto a = static_cast<std::size_t>(align);
    // Rounds the size up to a multiple of the alignment for aligned_alloc: 20 bytes at 16 give 35
    // / 16 * 16 = 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
} // namespace

int64_t bench::AllocationCount() { return g_allocations; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
// free takes back blocks from malloc and aligned_alloc alike, so the delete forms ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
