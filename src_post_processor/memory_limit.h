#pragma once
// How much memory the post processor may take for one image. An image's size comes from its file
// header, which may claim far more pixels than the file holds; the size is checked against what
// the system can give before any memory is taken, so that a small damaged or hostile file is
// refused at once instead of pushing the machine into swapping or the out-of-memory killer.

#include <cstdint>

namespace ravelin {

// The bytes the system can still give without swapping: MemAvailable of /proc/meminfo, else the
// free physical pages. 0 when neither can be read.
std::uint64_t availableMemory();

// The most bytes one image buffer may take: the memory available, lowered to the cap below when
// one is set; the largest addressable size when nothing is known.
std::uint64_t imageMemoryLimit();

// A fixed upper bound for imageMemoryLimit (0 removes it). For callers that must stay small, such
// as a fuzzer under a memory limit of its own.
void setImageMemoryCap(std::uint64_t bytes);

} // namespace ravelin
