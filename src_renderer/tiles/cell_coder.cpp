#include "tiles/cell_coder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace ravelin {

namespace {

constexpr std::size_t kPixels = std::size_t{kCellsSide} * kCellsSide;

// An adaptive probability that the next bit is 0, out of 65536, and how many bits it has seen.
struct BitState {
    std::uint16_t zero = 32768;
    std::uint8_t seen = 0;
};

constexpr int kMostSeen = 30;

// A probability moves 1 / (seen + 1.5) of the way to what was seen: 131072 / (2 seen + 3) out of
// 65536. Looked up, as a division for every bit would take a third of the coder's time.
constexpr std::array<std::uint32_t, kMostSeen + 1> kRates = [] {
    std::array<std::uint32_t, kMostSeen + 1> rates{};
    for (std::uint32_t seen = 0; seen <= kMostSeen; ++seen)
        rates[seen] = 131072u / (2u * seen + 3u);
    return rates;
}();

inline void learn(BitState& state, bool bit) {
    const std::uint32_t rate = kRates[state.seen];
    std::uint32_t zero = state.zero;
    if (bit)
        zero -= (zero * rate) >> 16;
    else
        zero += ((65536u - zero) * rate) >> 16;
    state.zero = static_cast<std::uint16_t>(std::clamp<std::uint32_t>(zero, 32, 65504));
    if (state.seen < kMostSeen) ++state.seen;
}

class RangeEncoder {
  public:
    explicit RangeEncoder(std::vector<unsigned char>& out) : out_(out) {}

    static constexpr bool kEncodes = true;

    bool bit(BitState& state, bool bit) {
        bitWith(state.zero, bit);
        learn(state, bit);
        return bit;
    }

    // A bit whose probability of 0, out of 65536, is `zero`.
    bool bitWith(std::uint32_t zero, bool bit) {
        const std::uint32_t bound = (range_ >> 16) * zero;
        if (bit) {
            low_ += bound;
            range_ -= bound;
        } else {
            range_ = bound;
        }
        while (range_ < (1u << 24)) {
            range_ <<= 8;
            shiftLow();
        }
        return bit;
    }

    void finish() {
        for (int k = 0; k < 5; ++k)
            shiftLow();
    }

  private:
    // A byte goes out once no carry can reach it any more; a run of 0xFF bytes waits with it.
    void shiftLow() {
        if (static_cast<std::uint32_t>(low_) < 0xFF000000u || (low_ >> 32) != 0) {
            const auto carry = static_cast<unsigned char>(low_ >> 32);
            unsigned char held = cache_;
            do {
                out_.push_back(static_cast<unsigned char>(held + carry));
                held = 0xFF;
            } while (--waiting_ != 0);
            cache_ = static_cast<unsigned char>(low_ >> 24);
        }
        ++waiting_;
        low_ = (low_ & 0x00FFFFFFu) << 8;
    }

    std::vector<unsigned char>& out_;
    std::uint64_t low_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
    unsigned char cache_ = 0;
    std::uint64_t waiting_ = 1;
};

class RangeDecoder {
  public:
    explicit RangeDecoder(std::span<const unsigned char> bytes) : bytes_(bytes) {
        for (int k = 0; k < 5; ++k)
            code_ = (code_ << 8) | next();
    }

    static constexpr bool kEncodes = false;

    bool bit(BitState& state, bool unused) {
        const bool bit = bitWith(state.zero, unused);
        learn(state, bit);
        return bit;
    }

    bool bitWith(std::uint32_t zero, bool /*unused when decoding*/) {
        const std::uint32_t bound = (range_ >> 16) * zero;
        bool bit = false;
        if (code_ < bound) {
            range_ = bound;
        } else {
            code_ -= bound;
            range_ -= bound;
            bit = true;
        }
        while (range_ < (1u << 24)) {
            range_ <<= 8;
            code_ = (code_ << 8) | next();
        }
        return bit;
    }

    // Every byte was read, and none past the end.
    bool whole() const { return !overrun_ && read_ == bytes_.size(); }

  private:
    std::uint32_t next() {
        if (read_ == bytes_.size()) {
            overrun_ = true;
            return 0;
        }
        return bytes_[read_++];
    }

