// libFuzzer target for the post processor. The first byte picks what the rest is:
//   0  command words, one per line ('\n' separates them, empty lines are empty words), parsed only;
//   1  a PNG file, read as a layer is read (header alone, then the whole image);
//   2  a whole run: the next byte picks rotate / color / mirror / delete, the rest is the input PNG,
//      or two of them (the second starts after the first "IEND" chunk and its CRC), then merged;
//      the output is written, so the write path and its temporary name are covered too.
// The reader works on files, so the PNGs go to a private folder made once (in /dev/shm when there
// is one, to stay off the disk); every name used lies in that folder, and it is emptied after each
// input and removed at exit. Images are capped at a few MiB so that a header claiming a huge size
// costs nothing and one input stays well under a millisecond.

#include "command_words.h"
#include "memory_limit.h"
#include "png_file.h"
#include "post_process_plan.h"
#include "post_processor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t maxInput = 64 * 1024;
constexpr std::uint64_t readCap = 4 << 20;  // bytes of RGBA for mode 1
constexpr std::uint64_t runCap = 256 << 10; // mode 2 also turns, colours and compresses the image

struct Folder {
    fs::path path;
    std::string input;  // the PNG under test
    std::string second; // mode 2's lower layer, when the input holds two PNGs
    std::string output; // mode 2's result
};

Folder& folder() {
    static Folder instance;
    return instance;
}

// Fails loudly, so that libFuzzer keeps the input that broke a promise of the post processor.
void check(bool promise) {
    if (!promise) std::abort();
}

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    check(file != nullptr);
    check(size == 0 || std::fwrite(data, 1, size, file) == size);
    check(std::fclose(file) == 0);
}

void emptyFolder() {
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder().path, ignored))
        fs::remove_all(entry.path(), ignored);
}

void fuzzWords(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            words.push_back(std::move(word));
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    if (size > 0) words.push_back(std::move(word));

    ravelin::PostProcessPlan plan;
    std::string error;
    if (ravelin::parseCommandWords(words, plan, error)) {
        check(error.empty());
        check(!plan.inputs.empty() && !plan.output.empty());
        for (const std::string& input : plan.inputs)
            check(!input.empty());
        check(plan.rotation == 0 || plan.rotation == 90 || plan.rotation == 180 || plan.rotation == 270);
    } else {
        check(!error.empty());
    }
}

void fuzzRead(const std::uint8_t* data, std::size_t size) {
    ravelin::setImageMemoryCap(readCap);
    writeFile(folder().input, data, size);
    std::uint32_t width = 0, height = 0;
    std::string error;
    const bool sized = ravelin::readPngSize(folder().input, width, height, error);
    check(sized || !error.empty());
    ravelin::RgbaImage image;
    error.clear();
    if (ravelin::readPng(folder().input, image, error)) {
        check(sized && image.width() == width && image.height() == height);
    } else {
        check(image.empty() && !error.empty());
    }
}

// Where a second PNG starts: after the first IEND chunk's type and CRC; `size` when there is none.
std::size_t secondPngAt(const std::uint8_t* data, std::size_t size) {
    static const std::string iend = "IEND";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t at = bytes.find(iend);
    return at == std::string_view::npos || size - at <= 8 ? size : at + 8;
}

void fuzzRun(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    ravelin::setImageMemoryCap(runCap);
    const std::uint8_t options = data[0];
    ++data;
    --size;
    const std::size_t split = secondPngAt(data, size);
    const bool merge = split < size;
    writeFile(folder().input, data, split);
    if (merge) writeFile(folder().second, data + split, size - split);
    std::vector<std::string> layers{folder().input};
    if (merge) layers.push_back(folder().second);
    // The canvas is as large as the largest layer; every header must be good for a result.
    std::uint32_t width = 0, height = 0;
    bool sized = true;
    for (const std::string& layer : layers) {
        std::uint32_t layerWidth = 0, layerHeight = 0;
        std::string ignored;
        sized = ravelin::readPngSize(layer, layerWidth, layerHeight, ignored) && sized;
        width = std::max(width, layerWidth);
        height = std::max(height, layerHeight);
    }

    static const char* const rotations[] = {nullptr, "90", "180", "270"};
    static const char* const colours[] = {nullptr, "White",  "Red",   "Green",
                                          "Blue",  "Yellow", "Black", nullptr};
    std::vector<std::string> words{merge ? "merge" : "input"};
    if (merge) words.push_back("2");
    words.insert(words.end(), layers.begin(), layers.end());
    if (const char* degrees = rotations[options & 3]) words.insert(words.end(), {"rotate", degrees});
    if (const char* colour = colours[(options >> 2) & 7]) words.insert(words.end(), {"color", colour});
    if (options & 0x20) words.insert(words.end(), {"mirror", "horizontally"});
    if (options & 0x40) words.insert(words.end(), {"mirror", "vertically"});
    const bool remove = (options & 0x80) != 0;
    if (remove) words.push_back("delete");
    words.insert(words.end(), {"output", folder().output});

    const ravelin::PostProcessResult result = ravelin::runPostProcessor(words);
    std::error_code error;
    const bool written = fs::exists(folder().output, error);
    const auto inputs = static_cast<std::ptrdiff_t>(layers.size());
    const auto files = [&] {
        return std::distance(fs::directory_iterator(folder().path, error), fs::directory_iterator());
    };
    switch (result.status) {
    case ravelin::PostProcessStatus::done: {
        check(result.message.empty() && written && sized);
        ravelin::RgbaImage image;
        std::string readError;
        check(ravelin::readPng(folder().output, image, readError));
        const bool quarter = (options & 1) != 0;
        check(image.width() == (quarter ? height : width) && image.height() == (quarter ? width : height));
        check(files() == (remove ? 1 : 1 + inputs));
        break;
    }
    case ravelin::PostProcessStatus::imageFailure:
        // No output, the inputs kept, and no unfinished file left behind.
        check(!result.message.empty() && !written && files() == inputs);
        break;
    default:
        check(false); // the words are always good and the inputs can always be removed
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::error_code error;
    const fs::path base =
        fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "ravelin-fuzz-post-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder().path = pattern;
    folder().input = (folder().path / "in.png").string();
    folder().second = (folder().path / "in2.png").string();
    folder().output = (folder().path / "out.png").string();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder().path, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > maxInput) return -1; // -1: not added to the corpus
    switch (data[0] % 3) {
    case 0:
        fuzzWords(data + 1, size - 1);
        break;
    case 1:
        fuzzRead(data + 1, size - 1);
        break;
    default:
        fuzzRun(data + 1, size - 1);
        break;
    }
    emptyFolder();
    return 0;
}
