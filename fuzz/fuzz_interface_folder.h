#pragma once
// A private folder for the interface's fuzz targets, which read their inputs from files: made once
// in memory-backed storage where there is one, removed when the fuzzer ends.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace ravelin::fuzzing {

inline std::filesystem::path& privateFolder() {
    static std::filesystem::path folder;
    return folder;
}

inline void makePrivateFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "ravelin-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    privateFolder() = pattern;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(privateFolder(), ignored);
    });
}

inline void writeWhole(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    if (std::fclose(out) != 0) std::abort();
}

} // namespace ravelin::fuzzing
