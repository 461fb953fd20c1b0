/*
 * Replaces the global operator new and delete with malloc/free-based versions that count
 * allocations while armed and throw std::bad_alloc at a chosen count. They can also throw on every
 * later allocation, and only while a condition function returns true. When asked, arm records
 * where the executable's and libstdc++'s code lies, so allocate counts only calls whose first
 * caller outside libstdc++ is in the executable. disarm stops counting and clears the condition.
 */
#include "support/FailingAllocation.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <link.h>

#include <cstring>

namespace {
// Apart from the atomics, these are set by arm before gArmed turns true and are read by allocate
// only while armed.
std::atomic<bool> gArmed{false};
std::atomic<uint64_t> gCount{0};
uint64_t gFailAt = 0;
bool gFromThenOn = false;
std::atomic<bool> gFailed{false};
bool gProgramOnly = false;
bool (*gWhile)() = nullptr;

// Where the executable's code and the C++ library's lie.
struct Range {
    uintptr_t from = 0, to = 0;
    bool holds(uintptr_t a) const { return from <= a && a < to; }
};
Range gProgram, gCxxLibrary;

int noteRanges(dl_phdr_info* info, size_t, void*) {
    Range* r = nullptr;
    // The executable is the first entry with an empty name; once gProgram.to is set, later unnamed
    // entries are ignored.
    if (!gProgram.to && (!info->dlpi_name || !*info->dlpi_name)) r = &gProgram;
    else if (info->dlpi_name && std::strstr(info->dlpi_name, "libstdc++")) r = &gCxxLibrary;
    if (!r) return 0;
    for (int k = 0; k < info->dlpi_phnum; ++k) {
        const ElfW(Phdr)& h = info->dlpi_phdr[k];
        // Only executable PT_LOAD segments count; if there are several, the last one seen wins.
        if (h.p_type != PT_LOAD || !(h.p_flags & PF_X)) continue;
        r->from = info->dlpi_addr + h.p_vaddr;
        r->to = r->from + h.p_memsz;
    }
    return 0;
}

// Whether the allocation in hand was asked for by the program's own code:
// the caller of operator new, past the C++ library's frames, lies in the
// executable.
[[gnu::always_inline]] inline bool askedByProgram() {
    void* frames[8];
    const int n = backtrace(frames, 8);
    // Starts at 1 to skip the allocator's own frame; if all eight frames are in libstdc++, the
    // allocation is not counted.
    for (int k = 1; k < n; ++k) {
        const auto a = reinterpret_cast<uintptr_t>(frames[k]);
        if (gCxxLibrary.holds(a)) continue;
        return gProgram.holds(a);
    }
    return false;
}

[[gnu::always_inline]] inline void* allocate(std::size_t n, std::size_t align) {
    if (gArmed.load(std::memory_order_relaxed) && (!gProgramOnly || askedByProgram())) {
        // The count is 1-based: with gFailAt 3, calls 1 and 2 pass and call 3 throws; with
        // gFromThenOn, calls 4, 5 and on throw too.
        const uint64_t k = ++gCount;
        if (gFailAt != 0 && (k == gFailAt || (gFromThenOn && k > gFailAt)) && (!gWhile || gWhile())) {
            gFailed = true;
            throw std::bad_alloc();
        }
    }
    // A zero-byte request still gets a distinct block, since malloc(0) may return null and that
    // would throw.
    if (n == 0) n = 1;
    void* p = align <= alignof(std::max_align_t) ? std::malloc(n)
                                                  : std::aligned_alloc(align, (n + align - 1) / align * align);
    if (!p) throw std::bad_alloc();
    return p;
}
} // namespace

namespace failing_allocation {
void arm(uint64_t n, bool fromThenOn, bool programOnly) {
    if (programOnly && !gProgram.to) {
        void* warm[1];
        backtrace(warm, 1); // its first call loads what it needs
        // Runs at most once, because gProgram.to is nonzero afterwards.
        dl_iterate_phdr(noteRanges, nullptr);
    }
    gProgramOnly = programOnly;
    gCount = 0;
    gFailAt = n;
    gFromThenOn = fromThenOn;
    gFailed = false;
    gArmed = true;
}
uint64_t disarm() {
    gArmed = false;
    gWhile = nullptr;
    return gCount;
}
void failOnlyWhile(bool (*condition)()) { gWhile = condition; }
bool failed() { return gFailed; }
} // namespace failing_allocation

void* operator new(std::size_t n) { return allocate(n, 0); }
void* operator new[](std::size_t n) { return allocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return allocate(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocate(n, std::size_t(a)); }
// The nothrow forms turn the planned failure into a null return.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n, 0);
    } catch (...) {
        return nullptr;
    }
}
// Every form frees with free, which matches both malloc and aligned_alloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
