#include "world/format/world_markers.h"

#include "world/format/nbt_document.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace ravelin {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLevelFileBytes = 1u << 20;  // a level.dat is a few hundred bytes
constexpr std::size_t kPlayerFileBytes = 1u << 20; // a player's inventory and a few lists

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The entry of `folder` whose name is `name` without regard to case, or an empty path.
fs::path entryNamed(const fs::path& folder, const std::string& name, bool directory) {
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    std::vector<fs::path> found;
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const bool kind = directory ? entry->is_directory(error) : entry->is_regular_file(error);
        if (kind && lowerCase(entry->path().filename().string()) == name) found.push_back(entry->path());
    }
    if (found.empty()) return {};
    std::sort(found.begin(), found.end());
    return found.front();
}

std::optional<NbtTag> readGzipDocument(const fs::path& file, std::size_t limit) {
    const auto bytes = readGzipFile(file.string(), limit);
    if (!bytes) return std::nullopt;
    return readNbt(*bytes);
}

bool withinWorld(std::int64_t coordinate) {
    return coordinate >= -kMostBlockCoordinate && coordinate <= kMostBlockCoordinate;
}

std::optional<BlockPlace> placeOf(std::optional<std::int64_t> x, std::optional<std::int64_t> y,
                                  std::optional<std::int64_t> z) {
    if (!x || !y || !z || !withinWorld(*x) || !withinWorld(*z) || *y < -1024 || *y > 1024) return std::nullopt;
    return BlockPlace{*x, static_cast<int>(*y), *z};
}

} // namespace

std::string boundedText(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    // Back to the start of a character: continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

void signsOfChunk(const NbtTag& root, std::vector<SignMarker>& signs) {
    const NbtTag* level = root.child("Level", NbtType::Compound);
    const NbtTag* entities = level ? level->child("TileEntities", NbtType::List) : nullptr;
    if (entities == nullptr) return;
    std::size_t kept = 0;
    for (const NbtTag& entity : entities->items) {
        if (kept == kSignsPerChunk) break;
        const NbtTag* id = entity.child("id", NbtType::String);
        if (id == nullptr || id->text != "Sign") continue;
        const auto place = placeOf(entity.number("x"), entity.number("y"), entity.number("z"));
        if (!place) continue;
        SignMarker sign{*place, {}};
        static const char* const kLines[] = {"Text1", "Text2", "Text3", "Text4"};
        for (std::size_t k = 0; k < 4; ++k)
            if (const NbtTag* line = entity.child(kLines[k], NbtType::String)) sign.lines[k] = boundedText(line->text);
        signs.push_back(std::move(sign));
        ++kept;
    }
}

void readChunkSigns(const DecodedChunk& chunk, std::vector<SignMarker>& signs) {
    const std::size_t length = std::min(chunk.length, chunk.buffer.size());
    const auto root = readNbt(std::span<const std::uint8_t>(chunk.buffer.data(), length));
    if (root) signsOfChunk(*root, signs);
}

LevelFacts readLevelFacts(const std::string& worldFolder) {
    LevelFacts facts;
    const fs::path file = entryNamed(worldFolder, "level.dat", false);
    if (file.empty()) return facts;
    const auto root = readGzipDocument(file, kLevelFileBytes);
    const NbtTag* data = root ? root->child("Data", NbtType::Compound) : nullptr;
    if (data == nullptr) return facts;
    if (const NbtTag* name = data->child("LevelName", NbtType::String)) facts.levelName = boundedText(name->text);
    facts.spawn = placeOf(data->number("SpawnX"), data->number("SpawnY"), data->number("SpawnZ"));
    facts.seed = data->number("RandomSeed");
    return facts;
}

std::vector<PlayerMarker> readPlayers(const std::string& worldFolder) {
    std::vector<PlayerMarker> players;
    const fs::path folder = entryNamed(worldFolder, "players", true);
    if (folder.empty()) return players;
    std::vector<fs::path> files;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    for (; !error && entry != fs::directory_iterator() && files.size() < kMostPlayers; entry.increment(error))
        if (entry->is_regular_file(error) && lowerCase(entry->path().extension().string()) == ".dat")
            files.push_back(entry->path());
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        const std::string lowerA = lowerCase(a.filename().string()), lowerB = lowerCase(b.filename().string());
        return lowerA != lowerB ? lowerA < lowerB : a.filename() < b.filename();
    });
    for (const fs::path& file : files) {
        const auto root = readGzipDocument(file, kPlayerFileBytes);
        const NbtTag* pos = root ? root->child("Pos", NbtType::List) : nullptr;
        if (pos == nullptr || pos->items.size() != 3) continue;
        std::int64_t cell[3] = {};
        bool valid = true;
        for (std::size_t k = 0; k < 3; ++k) {
            const NbtTag& value = pos->items[k];
            valid = valid && value.type == NbtType::Double && std::isfinite(value.real) &&
                    std::fabs(value.real) <= static_cast<double>(kMostBlockCoordinate);
            if (valid) cell[k] = static_cast<std::int64_t>(std::floor(value.real));
        }
        const auto place = valid ? placeOf(cell[0], cell[1], cell[2]) : std::nullopt;
        const int dimension = root->number("Dimension").value_or(0) == -1 ? -1 : 0;
        if (place) players.push_back({boundedText(file.stem().string()), *place, dimension});
    }
    return players;
}

} // namespace ravelin
