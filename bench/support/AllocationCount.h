// Heap allocations of the whole program so far, for benchmarks that count them around the work
// they measure (the game benchmarks link AllocationCount.cpp, which replaces operator new).
#pragma once

#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}  // namespace bench
