#pragma once
// Heap allocations made by the benchmark binary, counted by its own operator new.
#include <cstdint>

namespace bench {
int64_t AllocationCount();
}
