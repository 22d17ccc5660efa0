#pragma once
// Counts the heap allocations of a test binary by replacing the global operator new. Include it from
// one source of the binary only: a replacement may be defined once.

#include <atomic>
#include <cstdlib>
#include <new>

namespace df::testing {
inline std::atomic<long> gAllocations{0};
}  // namespace df::testing

void* operator new(std::size_t size) {
    ++df::testing::gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
