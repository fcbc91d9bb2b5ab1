#pragma once
#include <array>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MATCH3_BLOCK_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MATCH3_BLOCK_POOL 0
#endif
#endif
#ifndef MATCH3_BLOCK_POOL
#define MATCH3_BLOCK_POOL 1
#endif

namespace engine {

// Small blocks handed back for reuse instead of to the heap: routine frames, routine states
// and callbacks too big to sit inside their holder are made and dropped by the hundred a
// second while pieces fall, and a frame should not have to reach the heap for them. Blocks
// are kept in lists by size (in steps of 32 bytes, up to 2 KiB; larger ones go to the heap)
// and never given back, so the pool holds at most what was live at the busiest moment. Each
// thread has its own lists. Under AddressSanitizer every block goes to the heap, so that a
// block used after its release is still caught.
class BlockPool {
public:
    static void* Allocate(std::size_t size) {
#if MATCH3_BLOCK_POOL
        if (const std::size_t c = ClassOf(size); c < kClasses) {
            Free*& head = Heads()[c];
            if (Free* f = head) {
                head = f->next;
                return f;
            }
            return ::operator new((c + 1) * kStep);
        }
#endif
        return ::operator new(size);
    }

    // `size` is the one the block was asked for with.
    static void Release(void* p, std::size_t size) noexcept {
        if (!p) return;
#if MATCH3_BLOCK_POOL
        if (const std::size_t c = ClassOf(size); c < kClasses) {
            Free*& head = Heads()[c];
            Free* f = static_cast<Free*>(p);
            f->next = head;
            head = f;
            return;
        }
#endif
        ::operator delete(p);
    }

private:
    struct Free {
        Free* next;
    };
    static constexpr std::size_t kStep = 32;
    static constexpr std::size_t kClasses = 64;
    static constexpr std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }
    static std::array<Free*, kClasses>& Heads() {
        thread_local std::array<Free*, kClasses> heads{};
        return heads;
    }
};

} // namespace engine
