/*
 * Sizes pixel buffers in bytes and words the notes and refusals that quote them. The sums stop at
 * the largest 64-bit number instead of wrapping, so a need too big to express still looks huge
 * when compared with the available memory.
 */
#include "run/memory_need.h"

#include "image/colour.h"
#include "platform/platform.h"

#include <limits>
#include <optional>

namespace ravelin {

std::string memoryText(std::uint64_t bytes, bool roundUp) {
    constexpr std::uint64_t kMiB = 1 << 20;
    if (bytes < kMiB) return std::to_string(bytes) + " bytes";
    // For 1.5 MiB this gives "2 MiB" rounded up and "1 MiB" rounded down, so a refused need never
    // reads as equal to what is available.
    return std::to_string(bytes / kMiB + (roundUp && bytes % kMiB != 0 ? 1 : 0)) + " MiB";
}

std::string largeImageNote(const std::string& note, std::uint64_t bytes) {
    if (bytes < kLargeImageBytes) return {};
    return note + "\n(Said for images of " + memoryText(kLargeImageBytes, true) +
           " or more; this one takes " + memoryText(bytes, true) + ".)";
}

std::uint64_t pixelBytes(std::int64_t width, std::int64_t rows) {
    const auto columns = static_cast<std::uint64_t>(width);
    const auto height = static_cast<std::uint64_t>(rows);
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    // Dividing first keeps the test itself from overflowing; zero columns skip the division and
    // give 0 bytes.
    if (columns != 0 && height > most / sizeof(Colour) / columns) return most;
    return columns * height * sizeof(Colour);
}

std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max()
                                                             : a + b;
}

std::string pixelsText(const ImageSize& size) {
    return std::to_string(size.width) + " by " + std::to_string(size.height) + " pixels";
}

std::string memoryRefusal(const std::string& what, std::uint64_t need) {
    const std::optional<std::uint64_t> available = platform::availableMemory();
    // When the system cannot tell its available memory, the run goes ahead; an exact fit passes
    // too.
    if (!available || need <= *available) return {};
    return "Error: Not enough memory for " + what + ": it needs " + memoryText(need, true) + ", and " +
           memoryText(*available, false) + " are available.";
}

} // namespace ravelin
