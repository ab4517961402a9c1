#pragma once
// Small PNG files for the texture tests, and a scratch folder that removes itself.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ravelin::test {

struct RgbaPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes; // rows from the top, R, G, B, A

    RgbaPixels() = default;
    RgbaPixels(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>(w) * h * 4, 0) {}
    void set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
    }
};

bool writeRgbaPng(const std::filesystem::path& path, const RgbaPixels& pixels);
// A gray PNG without alpha, to see that other colour types are converted.
bool writeGrayPng(const std::filesystem::path& path, int width, int height, std::uint8_t level);
bool readRgbaPng(const std::filesystem::path& path, RgbaPixels& pixels);

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Changes the working directory for the life of the object.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::filesystem::path& folder);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

} // namespace ravelin::test
