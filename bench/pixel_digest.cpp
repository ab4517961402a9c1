// Prints a digest of the pixels of each PNG file named: FNV-1a over the width, the height and the
// RGBA bytes, as the pixel tests compute it. bench/run.sh compares the maps of two builds with it,
// since their files may differ in their compressed bytes alone.

#include "png/png_reader.h"

#include <cstdint>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    int status = 0;
    for (int k = 1; k < argc; ++k) {
        ravelin::png::Image image;
        std::string error;
        if (!ravelin::png::readRgba(argv[k], ravelin::png::Limits{}, image, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
            continue;
        }
        std::uint64_t hash = 14695981039346656037ull;
        const auto add = [&](unsigned char byte) {
            hash ^= byte;
            hash *= 1099511628211ull;
        };
        for (const std::uint32_t side : {image.width, image.height})
            for (int shift = 0; shift < 32; shift += 8)
                add(static_cast<unsigned char>(side >> shift));
        for (const unsigned char byte : image.pixels)
            add(byte);
        std::printf("%016llx %s\n", static_cast<unsigned long long>(hash), argv[k]);
    }
    return status;
}
