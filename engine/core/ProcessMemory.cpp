/*
 * Reads the process's memory figures from the allocator, the kernel and the sanitizer runtime. One
 * macro, settled at compile time, picks the sanitizer's answer or glibc's in each method but
 * ResidentBytes, which reads /proc in both builds.
 */
#include "engine/core/ProcessMemory.h"

#include <cstdio>

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC defines a macro for the sanitizer, while Clang answers through __has_feature, which needs
// its own nested test because a compiler without it could not parse the call.
#define PRECINCT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PRECINCT_ASAN 1
#endif
#endif

#if defined(PRECINCT_ASAN)
#include <sanitizer/lsan_interface.h>
// GCC ships no allocator_interface.h; the runtime exports the function all the same.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace engine {

std::size_t ProcessMemory::HeapInUse() {
#if defined(PRECINCT_ASAN)
    // The sanitizer's allocator answers mallinfo2 with zeros.
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // uordblks leaves out the blocks glibc maps on their own; hblkhd adds them.
    return info.uordblks + info.hblkhd;
#endif
}

std::size_t ProcessMemory::BlockBytes(const void* block) {
    if (!block) return 0;
#if defined(PRECINCT_ASAN)
    return __sanitizer_get_allocated_size(block); // the size asked for, as the sanitizer counts it
#else
    // The usable size excludes the chunk's size word, so it is added to match HeapInUse.
    return ::malloc_usable_size(const_cast<void*>(block)) + sizeof(std::size_t);
#endif
}

std::size_t ProcessMemory::ResidentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
    std::fclose(statm);
    if (read != 2) return 0;
    // statm counts pages: 2560 resident pages of 4096 bytes make 10485760 bytes.
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

bool ProcessMemory::Sanitized() {
#if defined(PRECINCT_ASAN)
    return true;
#else
    return false;
#endif
}

std::optional<bool> ProcessMemory::LeaksNow() {
#if defined(PRECINCT_ASAN)
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return std::nullopt;
#endif
}

} // namespace engine
