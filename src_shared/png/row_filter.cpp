#include "png/row_filter.h"

#include <cstdlib>
#include <cstring>

namespace ravelin::png {

namespace {

constexpr std::size_t kPixelBytes = 4;

enum : std::uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

std::uint8_t paethPredictor(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    if (pb <= pc) return static_cast<std::uint8_t>(b);
    return static_cast<std::uint8_t>(c);
}

// The sum of the filtered bytes read as signed values, without their sign.
std::uint64_t signedSum(const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += bytes[i] < 128 ? bytes[i] : 256u - bytes[i];
    return sum;
}

void filterSub(const std::uint8_t* row, std::size_t bytes, std::uint8_t* out) {
    for (std::size_t i = 0; i < bytes && i < kPixelBytes; ++i)
        out[i] = row[i];
    for (std::size_t i = kPixelBytes; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - row[i - kPixelBytes]);
}

void filterUp(const std::uint8_t* row, const std::uint8_t* above, std::size_t bytes, std::uint8_t* out) {
    for (std::size_t i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - above[i]);
}

void filterAverage(const std::uint8_t* row, const std::uint8_t* above, std::size_t bytes, std::uint8_t* out) {
    for (std::size_t i = 0; i < bytes && i < kPixelBytes; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - (above[i] >> 1));
    for (std::size_t i = kPixelBytes; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - ((row[i - kPixelBytes] + above[i]) >> 1));
}

void filterPaeth(const std::uint8_t* row, const std::uint8_t* above, std::size_t bytes, std::uint8_t* out) {
    for (std::size_t i = 0; i < bytes && i < kPixelBytes; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - above[i]); // a = c = 0: the predictor is b
    for (std::size_t i = kPixelBytes; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(
            row[i] - paethPredictor(row[i - kPixelBytes], above[i], above[i - kPixelBytes]));
}

} // namespace

void filterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t bytes, FilterChoice choice,
               std::uint8_t* out, std::uint8_t* scratch) {
    out[0] = kNone;
    std::memcpy(out + 1, row, bytes);
    if (choice == FilterChoice::NoneOnly) return;
    std::uint64_t best = signedSum(row, bytes);

    // Each candidate is written into its own scratch row; the best is copied out at the end.
    const std::size_t stride = bytes + 1;
    const std::uint8_t* bestRow = nullptr;
    std::uint8_t bestType = kNone;
    const auto consider = [&](std::uint8_t type, std::uint8_t* candidate) {
        const std::uint64_t sum = signedSum(candidate, bytes);
        if (sum < best) {
            best = sum;
            bestRow = candidate;
            bestType = type;
        }
    };
    filterSub(row, bytes, scratch);
    consider(kSub, scratch);
    if (choice == FilterChoice::AllFive) {
        filterUp(row, above, bytes, scratch + stride);
        consider(kUp, scratch + stride);
        filterAverage(row, above, bytes, scratch + 2 * stride);
        consider(kAverage, scratch + 2 * stride);
        filterPaeth(row, above, bytes, scratch + 3 * stride);
        consider(kPaeth, scratch + 3 * stride);
    }
    if (bestRow != nullptr) {
        out[0] = bestType;
        std::memcpy(out + 1, bestRow, bytes);
    }
}

} // namespace ravelin::png
