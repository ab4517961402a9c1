#include "tiles/tile_state.h"

#include "options/render_options.h"
#include "platform/output_file.h"
#include "platform/read_only_file.h"
#include "render/map_renderer.h"
#include "world/model/block_registry.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace ravelin {

namespace {

constexpr const char* kHeader = "ravelin tiles 3";
// The states of the builds before drawing versions: only their shape is read, to say why the map is
// redrawn.
constexpr const char* kHeaderBeforeVersions = "ravelin tiles 2";
constexpr const char* kDrawingWord = "drawing ";
// The last line: "end" and the checksum of every byte before it. A state edited by hand or cut
// short may still parse, yet describe a map that its tiles are not; it must lead to a full redraw.
constexpr const char* kEnd = "end ";
// The width hex() gives every value. The reader finds the last line by counting back from the end,
// so the two must agree.
constexpr std::size_t kChecksumDigits = 16;

// FNV-1a, 64 bits: a fingerprint, not a secret.
std::uint64_t fingerprint(const void* data, std::size_t size, std::uint64_t hash = 14695981039346656037ull) {
    // Read as unsigned, since a negative char would spread its sign over the upper bits of the
    // hash.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        // Unsigned arithmetic wraps modulo 2^64, which the hash relies on. Passing an earlier
        // result as `hash` continues it over the next piece.
        hash *= 1099511628211ull;
    }
    return hash;
}

// The block filter's ids that a byte holds, as its table held them when it had 256 entries; the
// ids past them only when the command line named some of them apart from the rest, so that the
// fingerprints of every map drawn before stay as they were.
std::uint64_t blockFilterFingerprint(const RenderOptions& options, std::uint64_t hash) {
    const auto& filter = options.blockFilter;
    constexpr std::size_t kByteIds = 256;
    hash = fingerprint(filter.data(), kByteIds, hash);
    const bool uniformTail = std::all_of(filter.begin() + kByteIds, filter.end(),
                                         [&](std::uint8_t entry) { return entry == filter[kByteIds]; });
    if (!uniformTail) hash = fingerprint(filter.data() + kByteIds, filter.size() - kByteIds, hash);
    return hash;
}

// The alpha table in the order of the byte-era numbers of its cell ids, 256 of them, as it was
// when cell ids were a byte; the cell ids past those are stored ids the registry does not name,
// all alike.
std::uint64_t blockAlphaFingerprint(const MapRenderer& renderer, std::uint64_t hash) {
    std::array<Colour, 256> byByteEraNumber{};
    for (std::size_t number = 0; number < byByteEraNumber.size(); ++number)
        byByteEraNumber[number] = renderer.blockAlpha[static_cast<std::size_t>(
            block_registry::cellIdOfByteEraNumber(static_cast<int>(number)))];
    return fingerprint(byByteEraNumber.data(), byByteEraNumber.size() * sizeof(Colour), hash);
}

