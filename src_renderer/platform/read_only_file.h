#pragma once
// A file opened for reading at any offset without moving a shared position, so that a reader
// can keep it open and read one chunk after another with one call each.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace ravelin::platform {

class ReadOnlyFile {
  public:
    ReadOnlyFile() = default;
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    // The length of a regular file; 0 for anything else (a folder, a device) or when unknown.
    std::uint64_t regularSize() const;
    // Reads up to `count` bytes at `offset`; returns how many arrived (fewer at the end of the file).
    std::size_t readAt(std::uint8_t* to, std::size_t count, std::uint64_t offset) const;

  private:
    int descriptor_ = -1;
};

// The whole of `path` when it is a regular file (a link to one included) of at most `maxBytes`
// bytes; nothing for anything else: a FIFO (never waited on), a device, a folder, a larger file or
// one that could not be read.
std::optional<std::string> readRegularFile(const std::string& path, std::uint64_t maxBytes);

} // namespace ravelin::platform
