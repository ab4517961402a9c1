/*
 * Turns spawn, players and signs into a script for the page, and keeps the signs per chunk in a
 * text file between runs. signStateText and parseSignState are two halves of one format and have
 * to change together; readSignState adds the file and its size limit. The reading side is strict:
 * one malformed line discards the whole record. drawnColumnTop goes the other way, from the block
 * files of drawn tiles back to the height of a column's top block.
 */
#include "tiles/tile_markers.h"

#include "image/pixel_cells.h"
#include "tiles/hex_text.h"
#include "tiles/json_writer.h"
#include "tiles/tile_cells.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace ravelin {

namespace {

// Adds its fields to the object the caller has open, and leaves opening and closing to the caller.
void placeFields(JsonWriter& json, const BlockPlace& place, const MapProjection& projection) {
    const MapPixel pixel = projection.topFace(place.x, place.y, place.z);
    json.key("x").value(place.x).key("y").value(place.y).key("z").value(place.z);
    json.key("column").value(pixel.column).key("row").value(pixel.row);
}

// A sign's line as hex, "-" for an empty one, so that every line is one word of the file.
std::string hexText(const std::string& text) {
    return text.empty() ? "-" : hexOfText(text);
}

// Undoes hexText, including "-" for an empty line; text that textOfHex does not accept gives
// nullopt.
std::optional<std::string> fromHex(const std::string& hex) {
    if (hex == "-") return std::string();
    return textOfHex(hex, kMarkerTextBytes);
}

// The whole word has to be the number: "12x", an empty word and a value too large for the type are
// all refused, and so is a minus sign for an unsigned type.
template <typename Number>
bool number(const std::string& word, Number& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

} // namespace

std::string markersScript(const MarkerSet& markers, const MapProjection& projection, const std::string& layer) {
    // Sorts a copy, so the script does not depend on the order in which signs were found. The
    // lines decide last, between signs at the same place. Players keep the order given.
    std::vector<SignMarker> signs = markers.signs;
    std::sort(signs.begin(), signs.end(), [](const SignMarker& a, const SignMarker& b) {
        if (a.place.x != b.place.x) return a.place.x < b.place.x;
        if (a.place.z != b.place.z) return a.place.z < b.place.z;
        if (a.place.y != b.place.y) return a.place.y < b.place.y;
        return a.lines < b.lines;
    });
    JsonWriter json;
    const MapPixel middle = projection.topFaceMiddleHalves();
    const std::int64_t halves[2] = {middle.column, middle.row};
    // The "spawn" key is left waiting for its value, which the branch below supplies as an object
    // or null, so the key is there either way.
    json.beginObject().key("faceMiddle").numbers(halves).key("spawn");
    if (markers.spawn) {
        json.beginObject();
        placeFields(json, *markers.spawn, projection);
        json.endObject();
    } else {
        json.null();
    }
    json.key("players").beginArray();
    for (const PlayerMarker& player : markers.players) {
        json.beginObject().key("name").value(player.name);
        placeFields(json, player.place, projection);
        json.endObject();
    }
    json.endArray().key("signs").beginArray();
    for (const SignMarker& sign : signs) {
        json.beginObject().key("lines").beginArray();
        for (const std::string& line : sign.lines) json.value(line);
        json.endArray();
        placeFields(json, sign.place, projection);
        json.endObject();
    }
    json.endArray().endObject();
    // Creates the shared object only if no earlier script did, then sets this layer's entry, so
    // the scripts of several layers can load in any order.
    return "(window.ravelinMarkerSets = window.ravelinMarkerSets || {})[" + jsonString(layer) + "] = " + json.text() +
           ";\n";
}

std::optional<int> drawnColumnTop(const std::string& layerFolder, const MapProjection& projection, std::int64_t x,
                                  std::int64_t z) {
    // A block file holds 256 x 256 codes of two bytes, packed; a few times that bounds what is read.
    constexpr std::uintmax_t kMostCellsFile = 4u << 20;
    constexpr std::int64_t kSide = kCellsSide;
    std::int64_t loadedX = -1, loadedY = -1;
    std::optional<std::vector<std::uint16_t>> codes;
    // A code's block stands at most 254 high.
    for (int y = 254; y >= 0; --y) {
        const MapPixel pixel = projection.topFace(x, y, z);
        // Checked before dividing, because integer division rounds towards zero: column -5 would
        // otherwise land in tile 0.
        if (pixel.column < 0 || pixel.row < 0) continue;
        const std::int64_t tileX = pixel.column / kSide, tileY = pixel.row / kSide;
        // Neighbouring heights often fall in the same tile, so its file is read only when the tile
        // changes. The tile is noted before reading, so a missing or refused file is not tried
        // again at each height.
        if (tileX != loadedX || tileY != loadedY) {
            loadedX = tileX, loadedY = tileY;
            codes.reset();
            const std::filesystem::path file = tileCellsPath(layerFolder, tileX, tileY);
            std::error_code error;
            if (!std::filesystem::is_regular_file(file, error) ||
                std::filesystem::file_size(file, error) > kMostCellsFile || error)
                continue;
            std::ifstream stream(file, std::ios::binary);
            std::ostringstream bytes;
            bytes << stream.rdbuf();
            codes = readTileCellsScript(bytes.str());
        }
        // Codes of any other count would make the index below run past the end or pick the wrong
        // pixel.
        if (!codes || codes->size() != static_cast<std::size_t>(kSide * kSide)) continue;
        // The position inside the tile, row by row. With a side of 256, map column 700 and row 300
        // lie in tile (2, 1) at column 188 and row 44, which is index 44 * 256 + 188 = 11452.
        const std::uint16_t code =
            (*codes)[static_cast<std::size_t>((pixel.row - tileY * kSide) * kSide + (pixel.column - tileX * kSide))];
        if (code == 0) continue;
        const PixelCell cell = pixelCellOf(code);
        // The pixel counts only if it shows a block at this very height and is itself that block's
        // top pixel; a side face or a block in front fails one of the tests.
        if (cell.y == y && cell.toTopColumn == 0 && cell.toTopRow == 0) return y;
    }
    return std::nullopt;
}

// Each chunk line gives the number of sign lines that follow it. A blank sign at 50 64 -30 in
// chunk 3 -2 is written as "c 3 -2 1" and then "s 50 64 -30 - - - -". A chunk with more than
// kSignsPerChunk signs would be refused on reading.
std::string signStateText(const std::vector<ChunkSigns>& chunks) {
    std::string text = "ravelin-signs 1\n";
    for (const ChunkSigns& chunk : chunks) {
        text += "c " + std::to_string(chunk.chunkX) + " " + std::to_string(chunk.chunkZ) + " " +
                std::to_string(chunk.signs.size()) + "\n";
        for (const SignMarker& sign : chunk.signs) {
            text += "s " + std::to_string(sign.place.x) + " " + std::to_string(sign.place.y) + " " +
                    std::to_string(sign.place.z);
            for (const std::string& line : sign.lines) text += " " + hexText(line);
            text += "\n";
        }
    }
    return text;
}

// All or nothing: nullopt means the record cannot be used, while an empty list is a valid record
// with only its first line.
std::optional<std::vector<ChunkSigns>> parseSignState(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != "ravelin-signs 1") return std::nullopt;
    std::vector<ChunkSigns> chunks;
    std::size_t expected = 0; // signs still to come for the last chunk
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        // Stops at nine words, one more than the longest valid line, so an overlong line matches
        // neither form below and is not split to its end.
        for (std::string word; fields >> word && words.size() < 9;) words.push_back(word);
        // A new chunk may start only once the one before has all its signs.
        if (words.size() == 4 && words[0] == "c" && expected == 0) {
            ChunkSigns chunk;
            if (!number(words[1], chunk.chunkX) || !number(words[2], chunk.chunkZ) || !number(words[3], expected) ||
                expected > kSignsPerChunk)
                return std::nullopt;
            chunks.push_back(std::move(chunk));
        } else if (words.size() == 8 && words[0] == "s" && expected > 0) {
            SignMarker sign;
            // The limits keep a damaged record from placing signs at absurd coordinates.
            if (!number(words[1], sign.place.x) || !number(words[2], sign.place.y) ||
                !number(words[3], sign.place.z) || std::llabs(sign.place.x) > kMostBlockCoordinate ||
                std::llabs(sign.place.z) > kMostBlockCoordinate || std::abs(sign.place.y) > 1024)
                return std::nullopt;
            for (std::size_t k = 0; k < 4; ++k) {
                auto decoded = fromHex(words[4 + k]);
                if (!decoded) return std::nullopt;
                sign.lines[k] = std::move(*decoded);
            }
            chunks.back().signs.push_back(std::move(sign));
            --expected;
        } else {
            return std::nullopt;
        }
    }
    // Fewer signs than the last chunk announced means the text was cut short.
    if (expected != 0) return std::nullopt;
    return chunks;
}

std::optional<std::vector<ChunkSigns>> readSignState(const std::string& folder, std::uint64_t limit) {
    const std::filesystem::path file = std::filesystem::path(folder) / kSignStateName;
    std::error_code error;
    // The size is checked before reading, so an oversized file is never loaded into memory; a file
    // of exactly `limit` bytes is still read.
    if (!std::filesystem::is_regular_file(file, error) || std::filesystem::file_size(file, error) > limit || error)
        return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    if (!stream && !stream.eof()) return std::nullopt;
    return parseSignState(bytes.str());
}

} // namespace ravelin