std::string hex(std::uint64_t value) {
    // Sixteen digits and the closing null. Leading zeros are kept, so 255 becomes
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

std::string pixelWordsTag(const RenderOptions& options) {
    const auto words = [](const RenderOptions& o) {
        std::ostringstream text;
        // No automirror: its whole effect is the mirror, rotation and flip it settles, which the
        // direction and "-mirror" of the layer's name already say.
        text << o.onlyBlock << ' ' << o.sliceLevel << ' ' << o.water << ' ' << o.granularity
             << ' ' << o.wooloscopy << ' ' << o.forceBrightness << ' ' << o.foolCake << ' ' << o.foolUpsideDown << ' '
             << o.foolXray << ' ' << o.rectangleMode;
        for (const int bound : o.rectangle)
            text << ' ' << bound;
        return text.str();
    };
    const RenderOptions plain;
    const std::string text = words(options);
    if (text == words(plain) && options.layerFilter == plain.layerFilter && options.blockFilter == plain.blockFilter)
        return "";
    std::uint64_t hash = fingerprint(text.data(), text.size());
    hash = fingerprint(options.layerFilter.data(), options.layerFilter.size(), hash);
    hash = blockFilterFingerprint(options, hash);
    return hex(hash).substr(0, 8);
}

std::string mapShapeFingerprint(const RenderOptions& options, const MapRenderer& renderer,
                                const std::string& geometry) {
    // Every option that can change a pixel; the output names, the progress file, the log's
    // detail and the number of threads cannot.
    std::ostringstream words;
    words << options.worldSelector << ' ' << options.customPath << '\n'
          << options.environment << '\n'
          << static_cast<int>(options.worldFormat) << ' ' << options.style << ' ' << options.onlyBlock << ' '
          << options.sliceLevel << ' ' << options.water << ' ' << options.cave << ' ' << options.dayNight
          << ' ' << options.granularity << ' ' << options.flip << ' ' << options.rotate << ' '
          << options.mirror << ' ' << options.autoMirror << ' ' << options.nether << ' ' << options.wooloscopy
          << ' ' << options.forceBrightness << ' ' << options.foolCake << ' ' << options.foolUpsideDown << ' '
          << options.foolXray << ' ' << options.rectangleMode;
    // Written only when set, so that the maps of older words keep their fingerprints.
    if (options.netherFloor != 0) words << " netherfloor";
    if (options.end != 0) words << " end";
    for (const int bound : options.rectangle)
        words << ' ' << bound;
    const std::string text = words.str();
    std::uint64_t hash = fingerprint(text.data(), text.size());
    hash = fingerprint(options.layerFilter.data(), options.layerFilter.size(), hash);
    hash = blockFilterFingerprint(options, hash);
    hash = fingerprint(renderer.tileColours.data(), renderer.tileColours.size() * sizeof(Colour), hash);
    hash = blockAlphaFingerprint(renderer, hash);
    return hex(hash) + " " + geometry;
}

bool writeTileState(const std::string& folder, const TileState& state, std::string* error) {
    std::ostringstream text;
    text << kHeader << '\n'
         << kDrawingWord << state.drawingVersion << '\n'
         << state.shape << '\n'
         << state.chunks.size() << '\n';
    for (const ChunkState& chunk : state.chunks) {
        text << chunk.x << ' ' << chunk.z << ' ' << chunk.stamp.place << ' ' << chunk.stamp.time << ' '
             << chunk.stamp.sum << ' ' << chunk.start << ' ' << chunk.draws << ' ' << chunk.flickers << ' '
             << chunk.readable;
        for (const std::int32_t mobs : chunk.mobs)
            text << ' ' << mobs;
        text << ' ' << chunk.counts.size();
        for (const auto& [id, count] : chunk.counts)
            text << ' ' << block_registry::byteEraNumber(id) << ' ' << count;
        text << ' ' << chunk.path << '\n';
    }
    const std::string body = text.str();
    const std::string whole = body + kEnd + hex(fingerprint(body.data(), body.size())) + "\n";
    platform::OutputFile file((std::filesystem::path(folder) / kTileStateName).string());
    if (file.write(whole) && file.commit()) return true;
    if (error) *error = file.error();
    return false;
}

std::optional<TileState> readTileState(const std::string& folder, std::uint64_t maxBytes) {
    const std::optional<std::string> whole =
        platform::readRegularFile((std::filesystem::path(folder) / kTileStateName).string(), maxBytes);
    constexpr std::size_t kLastLine = std::char_traits<char>::length(kEnd) + kChecksumDigits + 1;
    if (!whole || whole->size() < kLastLine || whole->back() != '\n') return std::nullopt;
    const std::size_t bodySize = whole->size() - kLastLine;
    if (whole->compare(bodySize, kLastLine, kEnd + hex(fingerprint(whole->data(), bodySize)) + "\n") != 0)
        return std::nullopt;
    std::istringstream file(whole->substr(0, bodySize));
    std::string line;
    if (!std::getline(file, line) || (line != kHeader && line != kHeaderBeforeVersions)) return std::nullopt;
    TileState state;
    if (line == kHeaderBeforeVersions) {
        state.drawingVersion = 0;
        if (!std::getline(file, state.shape)) return std::nullopt;
        return state;
    }
    if (!std::getline(file, line) || !line.starts_with(kDrawingWord)) return std::nullopt;
    const std::string version = line.substr(std::char_traits<char>::length(kDrawingWord));
    if (version.empty() || version.size() > 9 ||
        !std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    state.drawingVersion = std::stoi(version);
    std::size_t count = 0;
    if (!std::getline(file, state.shape) || !(file >> count)) return std::nullopt;
    for (std::size_t k = 0; k < count; ++k) {
        ChunkState chunk;
        int flickers = 0;
        int readable = 0;
        std::size_t ids = 0;
        if (!(file >> chunk.x >> chunk.z >> chunk.stamp.place >> chunk.stamp.time >> chunk.stamp.sum >>
              chunk.start >> chunk.draws >> flickers >> readable))
            return std::nullopt;
        for (std::int32_t& mobs : chunk.mobs)
            if (!(file >> mobs)) return std::nullopt;
        if (!(file >> ids) || ids > static_cast<std::size_t>(block_registry::kCellIdCount)) return std::nullopt;
        for (std::size_t i = 0; i < ids; ++i) {
            int number = 0;
            std::uint32_t amount = 0;
            if (!(file >> number >> amount) || number < 0 || number >= block_registry::kCellIdCount)
                return std::nullopt;
            chunk.counts.emplace_back(static_cast<std::uint16_t>(block_registry::cellIdOfByteEraNumber(number)),
                                      amount);
        }
        file.get(); // the space before the path, which runs to the end of the line
        if (!std::getline(file, chunk.path)) return std::nullopt;
        chunk.flickers = flickers != 0;
        chunk.readable = readable != 0;
        state.chunks.push_back(std::move(chunk));
    }
    if (count == 0) file.get(); // the line break after the count
    if (file.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return state;
}

} // namespace ravelin
