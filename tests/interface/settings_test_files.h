#pragma once
// Small helpers of the settings tests: text files written and read byte for byte.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace ravelin::test_files {

inline void writeText(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace ravelin::test_files
