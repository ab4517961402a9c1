// Prints a digest of the pixels of each PNG file named (test_support's pixelDigest, as the pixel
// tests compute it). bench/run.sh compares the maps of two builds with it,
// since their files may differ in their compressed bytes alone.

#include "pixel_digest.h"
#include "png/png_reader.h"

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
        std::printf("%s %s\n", test_support::pixelDigest(image.width, image.height, image.pixels).c_str(),
                    argv[k]);
    }
    return status;
}
