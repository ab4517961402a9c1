#include "settings/default_files.h"

#include <fstream>
#include <optional>

#include "platform/file_exists.h"
#include "settings/text_lines.h"

namespace ravelin {

namespace {

// The first line of an existing file; nothing when the file is missing or has no line to read.
std::optional<std::string> firstLine(const std::filesystem::path& file) {
    if (!interface_platform::FileExists(file.string())) return std::nullopt;
    std::ifstream in(interface_platform::existingNameNoCase(file.string()), std::ios::binary);
    if (!in) return std::nullopt;
    LineReader lines(in);
    return lines.next();
}

} // namespace

std::string loaddefaultoptions(const std::filesystem::path& file, std::string_view builtIn) {
    return firstLine(file).value_or(std::string(builtIn));
}

int loaddefaultmapformat(const std::filesystem::path& file, int itemCount) {
    const std::optional<std::string> line = firstLine(file);
    if (!line) return 0;
    const std::optional<int> index = readRoundedNumber(*line, false);
    if (!index || *index < -1 || *index >= itemCount) return 0;
    // -1 selects no item, and a list without a selection gets its first item.
    return *index < 0 ? 0 : *index;
}

bool loadnosnooping(const std::filesystem::path& file) {
    return interface_platform::FileExists(file.string());
}

} // namespace ravelin
