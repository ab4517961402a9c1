#include "png/row_filter.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Each filter below works on 16 bytes at a time where SSE2 is there, and finishes the row byte by
// byte; both give the same bytes. Byte i's left neighbour is byte i - 4 (RGBA), zero before the row.

// The sum of the filtered bytes read as signed values, without their sign.
std::uint64_t signedSum(const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t sum = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i sums = zero;
    for (; i + 16 <= count; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        // min(v, 256 - v) is |v| for v read as a signed byte (128 stays 128).
        sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_min_epu8(v, _mm_sub_epi8(zero, v)), zero));
    }
    sum = static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) +
          static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
#endif
    for (; i < count; ++i)
        sum += bytes[i] < 128 ? bytes[i] : 256u - bytes[i];
    return sum;
}

#if defined(__SSE2__)
__m128i load(const std::uint8_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}
void store(std::uint8_t* at, __m128i value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), value);
}
#endif

void filterSub(const std::uint8_t* row, std::size_t bytes, std::uint8_t* out) {
    std::size_t i = 0;
    for (; i < bytes && i < kPixelBytes; ++i)
        out[i] = row[i];
#if defined(__SSE2__)
    for (; i + 16 <= bytes; i += 16)
        store(out + i, _mm_sub_epi8(load(row + i), load(row + i - kPixelBytes)));
#endif
    for (; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - row[i - kPixelBytes]);
}

void filterUp(const std::uint8_t* row, const std::uint8_t* above, std::size_t bytes, std::uint8_t* out) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= bytes; i += 16)
        store(out + i, _mm_sub_epi8(load(row + i), load(above + i)));
#endif
    for (; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - above[i]);
}

void filterAverage(const std::uint8_t* row, const std::uint8_t* above, std::size_t bytes, std::uint8_t* out) {
    std::size_t i = 0;
    for (; i < bytes && i < kPixelBytes; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - (above[i] >> 1));
#if defined(__SSE2__)
    const __m128i ones = _mm_set1_epi8(1);
    for (; i + 16 <= bytes; i += 16) {
        const __m128i a = load(row + i - kPixelBytes);
        const __m128i b = load(above + i);
        // avg rounds up; the filter takes the floor, one less where a + b is odd.
        const __m128i floor = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), ones));
        store(out + i, _mm_sub_epi8(load(row + i), floor));
    }
#endif
    for (; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - ((row[i - kPixelBytes] + above[i]) >> 1));
}

#if defined(__SSE2__)
// The Paeth predictor of 8 bytes widened to 16-bit lanes.
__m128i paethLanes(__m128i a, __m128i b, __m128i c) {
    const __m128i zero = _mm_setzero_si128();
    const auto absolute = [&](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(zero, v)); };
    // p = a + b - c: |p - a| = |b - c|, |p - b| = |a - c|, |p - c| = |a + b - 2c|.
    const __m128i pa = absolute(_mm_sub_epi16(b, c));
    const __m128i pb = absolute(_mm_sub_epi16(a, c));
    const __m128i pc = absolute(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
    // a where pa <= pb and pa <= pc; else b where pb <= pc; else c.
    const __m128i takeA =
        _mm_andnot_si128(_mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc)), _mm_set1_epi16(-1));
    const __m128i takeB = _mm_andnot_si128(_mm_cmpgt_epi16(pb, pc), _mm_set1_epi16(-1));
    const __m128i bOrC = _mm_or_si128(_mm_and_si128(takeB, b), _mm_andnot_si128(takeB, c));
    return _mm_or_si128(_mm_and_si128(takeA, a), _mm_andnot_si128(takeA, bOrC));
}
#endif

void filterPaeth(const std::uint8_t* row, const std::uint8_t* above, std::size_t bytes, std::uint8_t* out) {
    std::size_t i = 0;
    for (; i < bytes && i < kPixelBytes; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - above[i]); // a = c = 0: the predictor is b
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= bytes; i += 16) {
        const __m128i a = load(row + i - kPixelBytes);
        const __m128i b = load(above + i);
        const __m128i c = load(above + i - kPixelBytes);
        const __m128i low =
            paethLanes(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(c, zero));
        const __m128i high =
            paethLanes(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(c, zero));
        store(out + i, _mm_sub_epi8(load(row + i), _mm_packus_epi16(low, high)));
    }
#endif
    for (; i < bytes; ++i)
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
