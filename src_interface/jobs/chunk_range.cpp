#include "jobs/chunk_range.h"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/file_exists.h"

namespace ravelin {

namespace {

// The file as it is named, or else the first file of the folder whose name matches it without
// regard to case (the existence test found it that way).
std::optional<std::string> readMatchingFile(const std::filesystem::path& folder, const std::string& name) {
    auto readWhole = [](const std::filesystem::path& path) -> std::optional<std::string> {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad()) return std::nullopt;
        return text;
    };
    std::error_code error;
    const std::filesystem::path exact = folder / name;
    if (std::filesystem::is_regular_file(exact, error)) return readWhole(exact);
    std::filesystem::directory_iterator entries(folder, error);
    for (const std::filesystem::directory_iterator end; !error && entries != end; entries.increment(error)) {
        std::error_code kindError;
        if (interface_platform::matchesNoCase(name, entries->path().filename().string()) &&
            entries->is_regular_file(kindError))
            return readWhole(entries->path());
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> loadchunkcoordsfromfile(std::string_view inputstacklist, std::string_view mapName,
                                                   const std::filesystem::path& folder) {
    constexpr std::array<std::string_view, 4> kPrefixes{"MinX: ", "MaxX: ", "MinZ: ", "MaxZ: "};
    std::array<std::string, 4> bounds{"0", "0", "0", "0"};

    const std::string fileName = std::string(mapName) + "Offset.txt";
    if (interface_platform::FileExists((folder / fileName).string())) {
        const std::optional<std::string> text = readMatchingFile(folder, fileName);
        if (!text) return std::nullopt;
        std::size_t start = 0;
        while (start < text->size()) {
            std::size_t end = text->find('\n', start);
            if (end == std::string::npos) end = text->size();
            std::string_view line(text->data() + start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            for (std::size_t k = 0; k < kPrefixes.size(); ++k)
                if (line.starts_with(kPrefixes[k])) bounds[k] = std::string(line.substr(kPrefixes[k].size()));
            start = end + 1;
        }
    }

    const std::string range = "rectangle " + bounds[0] + " " + bounds[1] + " " + bounds[2] + " " + bounds[3] + " ";
    std::string result;
    std::size_t from = 0;
    for (;;) {
        const std::size_t found = inputstacklist.find(kMarkedRangePlaceholder, from);
        if (found == std::string_view::npos) break;
        result.append(inputstacklist.substr(from, found - from));
        result += range;
        from = found + kMarkedRangePlaceholder.size();
    }
    result.append(inputstacklist.substr(from));
    return result;
}

} // namespace ravelin
