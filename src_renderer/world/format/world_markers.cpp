/*
 * Turns the gzipped NBT files of a world folder and the NBT documents of its chunks into bounded
 * marker records. Level and player reading share one path: a lookup by folded name, a gzip and NBT
 * read, then range checks in placeOf. Sign reading narrows from a decoded chunk to its bytes to a
 * tag tree, which signsOfChunk walks. The functions keep no state between calls, and input that
 * cannot be used shows up as an empty result or a left-out count.
 */
#include "world/format/world_markers.h"

#include "world/format/chunk_reader.h"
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
    // The cast matters: a byte of a UTF-8 name can be a negative char, which tolower does not
    // accept.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The entry of `folder` whose name is `name` without regard to case, or an empty path.
fs::path entryNamed(const fs::path& folder, const std::string& name, bool directory) {
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    std::vector<fs::path> found;
    // A failed kind test leaves its code in `error`, but increment overwrites it before the
    // condition looks again. So an entry that cannot be examined is passed over, and only a
    // failure to list ends the loop.
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const bool kind = directory ? entry->is_directory(error) : entry->is_regular_file(error);
        // Only the entry's side is folded, so `name` must be given in lower case.
        if (kind && lowerCase(entry->path().filename().string()) == name) found.push_back(entry->path());
    }
    if (found.empty()) return {};
    // A case-sensitive file system can hold several matches. Sorting makes the choice independent
    // of listing order: of "Level.dat" and "level.dat" the first is taken, as 'L' sorts before
    // 'l'.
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
    // The presence tests come first because they guard the dereferences. The bound on y also keeps
    // the cast to int below from losing anything.
    if (!x || !y || !z || !withinWorld(*x) || !withinWorld(*z) || *y < -1024 || *y > 1024) return std::nullopt;
    return BlockPlace{*x, static_cast<int>(*y), *z};
}

} // namespace

std::string boundedText(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // text[limit] exists here because the text is longer than the limit. With limit 64 and a
    // two-byte character at bytes 63 and 64, byte 64 is a continuation, so the cut moves to 63 and
    // drops the character whole.
    std::size_t end = limit;
    // Back to the start of a character: continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::size_t signsOfChunk(const NbtTag& root, std::vector<SignMarker>& signs) {
    const NbtTag* level = root.child("Level", NbtType::Compound);
    const NbtTag* entities = level ? level->child("TileEntities", NbtType::List) : nullptr;
    if (entities == nullptr) return 0;
    std::size_t kept = 0;
    std::size_t leftOut = 0;
    for (const NbtTag& entity : entities->items) {
        const NbtTag* id = entity.child("id", NbtType::String);
        if (id == nullptr || id->text != "Sign") continue;
        // `kept` counts this call's signs alone, since `signs` may already hold those of other
        // chunks. Past the bound signs are counted without a look at their place; below it, one
        // with a bad place is dropped uncounted.
        if (kept == kSignsPerChunk) {
            ++leftOut;
            continue;
        }
        const auto place = placeOf(entity.number("x"), entity.number("y"), entity.number("z"));
        if (!place) continue;
        SignMarker sign{*place, {}};
        static const char* const kLines[] = {"Text1", "Text2", "Text3", "Text4"};
        // A missing line stays empty at its own index, so the others keep their positions.
        for (std::size_t k = 0; k < 4; ++k)
            if (const NbtTag* line = entity.child(kLines[k], NbtType::String)) sign.lines[k] = boundedText(line->text);
        signs.push_back(std::move(sign));
        ++kept;
    }
    return leftOut;
}

SignsLeftOut readChunkSigns(std::span<const std::uint8_t> document, std::vector<SignMarker>& signs) {
    if (document.size() > kMostChunkDocument) return {0, 1};
    const auto root = readNbt(document);
    if (!root) return {0, 1};
    return {signsOfChunk(*root, signs), 0};
}

SignsLeftOut readChunkSigns(const DecodedChunk& chunk, std::vector<SignMarker>& signs) {
    // A length equal to the buffer's size cannot tell an exact fit from a cut document, so both
    // are refused.
    if (chunk.length >= chunk.buffer.size()) return {0, 1};
    return readChunkSigns(std::span<const std::uint8_t>(chunk.buffer.data(), chunk.length), signs);
}

SignsLeftOut readDecodedChunkSigns(ChunkReader& reader, const DecodedChunk& chunk,
                                   std::vector<std::uint8_t>& scratch, std::vector<SignMarker>& signs) {
    if (chunk.length < chunk.buffer.size()) return readChunkSigns(chunk, signs);
    if (!reader.lastDocument(scratch, kMostChunkDocument)) return {0, 1};
    return readChunkSigns(scratch, signs);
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

std::vector<PlayerMarker> readPlayers(const std::string& worldFolder, std::size_t* leftOut) {
    std::vector<PlayerMarker> players;
    if (leftOut != nullptr) *leftOut = 0;
    const fs::path folder = entryNamed(worldFolder, "players", true);
    if (folder.empty()) return players;
    std::vector<fs::path> files;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    // Names are gathered up to four times the bound, so that the files kept are the first by name
    // rather than those the folder happens to list first; names beyond that are only counted.
    std::size_t found = 0;
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        if (!entry->is_regular_file(error) || lowerCase(entry->path().extension().string()) != ".dat")
            continue;
        // Counting goes on past the gathering cap, so that `leftOut` covers the names not stored.
        ++found;
        if (found <= 4 * kMostPlayers) files.push_back(entry->path());
    }
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        const std::string lowerA = lowerCase(a.filename().string()), lowerB = lowerCase(b.filename().string());
        // Names equal but for case fall back to their exact spelling, which keeps the order the
        // same whatever the listing order.
        return lowerA != lowerB ? lowerA < lowerB : a.filename() < b.filename();
    });
    if (files.size() > kMostPlayers) files.resize(kMostPlayers);
    // With 70000 files, 65536 are kept and 4464 reported. Files dropped below for an unusable Pos
    // are not in this number.
    if (leftOut != nullptr) *leftOut = found - files.size();
    for (const fs::path& file : files) {
        const auto root = readGzipDocument(file, kPlayerFileBytes);
        const NbtTag* pos = root ? root->child("Pos", NbtType::List) : nullptr;
        if (pos == nullptr || pos->items.size() != 3) continue;
        std::int64_t cell[3] = {};
        bool valid = true;
        for (std::size_t k = 0; k < 3; ++k) {
            const NbtTag& value = pos->items[k];
            // Once false, `valid` stays false. The finite and range tests must precede the cast,
            // as converting a NaN or a huge double to an integer is undefined.
            valid = valid && value.type == NbtType::Double && std::isfinite(value.real) &&
                    std::fabs(value.real) <= static_cast<double>(kMostBlockCoordinate);
            // Floor, not truncation, finds the block that holds the position: -0.5 lies in block
            // -1, where a bare cast would give 0.
            if (valid) cell[k] = static_cast<std::int64_t>(std::floor(value.real));
        }
        // The loop bounds all three axes alike; placeOf adds the tighter limit on y, so a player
        // at height 2000 gets no marker.
        const auto place = valid ? placeOf(cell[0], cell[1], cell[2]) : std::nullopt;
        const auto named = root->number("Dimension").value_or(0);
        const int dimension = named == -1 || named == 1 ? static_cast<int>(named) : 0;
        if (place) players.push_back({boundedText(file.stem().string()), *place, dimension});
    }
    return players;
}

} // namespace ravelin
