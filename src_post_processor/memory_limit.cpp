/*
 * Finds the ceiling for one image buffer as the smallest of the addressable size, the memory the
 * system reports and a process-wide cap. The system is asked again on every call, so the answer
 * can change between calls. A 0 from either of the last two means unknown or unset and is skipped,
 * not taken as a limit.
 */
#include "memory_limit.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <limits>

#if defined(__linux__) || defined(__unix__)
#include <unistd.h>
#endif

namespace ravelin {

namespace {

std::atomic<std::uint64_t> memoryCap{0};

// "MemAvailable:   24222968 kB" -> bytes; 0 when the line is missing.
std::uint64_t memAvailableFromProc() {
    std::FILE* file = std::fopen("/proc/meminfo", "r");
    if (!file) return 0;
    std::uint64_t bytes = 0;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        unsigned long long kilobytes = 0;
        if (std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1) {
            // A count that would wrap when multiplied counts as unknown; 24222968 kB gives
            // 24804319232 bytes.
            bytes = kilobytes > std::numeric_limits<std::uint64_t>::max() / 1024 ? 0 : kilobytes * 1024;
            break;
        }
    }
    std::fclose(file);
    return bytes;
}

} // namespace

std::uint64_t availableMemory() {
    if (const std::uint64_t bytes = memAvailableFromProc()) return bytes;
#if defined(_SC_AVPHYS_PAGES) && defined(_SC_PAGESIZE)
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf gives -1 when it has no answer; testing before the cast keeps that from becoming a
    // huge size.
    if (pages > 0 && pageSize > 0) return std::uint64_t(pages) * std::uint64_t(pageSize);
#endif
    return 0;
}

std::uint64_t imageMemoryLimit() {
    std::uint64_t limit = std::min<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max(),
                                                  std::numeric_limits<std::size_t>::max());
    if (const std::uint64_t available = availableMemory()) limit = std::min(limit, available);
    if (const std::uint64_t cap = memoryCap.load()) limit = std::min(limit, cap);
    return limit;
}

void setImageMemoryCap(std::uint64_t bytes) {
    memoryCap.store(bytes);
}

} // namespace ravelin
