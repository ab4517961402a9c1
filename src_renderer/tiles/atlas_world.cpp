/*
 * Turns a world folder into an identity (seed, name, path), keeps that identity as a small text
 * record in the atlas's state folder, and compares the two on later runs. A record that is present
 * but does not parse counts as a refusal, not as a free atlas. Refusal has to be asked for before
 * recording, because recording leaves an existing record alone without comparing it.
 */
#include "tiles/atlas_world.h"

#include "platform/output_file.h"
#include "platform/read_only_file.h"
#include "tiles/hex_text.h"
#include "tiles/tile_layers.h"
#include "world/format/world_markers.h"

#include <filesystem>
#include <sstream>
#include <system_error>

namespace ravelin {

namespace {

namespace fs = std::filesystem;

// The record, four lines: the header, then "seed <number>" (or "seed -" without one), "name <hex>"
// and "path <hex>", the texts as hex of their bytes so that no byte of a name or path can break a
// line.
constexpr const char* kHeader = "ravelin world 1";
constexpr std::uint64_t kRecordBytes = 64 * 1024;

// In .ravelin/; an atlas of the builds before keeps it beside the page until a run moves it.
std::string recordPath(const std::string& folder) {
    // The record in the state folder wins when both exist, and its path is also the answer when
    // neither does.
    const fs::path kept = fs::path(stateFolder(folder)) / kAtlasWorldName;
    const fs::path old = fs::path(folder) / kAtlasWorldName;
    std::error_code error;
    if (fs::symlink_status(kept, error).type() == fs::file_type::not_found &&
        fs::symlink_status(old, error).type() != fs::file_type::not_found)
        return old.string();
    return kept.string();
}

bool recordExists(const std::string& folder) {
    std::error_code error;
    // Only a definite "not found" counts as absent. A dangling link, or a lookup that fails for
    // another reason, counts as a record, so the atlas is not taken for a free one.
    return fs::symlink_status(recordPath(folder), error).type() != fs::file_type::not_found;
}

std::optional<AtlasWorld> readRecord(const std::string& folder) {
    const std::optional<std::string> whole = platform::readRegularFile(recordPath(folder), kRecordBytes);
    if (!whole) return std::nullopt;
    std::istringstream lines(*whole);
    std::string header, seed, name, path, rest;
    // The last getline has to fail: a fifth line, even an empty one, rejects the record, while the
    // newline that ends the fourth does not.
    if (!std::getline(lines, header) || header != kHeader || !std::getline(lines, seed) ||
        !std::getline(lines, name) || !std::getline(lines, path) || std::getline(lines, rest))
        return std::nullopt;
    if (!seed.starts_with("seed ") || !name.starts_with("name ") || !path.starts_with("path "))
        return std::nullopt;
    AtlasWorld world;
    seed = seed.substr(5);
    if (seed != "-") {
        std::istringstream number(seed);
        std::int64_t value = 0;
        // Reaching the end of the text proves the whole of it was the number: "12x" stops early
        // and is rejected, as is a value too large for 64 bits.
        if (!(number >> value) || !number.eof()) return std::nullopt;
        world.seed = value;
    }
    const auto nameText = textOfHex(name.substr(5), kRecordBytes);
    const auto pathText = textOfHex(path.substr(5), kRecordBytes);
    // An empty name is allowed, but not an empty path, which is what identifies a world without a
    // seed.
    if (!nameText || !pathText || pathText->empty()) return std::nullopt;
    world.name = *nameText;
    world.path = *pathText;
    return world;
}

// The text of a world's name or path in a status line of one line: control bytes become '?'.
std::string oneLine(std::string text) {
    // Without the cast, bytes from 0x80 on would be negative where char is signed, and every UTF-8
    // letter would become question marks.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return text;
}

} // namespace

bool AtlasWorld::sameWorld(const AtlasWorld& other) const {
    // With both seeds known the path has no say: another world put into the same folder is a
    // different world.
    if (seed && other.seed) return *seed == *other.seed && name == other.name;
    return path == other.path;
}

std::string AtlasWorld::description() const {
    const std::string title = name.empty() ? fs::path(path).filename().string() : name;
    return "\"" + oneLine(title) + "\" (" + (seed ? "seed " + std::to_string(*seed) + ", " : "") +
           oneLine(path) + ")";
}

AtlasWorld atlasWorldOf(const std::string& worldFolder) {
    const LevelFacts facts = readLevelFacts(worldFolder);
    AtlasWorld world;
    world.seed = facts.seed;
    world.name = facts.levelName;
    std::error_code error;
    // Resolves links, so that two routes to one folder give the same path.
    fs::path path = fs::weakly_canonical(fs::absolute(worldFolder, error), error);
    if (error) path = fs::absolute(worldFolder, error);
    world.path = path.lexically_normal().string();
    // Path comparison is by text, so "/w/" must become "/w"; the root "/" stays.
    while (world.path.size() > 1 && world.path.back() == '/')
        world.path.pop_back();
    return world;
}

std::string atlasWorldRefusal(const std::string& folder, const AtlasWorld& world) {
    if (!recordExists(folder)) return "";
    const std::optional<AtlasWorld> recorded = readRecord(folder);
    if (!recorded)
        return "Error: The atlas " + folder + " names the world it maps in " + kAtlasWorldName +
               ", which cannot be read; remove that file to give the atlas to " + world.description() + ".";
    if (recorded->sameWorld(world)) return "";
    return "Error: The atlas " + folder + " maps the world " + recorded->description() + ", not " +
           world.description() + "; give each world an atlas of its own.";
}

bool recordAtlasWorld(const std::string& folder, const AtlasWorld& world, std::string& error) {
    if (recordExists(folder)) return true;
    // Must stay in step with readRecord: same order, same prefixes. Seed 42 and name "Ab" give
    // "seed 42" and "name 4162".
    const std::string text = std::string(kHeader) + "\nseed " +
                             (world.seed ? std::to_string(*world.seed) : "-") + "\nname " +
                             hexOfText(world.name) + "\npath " + hexOfText(world.path) + "\n";
    std::error_code made;
    fs::create_directories(stateFolder(folder), made);
    platform::OutputFile file((fs::path(stateFolder(folder)) / kAtlasWorldName).string());
    if (file.write(text) && file.commit()) return true;
    error = file.error();
    return false;
}

} // namespace ravelin
