/*
 * Type-erases a callable behind two members: raw storage and a pointer to a constant table of four
 * functions made for the callable's type. The converting constructor picks the table, either one
 * that works on an object in the storage or one that works on a block whose address lies there.
 * Calls, copies, moves and destruction then go through that table and need not know which case
 * they have. A null table pointer is the one sign of an empty holder, so it is set after the
 * callable has been built and cleared when the callable leaves.
 */
#pragma once
#include "engine/BlockPool.h"

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Size = 48>
class InplaceFunction;

namespace detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};
template <class T>
struct IsInplaceFunction : std::false_type {};
template <class S, std::size_t N>
struct IsInplaceFunction<InplaceFunction<S, N>> : std::true_type {};
} // namespace detail

// A callable holder like std::function, but one that keeps callables of up to `Size` bytes
// inside itself: tween callbacks, routine conditions and getters capture a weak handle or two,
// which std::function would put on the heap, and a cascade makes hundreds of them a second.
// Bigger callables go to the block pool. Copying copies the callable (as std::function does);
// calling an empty one throws std::bad_function_call.
template <class R, class... Args, std::size_t Size>
class InplaceFunction<R(Args...), Size> {
public:
    InplaceFunction() noexcept = default;
    InplaceFunction(std::nullptr_t) noexcept {}

    // The constraint keeps this template from taking over copies and moves of the same holder
    // type, which a forwarding constructor would otherwise win for a non-const source. The
    // callable is tested as D& because that is how the tables invoke it.
    template <class F, class D = std::decay_t<F>>
        requires(!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>)
    InplaceFunction(F&& f) {
        // A null pointer or an empty wrapper becomes an empty holder, so the bool test stays
        // truthful. Without this, the holder would look filled and fail when called.
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || detail::IsStdFunction<D>::value ||
                      detail::IsInplaceFunction<D>::value) {
            if (!f) return;
        }
        if constexpr (Fits<D>) {
            ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
            ops_ = &kInlineOps<D>;
        } else {
            static_assert(alignof(D) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the pool gives new's alignment");
            void* mem = BlockPool::Allocate(sizeof(D));
            // The callable's own constructor may throw, and no destructor would run for this
            // half-built holder, so the block goes back here.
            try {
                ::new (mem) D(std::forward<F>(f));
            } catch (...) {
                BlockPool::Release(mem, sizeof(D));
                throw;
            }
            *reinterpret_cast<D**>(buf_) = static_cast<D*>(mem);
            ops_ = &kPooledOps<D>;
        }
    }

    // The table pointer follows the copy because copying the callable may throw.
    InplaceFunction(const InplaceFunction& o) {
        if (o.ops_) {
            o.ops_->copy(buf_, o.buf_);
            ops_ = o.ops_;
        }
    }
    // Can be noexcept: a callable kept inline must have a non-throwing move, and a pooled one just
    // hands over its address. The source is emptied because the table's move has already ended the
    // object there.
    InplaceFunction(InplaceFunction&& o) noexcept {
        if (o.ops_) {
            o.ops_->move(buf_, o.buf_);
            ops_ = o.ops_;
            o.ops_ = nullptr;
        }
    }
    // Copies first and then moves the copy in, so a throwing copy leaves the old callable in
    // place.
    InplaceFunction& operator=(const InplaceFunction& o) {
        if (this != &o) {
            InplaceFunction copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    InplaceFunction& operator=(InplaceFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            if (o.ops_) {
                o.ops_->move(buf_, o.buf_);
                ops_ = o.ops_;
                o.ops_ = nullptr;
            }
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    template <class F, class D = std::decay_t<F>>
        requires(!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>)
    InplaceFunction& operator=(F&& f) {
        *this = InplaceFunction(std::forward<F>(f));
        return *this;
    }
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    friend bool operator==(const InplaceFunction& f, std::nullptr_t) noexcept { return !f.ops_; }

    // Like std::function, a const holder calls its callable as it is (a mutable lambda may
    // change its own captures).
    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->invoke(buf_, std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept; // leaves `from` destroyed
        void (*destroy)(void*) noexcept;
    };

    // With the default Size, a 48-byte callable stays inline and a 56-byte one goes to the pool. A
    // small one whose move may throw also goes to the pool, since moving a holder must not throw.
    template <class D>
    static constexpr bool Fits = sizeof(D) <= Size && alignof(D) <= alignof(std::max_align_t) &&
                                 std::is_nothrow_move_constructible_v<D>;

    template <class D>
    static constexpr Ops kInlineOps = {
        [](void* p, Args&&... a) -> R { return std::invoke(*static_cast<D*>(p), std::forward<Args>(a)...); },
        [](void* to, const void* from) { ::new (to) D(*static_cast<const D*>(from)); },
        [](void* to, void* from) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* p) noexcept { static_cast<D*>(p)->~D(); },
    };

    // Here the storage holds a D*, hence the double pointers. A copy gets a block of its own,
    // while a move passes the address on and leaves the source's bytes as they are, relying on the
    // caller to clear its table pointer.
    template <class D>
    static constexpr Ops kPooledOps = {
        [](void* p, Args&&... a) -> R { return std::invoke(**static_cast<D**>(p), std::forward<Args>(a)...); },
        [](void* to, const void* from) {
            void* mem = BlockPool::Allocate(sizeof(D));
            try {
                ::new (mem) D(**static_cast<D* const*>(from));
            } catch (...) {
                BlockPool::Release(mem, sizeof(D));
                throw;
            }
            *static_cast<D**>(to) = static_cast<D*>(mem);
        },
        [](void* to, void* from) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* p) noexcept {
            D* d = *static_cast<D**>(p);
            d->~D();
            // The size must match the one given to Allocate, so both use sizeof(D).
            BlockPool::Release(d, sizeof(D));
        },
    };

    // The table pointer is cleared before the callable is destroyed, so a destructor that reaches
    // back to this holder finds it empty and cannot destroy it twice.
    void Reset() noexcept {
        if (const Ops* ops = ops_) {
            ops_ = nullptr;
            ops->destroy(buf_);
        }
    }

    // Never smaller than a pointer, as the pooled case needs room for one whatever Size is.
    // Mutable because the const call operator hands it out as a plain void*.
    alignas(std::max_align_t) mutable unsigned char buf_[Size < sizeof(void*) ? sizeof(void*) : Size];
    const Ops* ops_ = nullptr;
};

} // namespace engine
