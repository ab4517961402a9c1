#pragma once
// The random numbers of block colours and fire flicker: the classic C runtime generator, never
// seeded, so that the same options give the same image on every platform.

#include <cstdint>

namespace ravelin {

class CrtRandom {
  public:
    // 0 to 32767.
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

  private:
    std::uint32_t state_ = 1;
};

} // namespace ravelin
