/*
 * Reads the four bounds from the map's offset file first, then copies the layer text and puts the
 * finished range in place of each placeholder. A missing file leaves the zeros standing, while an
 * unreadable one ends the call without a text.
 */
#include "jobs/chunk_range.h"

#include <array>
#include <fstream>
#include <iterator>

#include "platform/file_exists.h"

namespace ravelin {

namespace {

// The whole file, under its name or a name that differs only in case (as the existence test finds
// it); nothing when it cannot be read.
std::optional<std::string> readWhole(const std::filesystem::path& path) {
    // Binary mode keeps carriage returns on every platform; the line loop strips them.
    std::ifstream in(interface_platform::existingNameNoCase(path.string()), std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

} // namespace

std::optional<std::string> loadchunkcoordsfromfile(std::string_view inputstacklist, std::string_view mapName,
                                                   const std::filesystem::path& folder) {
    constexpr std::array<std::string_view, 4> kPrefixes{"MinX: ", "MaxX: ", "MinZ: ", "MaxZ: "};
    // Same order as kPrefixes, as one index serves both arrays.
    std::array<std::string, 4> bounds{"0", "0", "0", "0"};

    const std::filesystem::path file = folder / (std::string(mapName) + "Offset.txt");
    if (interface_platform::FileExists(file.string())) {
        // The file is read even when the text holds no placeholder, so an unreadable file gives
        // nothing in that case too.
        const std::optional<std::string> text = readWhole(file);
        if (!text) return std::nullopt;
        std::size_t start = 0;
        while (start < text->size()) {
            std::size_t end = text->find('\n', start);
            if (end == std::string::npos) end = text->size();
            std::string_view line(text->data() + start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // For example, "MinX: -12" sets bounds[0] to "-12"; the value is not checked to be a
            // number.
            for (std::size_t k = 0; k < kPrefixes.size(); ++k)
                if (line.starts_with(kPrefixes[k])) bounds[k] = std::string(line.substr(kPrefixes[k].size()));
            // After a last line without a newline this is one past the size, which ends the loop.
            start = end + 1;
        }
    }

    const std::string range =
        "rectangle " + bounds[0] + " " + bounds[1] + " " + bounds[2] + " " + bounds[3] + " ";
    std::string result;
    std::size_t from = 0;
    for (;;) {
        const std::size_t found = inputstacklist.find(kMarkedRangePlaceholder, from);
        if (found == std::string_view::npos) break;
        result.append(inputstacklist.substr(from, found - from));
        result += range;
        // The search goes on behind the placeholder in the input, so inserted text is never
        // searched itself.
        from = found + kMarkedRangePlaceholder.size();
    }
    result.append(inputstacklist.substr(from));
    return result;
}

} // namespace ravelin
