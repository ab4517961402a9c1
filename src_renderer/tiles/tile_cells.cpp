#include "tiles/tile_cells.h"

#include <zlib.h>

#include <array>
#include <cstdlib>

namespace ravelin {

namespace {

constexpr std::size_t kTilePixels = 256 * 256;
constexpr const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const std::vector<unsigned char>& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (left > 2 ? std::uint32_t{bytes[i + 2]} : 0);
        text += kDigits[(group >> 18) & 63];
        text += kDigits[(group >> 12) & 63];
        text += left > 1 ? kDigits[(group >> 6) & 63] : '=';
        text += left > 2 ? kDigits[group & 63] : '=';
    }
    return text;
}

std::optional<std::vector<unsigned char>> fromBase64(const std::string& text) {
    std::array<int, 256> values;
    values.fill(-1);
    for (int k = 0; k < 64; ++k) values[static_cast<unsigned char>(kDigits[k])] = k;
    std::vector<unsigned char> bytes;
    std::uint32_t group = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=') break;
        const int value = values[static_cast<unsigned char>(c)];
        if (value < 0) return std::nullopt;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<unsigned char>((group >> bits) & 0xFF));
        }
    }
    return bytes;
}

constexpr const char* kCall = "ravelinCells(";
constexpr std::size_t kSide = 256;

int paethPredictor(int left, int above, int aboveLeft) {
    const int estimate = left + above - aboveLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toAboveLeft = std::abs(estimate - aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft) return left;
    return toAbove <= toAboveLeft ? above : aboveLeft;
}



} // namespace

std::string tileCellsPath(const std::string& layerFolder, std::int64_t x, std::int64_t y) {
    return layerFolder + "/cells/" + std::to_string(x) + "/" + std::to_string(y) + ".js";
}

std::string tileCellsScript(const std::string& layer, std::int64_t x, std::int64_t y,
                            std::span<const std::uint16_t> cells, CellsLayout layout) {
    const auto height = [&](std::size_t row, std::size_t column) -> int {
        const std::size_t k = row * kSide + column;
        return k < cells.size() ? cells[k] >> 8 : 0;
    };
    std::vector<unsigned char> planes(1 + 2 * kTilePixels, 0);
    planes[0] = static_cast<unsigned char>(layout);
    for (std::size_t row = 0; row < kSide; ++row) {
        for (std::size_t column = 0; column < kSide; ++column) {
            const std::size_t k = row * kSide + column;
            const int left = column > 0 ? height(row, column - 1) : 0;
            const int above = row > 0 ? height(row - 1, column) : 0;
            const int aboveLeft = row > 0 && column > 0 ? height(row - 1, column - 1) : 0;
            const auto filtered = static_cast<unsigned char>(height(row, column) - paethPredictor(left, above, aboveLeft));
            const auto way = static_cast<unsigned char>(k < cells.size() ? cells[k] & 0xFF : 0);
            if (layout == CellsLayout::Planes) {
                planes[1 + k] = filtered;
                planes[1 + kTilePixels + k] = way;
            } else {
                planes[1 + 2 * k] = filtered;
                planes[2 + 2 * k] = way;
            }
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(planes.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, planes.data(), static_cast<uLong>(planes.size()), 9) != Z_OK)
        return {};
    packed.resize(packedSize);
    // The layer id is made of letters, digits and dashes only, so it needs no escaping here.
    return std::string("window.") + kCall + "\"" + layer + "\", " + std::to_string(x) + ", " + std::to_string(y) +
           ", \"" + base64(packed) + "\");\n";
}

std::optional<std::vector<std::uint16_t>> readTileCellsScript(const std::string& script) {
    const std::size_t end = script.rfind('"');
    const std::size_t begin = end == std::string::npos || end == 0 ? std::string::npos : script.rfind('"', end - 1);
    if (script.find(kCall) == std::string::npos || begin == std::string::npos) return std::nullopt;
    const std::optional<std::vector<unsigned char>> packed = fromBase64(script.substr(begin + 1, end - begin - 1));
    if (!packed) return std::nullopt;
    std::vector<unsigned char> planes(1 + 2 * kTilePixels);
    uLongf size = static_cast<uLongf>(planes.size());
    if (uncompress(planes.data(), &size, packed->data(), static_cast<uLong>(packed->size())) != Z_OK ||
        size != planes.size() || planes[0] > 1)
        return std::nullopt;
    const bool pairs = planes[0] == 1;
    std::vector<int> heights(kTilePixels);
    std::vector<std::uint16_t> cells(kTilePixels);
    for (std::size_t row = 0; row < kSide; ++row) {
        for (std::size_t column = 0; column < kSide; ++column) {
            const std::size_t k = row * kSide + column;
            const int left = column > 0 ? heights[k - 1] : 0;
            const int above = row > 0 ? heights[k - kSide] : 0;
            const int aboveLeft = row > 0 && column > 0 ? heights[k - kSide - 1] : 0;
            const int filtered = pairs ? planes[1 + 2 * k] : planes[1 + k];
            heights[k] = (filtered + paethPredictor(left, above, aboveLeft)) & 0xFF;
            const int way = pairs ? planes[2 + 2 * k] : planes[1 + kTilePixels + k];
            cells[k] = static_cast<std::uint16_t>((heights[k] << 8) | way);
        }
    }
    return cells;
}

} // namespace ravelin
