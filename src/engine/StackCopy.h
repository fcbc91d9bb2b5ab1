#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace engine {

// A copy of a list, for walking it while the walk's callbacks may change it: kept on the
// stack when short (an object's components, a transform's children), on the heap otherwise,
// so that activating and destroying objects needs no heap allocation for it.
template <class T, std::size_t N = 8>
class StackCopy {
public:
    explicit StackCopy(const std::vector<T>& from) : size_(from.size()) {
        if (size_ <= N) std::copy(from.begin(), from.end(), inline_.begin());
        else heap_ = from;
    }
    StackCopy(const StackCopy&) = delete;
    StackCopy& operator=(const StackCopy&) = delete;

    const T* begin() const { return size_ <= N ? inline_.data() : heap_.data(); }
    const T* end() const { return begin() + size_; }

private:
    std::size_t size_;
    std::array<T, N> inline_{};
    std::vector<T> heap_;
};

} // namespace engine