    std::span<const unsigned char> bytes_;
    std::size_t read_ = 0;
    bool overrun_ = false;
    std::uint32_t code_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
};

// The bits of a height's difference are told by three models together, mixed as logistic
// regression learns: the slopes around the pixel (the main one), how far off the neighbours' own
// predictions were, and the bit's place alone. The weights learn which to trust. Probabilities here
// are out of 4096, and their logits (stretch) in 1/256 units, clamped to +-2047.
constexpr std::array<int, 33> kLogistic = {1,    2,    4,    6,    10,   17,   27,   45,   74,   120,  194,
                                           311,  488,  747,  1102, 1546, 2048, 2550, 2994, 3349, 3608, 3785,
                                           3902, 3976, 4022, 4051, 4069, 4079, 4086, 4090, 4092, 4094, 4095};

// The probability of a logit: 4096 / (1 + e^(-logit / 256)), between the points above (each 128 apart).
constexpr int squash(int logit) {
    logit = std::clamp(logit, -2047, 2047);
    const int between = logit & 127;
    const int point = (logit >> 7) + 16;
    return (kLogistic[point] * (128 - between) + kLogistic[point + 1] * between + 64) >> 7;
}

// The logit of each probability: the least logit that squashes to it or beyond.
constexpr std::array<std::int16_t, 4096> kStretch = [] {
    std::array<std::int16_t, 4096> stretch{};
    int next = 0;
    for (int logit = -2047; logit <= 2047; ++logit) {
        const int probability = squash(logit);
        for (; next <= probability; ++next)
            stretch[next] = static_cast<std::int16_t>(logit);
    }
    for (; next < 4096; ++next)
        stretch[next] = 2047;
    return stretch;
}();

constexpr int kMixInputs = 4; // three models and a constant
constexpr std::int64_t kMostWeight = std::int64_t{1} << 22;

struct MixWeights {
    std::array<std::int64_t, kMixInputs> weight{19661, 19661, 19661, 0}; // 0.3 each, out of 65536
};

template <class Coder>
inline bool mixedBit(Coder& coder, MixWeights& mix, BitState& main, BitState& neighbours, BitState& alone,
                     bool given) {
    const auto logitOf = [](const BitState& state) {
        return static_cast<int>(kStretch[(65536u - state.zero) >> 4]);
    };
    const std::array<int, kMixInputs> inputs{logitOf(main), logitOf(neighbours), logitOf(alone), 256};
    std::int64_t sum = 0;
    for (int n = 0; n < kMixInputs; ++n)
        sum += mix.weight[n] * inputs[n];
    const int one = std::clamp(squash(static_cast<int>(sum >> 16)), 1, 4095);
    const bool bit = coder.bitWith(static_cast<std::uint32_t>(4096 - one) << 4, given);
    const std::int64_t miss = (bit ? 4096 : 0) - one;
    for (int n = 0; n < kMixInputs; ++n)
        mix.weight[n] =
            std::clamp<std::int64_t>(mix.weight[n] + ((inputs[n] * miss) >> 11), -kMostWeight, kMostWeight);
    learn(main, bit);
    learn(neighbours, bit);
    learn(alone, bit);
    return bit;
}

// The contexts. A pixel's kind: which candidate it continued (0-7), 7 also when it was told in full,
// 8 when nothing was drawn there, 9 outside the tile.
constexpr int kCandidates = 8;
constexpr int kTold = 7;
constexpr int kEmpty = 8;
constexpr int kOutside = 9;
constexpr int kKinds = 10;
constexpr int kSlopes = 11 * 11 * 11;
constexpr int kRuns = 9;
constexpr int kSizeBits = 72;              // the length of a size, 0-7, then its lower bits for each length
constexpr int kHeightBits = 2 + kSizeBits; // none? below? then the size's
constexpr int kMisses = 5 * 5 * 5 * 5;

struct Models {
    std::vector<BitState> empty = std::vector<BitState>(8 * kKinds);
    std::vector<BitState> continues = std::vector<BitState>(kCandidates * kKinds * kKinds * 16);
    std::vector<BitState> differences = std::vector<BitState>(kSlopes * kRuns * 2); // none? below?
    std::vector<BitState> sizes = std::vector<BitState>(kSlopes * kSizeBits);
    // The same bits by how far off the four neighbours' predictions were (-2 to 2 each), and alone.
    std::vector<BitState> missed = std::vector<BitState>(kMisses * kHeightBits);
    std::vector<BitState> alone = std::vector<BitState>(kHeightBits);
    std::vector<MixWeights> mixes = std::vector<MixWeights>(kHeightBits);
    std::vector<BitState> sameWay = std::vector<BitState>(1);
    std::vector<BitState> ways = std::vector<BitState>(256);
};

int medianEdge(int left, int above, int aboveLeft) {
    const int high = std::max(left, above);
    const int low = std::min(left, above);
    if (aboveLeft >= high) return low;
    if (aboveLeft <= low) return high;
    return left + above - aboveLeft;
}

// A slope in five steps each way: 0, 1, 2-3, 4-7, 8 and more.
int slopeStep(int difference) {
    const int size = std::abs(difference);
    const int step = size == 0 ? 0 : size == 1 ? 1 : size <= 3 ? 2 : size <= 7 ? 3 : 4;
    return difference < 0 ? -step : step;
}

// The step between two heights, or 5 when either pixel is empty.
int slopeBetween(int from, int to) {
    return from != 0 && to != 0 ? slopeStep(to - from) : 5;
}

// Whether a height repeats the one beyond it: 0 yes, 1 no, 2 unknown.
int runOf(int height, int beyond) {
    return height != 0 && beyond != 0 ? (height == beyond ? 0 : 1) : 2;
}

// The code one step further along the same block's drawing, or 0 when that way cannot be held.
int continued(int code, int columns, int rows) {
    if (code == 0) return 0;
    const int column = ((code >> 4) & 0xF) + columns;
    const int row = (code & 0xF) + rows;
    if (column < 0 || column > 15 || row < 0 || row > 15) return 0;
    return (code & 0xFF00) | (column << 4) | row;
}

// Both directions in one: when encoding, `codes` holds the tile and each decision is written; when
// decoding, each decision is read and `codes` filled. False when decoded data is not a tile's.
template <class Coder> bool codeTile(Coder& coder, std::vector<std::uint16_t>& codes, CellsView view) {
    constexpr int side = kCellsSide;
    Models models;
    std::vector<std::uint8_t> kinds(kPixels, kOutside);
    // How far off each told height's prediction was, -2 to 2 (beyond counted as 2) plus 2; 2 for the
    // pixels whose height was not told, and outside the tile.
    std::vector<std::uint8_t> misses(kPixels, 2);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const int k = row * side + column;
            const int given = Coder::kEncodes ? codes[k] : 0;
            const int left = column > 0 ? codes[k - 1] : 0;
            const int above = row > 0 ? codes[k - side] : 0;
            const int aboveLeft = row > 0 && column > 0 ? codes[k - side - 1] : 0;
            const int aboveRight = row > 0 && column < side - 1 ? codes[k - side + 1] : 0;
            const int leftKind = column > 0 ? kinds[k - 1] : kOutside;
            const int aboveKind = row > 0 ? kinds[k - side] : kOutside;

            const int emptyContext =
                ((left == 0) + 2 * (above == 0) + 4 * (aboveLeft == 0)) * kKinds + leftKind;
            if (coder.bit(models.empty[emptyContext], given == 0)) {
                codes[k] = 0;
                kinds[k] = kEmpty;
                continue;
            }
            const int leftHeight = left >> 8, aboveHeight = above >> 8, aboveLeftHeight = aboveLeft >> 8;
            const bool predicted = leftHeight != 0 && aboveHeight != 0 && aboveLeftHeight != 0;
            const int predictedHeight = predicted ? medianEdge(leftHeight, aboveHeight, aboveLeftHeight)
                                        : leftHeight != 0  ? leftHeight
                                        : aboveHeight != 0 ? aboveHeight
                                                           : 64;

            int kind = kTold;
            if (view == CellsView::ThreeD) {
                // Offered in this order, each once: most pixels take one of the first, so the rest
                // are only worked out and compared when needed.
                const auto offer = [&](int n) {
                    switch (n) {
                    case 0:
                        return continued(left, -1, 0);
                    case 1:
                        return left;
                    case 2:
                        return continued(above, 0, -1);
                    case 3:
                        return above;
                    case 4:
                        return continued(above, 0, 1);
                    case 5:
                        return continued(aboveLeft, -1, -1);
                    case 6:
                        return continued(aboveRight, 1, -1);
                    default:
                        return predicted ? (predictedHeight << 8) | (left & 0xFF) : 0;
                    }
                };
                int offered[kCandidates];
                int count = 0;
                const int place = (column & 3) | ((row & 3) << 2);
                for (int n = 0; n < kCandidates; ++n) {
                    const int candidate = offer(n);
                    if (candidate == 0 || std::find(offered, offered + count, candidate) != offered + count)
                        continue;
                    BitState& state =
                        models.continues[((count * kKinds + leftKind) * kKinds + aboveKind) * 16 + place];
                    if (coder.bit(state, given == candidate)) {
                        codes[k] = static_cast<std::uint16_t>(candidate);
                        kind = count;
                        break;
                    }
                    offered[count++] = candidate;
                }
            }
            kinds[k] = static_cast<std::uint8_t>(kind);
            if (kind != kTold) continue;

            // The height, told as its difference from the prediction.
            const int aboveRightHeight = aboveRight >> 8;
            const int slopes = ((slopeBetween(aboveLeftHeight, aboveHeight) + 5) * 11 +
                                slopeBetween(leftHeight, aboveLeftHeight) + 5) *
                                   11 +
                               slopeBetween(aboveHeight, aboveRightHeight) + 5;
            const int farLeftHeight = column > 1 ? codes[k - 2] >> 8 : 0;
            const int farAboveHeight = row > 1 ? codes[k - 2 * side] >> 8 : 0;
            const int runs = runOf(leftHeight, farLeftHeight) * 3 + runOf(aboveHeight, farAboveHeight);
            BitState* difference0 = &models.differences[(slopes * kRuns + runs) * 2];
            BitState* sizeBits = &models.sizes[slopes * kSizeBits];
            const auto missOf = [&](bool inside, int at) { return inside ? int{misses[at]} : 2; };
            const int missedAround = ((missOf(column > 0, k - 1) * 5 + missOf(row > 0, k - side)) * 5 +
                                      missOf(row > 0 && column > 0, k - side - 1)) *
                                         5 +
                                     missOf(row > 0 && column < side - 1, k - side + 1);
            const auto heightBit = [&](int place, BitState& main, bool bit) {
                return mixedBit(coder, models.mixes[place], main,
                                models.missed[missedAround * kHeightBits + place], models.alone[place], bit);
            };
            const int givenDifference = (given >> 8) - predictedHeight;
            const int givenSize = std::abs(givenDifference);
            const int givenLength =
                std::bit_width(static_cast<unsigned>(givenSize)) - 1; // its highest bit's place
            int difference = 0;
            if (!heightBit(0, difference0[0], givenSize == 0)) {
                const bool below = heightBit(1, difference0[1], givenDifference < 0);
                int length = 0;
                while (length < 8 && heightBit(2 + length, sizeBits[length], length < givenLength))
                    ++length;
                if (length == 8) return false; // no difference of heights is that long
                int size = 1;
                for (int bit = length - 1; bit >= 0; --bit) {
                    const int place = 8 + 8 * length + bit;
                    size = 2 * size + heightBit(2 + place, sizeBits[place], ((givenSize >> bit) & 1) != 0);
                }
                difference = below ? -size : size;
            }
            misses[k] = static_cast<std::uint8_t>(std::clamp(difference, -2, 2) + 2);
            const int height = predictedHeight + difference;
            if (height < 1 || height > 255) return false;

            // The way to the top face: mostly the left pixel's.
            const int wayGuess = left != 0 ? (left & 0xFF) : above != 0 ? (above & 0xFF) : 0x88;
            const int givenWay = given & 0xFF;
            int way = wayGuess;
            if (!coder.bit(models.sameWay[0], givenWay == wayGuess)) {
                int node = 1;
                for (int bit = 7; bit >= 0; --bit)
                    node = 2 * node + coder.bit(models.ways[node], ((givenWay >> bit) & 1) != 0);
                way = node & 0xFF;
            }
            codes[k] = static_cast<std::uint16_t>((height << 8) | way);
        }
    }
    return true;
}

} // namespace

std::vector<unsigned char> packTileCells(std::span<const std::uint16_t> cells, CellsView view) {
    // A code without a height names no block.
    std::vector<std::uint16_t> codes(kPixels, 0);
    for (std::size_t k = 0; k < kPixels && k < cells.size(); ++k)
        codes[k] = (cells[k] >> 8) != 0 ? cells[k] : 0;
    std::vector<unsigned char> bytes{static_cast<unsigned char>(view)};
    RangeEncoder encoder(bytes);
    codeTile(encoder, codes, view);
    encoder.finish();
    return bytes;
}

std::optional<std::vector<std::uint16_t>> unpackTileCells(std::span<const unsigned char> bytes) {
    if (bytes.empty() || bytes[0] > static_cast<unsigned char>(CellsView::ThreeD)) return std::nullopt;
    const auto view = static_cast<CellsView>(bytes[0]);
    RangeDecoder decoder(bytes.subspan(1));
    std::vector<std::uint16_t> codes(kPixels, 0);
    if (!codeTile(decoder, codes, view) || !decoder.whole()) return std::nullopt;
    return codes;
}

} // namespace ravelin
