#pragma once
// The random numbers of block colours and fire flicker: the classic C runtime generator, never
// seeded, so that the same options give the same image on every platform.
//
// The generator is a linear congruential one, state' = 214013 x state + 2531011 (mod 2^32), so n
// steps are themselves one such step with other constants, and jumpAhead(n) takes O(log n):
// a chunk that knows how many numbers the chunks before it draw can start from its own state.

#include <cstdint>

namespace ravelin {

class CrtRandom {
  public:
    CrtRandom() = default;
    explicit CrtRandom(std::uint32_t state) : state_(state) {}

    // 0 to 32767.
    int next() {
        ++drawn_;
        state_ = state_ * kMultiplier + kIncrement;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

    // The state after `steps` more calls of next().
    void jumpAhead(std::uint64_t steps) {
        drawn_ += steps;
        // Compose the step with itself by squaring: (m, a) applied twice is (m^2, m a + a).
        std::uint32_t multiplier = kMultiplier;
        std::uint32_t increment = kIncrement;
        std::uint32_t totalMultiplier = 1;
        std::uint32_t totalIncrement = 0;
        for (; steps != 0; steps >>= 1) {
            if ((steps & 1) != 0) {
                totalMultiplier *= multiplier;
                totalIncrement = totalIncrement * multiplier + increment;
            }
            increment = (multiplier + 1) * increment;
            multiplier *= multiplier;
        }
        state_ = state_ * totalMultiplier + totalIncrement;
    }

    std::uint32_t state() const { return state_; }
    // How many numbers were drawn (or jumped over) since construction; the state alone decides
    // the numbers to come.
    std::uint64_t drawn() const { return drawn_; }

    friend bool operator==(const CrtRandom& a, const CrtRandom& b) { return a.state_ == b.state_; }

  private:
    static constexpr std::uint32_t kMultiplier = 214013u;
    static constexpr std::uint32_t kIncrement = 2531011u;
    std::uint32_t state_ = 1;
    std::uint64_t drawn_ = 0;
};

} // namespace ravelin
