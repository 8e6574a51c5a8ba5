/*
 * Replaces the global operator new and delete so that allocations are counted in one atomic while
 * the memory itself comes from malloc. The operators count first, then call Record, which does
 * nothing until tracing is on and then folds the current call stack into a fixed table. Trace
 * empties that table when turned on, and sorts and prints it when turned off.
 */
#include "bench/support/AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

namespace {
std::atomic<std::uint64_t> g_allocations{0};

// The trace keeps its stacks in fixed storage: it must not allocate through operator new itself.
constexpr int kDepth = 10;
// Once this many different stacks are held, new ones are dropped, while those already in the table
// go on being counted.
constexpr int kStacks = 512;
struct Stack {
    void* frames[kDepth];
    int depth;
    std::uint64_t count;
};
Stack g_stacks[kStacks];
int g_stackCount = 0;
bool g_tracing = false;
// Set while Record works: should anything it calls reach operator new, the nested Record returns
// at once instead of recursing.
thread_local bool g_inTrace = false;

void Record() {
    if (!g_tracing || g_inTrace) return;
    g_inTrace = true;
    Stack s{};
    s.depth = ::backtrace(s.frames, kDepth);
    // Stacks are compared by return address over at most kDepth frames, so callers that differ
    // only further out share one entry.
    for (int i = 0; i < g_stackCount; ++i)
        if (g_stacks[i].depth == s.depth && std::equal(s.frames, s.frames + s.depth, g_stacks[i].frames)) {
            ++g_stacks[i].count;
            g_inTrace = false;
            return;
        }
    if (g_stackCount < kStacks) {
        s.count = 1;
        g_stacks[g_stackCount++] = s;
    }
    g_inTrace = false;
}

// A size of 0 is raised to 1, since malloc(0) may return null, which would be taken here for a
// failure and throw.
void* Take(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Record();
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

void* TakeAligned(std::size_t size, std::align_val_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Record();
    // The size is rounded up to whole multiples: 100 bytes at alignment 64 become (100 + 63) / 64
    // * 64 = 128.
    const std::size_t a = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* block = std::aligned_alloc(a, (size + a - 1) / a * a)) return block;
    throw std::bad_alloc();
}
} // namespace

namespace bench {
// Relaxed order is enough because the count publishes no other data.
std::uint64_t AllocationCounter::Count() { return g_allocations.load(std::memory_order_relaxed); }

void AllocationCounter::Trace(bool on) {
    // The variable is looked up on the first call only; setting it later in the run has no effect.
    static const bool wanted = std::getenv("PRECINCT_BENCH_ALLOC_TRACE") != nullptr;
    if (!wanted) return;
    if (on) {
        g_stackCount = 0;
        g_tracing = true;
        return;
    }
    // Recording stops before the sort, so allocations made while printing cannot change the table.
    g_tracing = false;
    std::sort(g_stacks, g_stacks + g_stackCount, [](const Stack& a, const Stack& b) { return a.count > b.count; });
    for (int i = 0; i < g_stackCount; ++i) {
        std::fprintf(stderr, "%llu allocations:\n", static_cast<unsigned long long>(g_stacks[i].count));
        // The symbols are written straight to the descriptor, so the heading is flushed first to
        // stay above its stack. Frame 0 lies in the recording code itself and is skipped.
        std::fflush(stderr);
        ::backtrace_symbols_fd(g_stacks[i].frames + 1, g_stacks[i].depth - 1, STDERR_FILENO);
    }
}
} // namespace bench

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
// The nothrow forms repeat Take's steps but hand malloc's null back to the caller instead of
// throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Record();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Record();
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return TakeAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return TakeAligned(size, alignment); }

// free releases blocks from both malloc and aligned_alloc, so every form of delete can ignore its
// size and alignment.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
