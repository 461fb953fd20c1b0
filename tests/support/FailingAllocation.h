#pragma once
// Every allocation through operator new counted, and one of them (or every
// one from it on) made to fail as an exhausted memory does, for the tests of
// what the program does when memory runs out. A test binary that includes
// this links FailingAllocation.cpp, which replaces the global operator new.
#include <cstdint>

namespace failing_allocation {
// Counts the allocations from now on; the n-th (1: the next one) throws
// std::bad_alloc, and with `fromThenOn` every one after it does too. n = 0
// only counts. With `programOnly` only the allocations the program's own code
// asks for (directly or through the C++ library) count and fail, not those
// of the shared libraries it uses (the windowing toolkit, whose code is not
// written to survive a failed allocation).
void arm(uint64_t n, bool fromThenOn = false, bool programOnly = false);
// Once armed: an allocation that is due to fail fails only while
// `condition` holds (memory exhausted until something gives room back). Lasts
// until disarm.
void failOnlyWhile(bool (*condition)());
// Stops counting and failing; returns the allocations counted since arm.
uint64_t disarm();
// Whether an allocation failed since arm.
bool failed();
} // namespace failing_allocation
