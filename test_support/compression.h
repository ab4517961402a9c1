#pragma once
// zlib streams and gzip members, as the game writes them for region chunks and chunk files.

#include <cstdint>
#include <span>
#include <vector>

namespace ravelin::test_support {

constexpr int kDefaultCompression = -1; // zlib's own default level

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> bytes, int level = kDefaultCompression);
std::vector<std::uint8_t> gzipCompress(std::span<const std::uint8_t> bytes, int level = kDefaultCompression);

} // namespace ravelin::test_support
