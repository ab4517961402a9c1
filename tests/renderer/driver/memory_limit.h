#pragma once
// Makes the renderer believe that the system has only so much memory available, for the life of
// the object: the runs' refusals can then be tried without filling the machine.

#include "platform/platform.h"

#include <cstdint>
#include <optional>

namespace ravelin::testing {

class MemoryLimit {
  public:
    explicit MemoryLimit(std::uint64_t bytes) { platform::setAvailableMemoryForTesting(bytes); }
    ~MemoryLimit() { platform::setAvailableMemoryForTesting(std::nullopt); }
    MemoryLimit(const MemoryLimit&) = delete;
    MemoryLimit& operator=(const MemoryLimit&) = delete;
};

} // namespace ravelin::testing
