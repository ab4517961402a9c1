#include "tiles/tile_cells.h"

namespace ravelin {

namespace {

// The packed bytes go into the script's string 15 bits a character, from U+4E00 on: all of them
// lie past the characters a string would have to escape and below the surrogates, so the string
// needs no escaping, and in UTF-16 a byte costs 16/15 bytes (base64 would cost 4/3).
constexpr char16_t kFirstCharacter = 0x4E00;

std::u16string packBits(const std::vector<unsigned char>& bytes) {
    std::u16string text;
    text.reserve(bytes.size() * 8 / 15 + 1);
    std::uint32_t bits = 0;
    int held = 0;
    for (const unsigned char byte : bytes) {
        bits = (bits << 8) | byte;
        held += 8;
        if (held >= 15) {
            held -= 15;
            text += static_cast<char16_t>(kFirstCharacter + ((bits >> held) & 0x7FFF));
            bits &= (1u << held) - 1;
        }
    }
    if (held > 0) text += static_cast<char16_t>(kFirstCharacter + ((bits << (15 - held)) & 0x7FFF));
    return text;
}

std::optional<std::vector<unsigned char>> unpackBits(const std::u16string& text, std::size_t count) {
    // The count is read from the file: the characters must be just those it takes.
    if (text.size() != (count * 8 + 14) / 15) return std::nullopt;
    std::vector<unsigned char> bytes;
    bytes.reserve(count);
    std::uint32_t bits = 0;
    int held = 0;
    for (const char16_t character : text) {
        if (character < kFirstCharacter || character > kFirstCharacter + 0x7FFF) return std::nullopt;
        bits = (bits << 15) | static_cast<std::uint32_t>(character - kFirstCharacter);
        held += 15;
        while (held >= 8 && bytes.size() < count) { // held stays under 23 bits
            held -= 8;
            bytes.push_back(static_cast<unsigned char>((bits >> held) & 0xFF));
        }
        bits &= (1u << held) - 1;
    }
    if (bytes.size() != count) return std::nullopt;
    return bytes;
}

// UTF-16LE with its byte order mark, by which the browser knows how to read the script.
std::string utf16File(const std::u16string& text) {
    std::string file = "\xFF\xFE";
    file.reserve(2 + 2 * text.size());
    for (const char16_t unit : text) {
        file += static_cast<char>(unit & 0xFF);
        file += static_cast<char>(unit >> 8);
    }
    return file;
}

std::optional<std::u16string> utf16Text(const std::string& file) {
    if (file.size() < 2 || file.size() % 2 != 0 || static_cast<unsigned char>(file[0]) != 0xFF ||
        static_cast<unsigned char>(file[1]) != 0xFE)
        return std::nullopt;
    std::u16string text;
    text.reserve(file.size() / 2 - 1);
    for (std::size_t k = 2; k < file.size(); k += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(file[k]) |
                                      (static_cast<unsigned char>(file[k + 1]) << 8));
    return text;
}

std::u16string ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

constexpr const char* kCall = "ravelinCells(";

} // namespace

std::string tileCellsPath(const std::string& layerFolder, std::int64_t x, std::int64_t y) {
    return layerFolder + "/cells/" + std::to_string(x) + "/" + std::to_string(y) + ".js";
}

std::string tileCellsScript(const std::string& layer, std::int64_t x, std::int64_t y,
                            std::span<const std::uint16_t> cells, CellsView view) {
    const std::vector<unsigned char> packed = packTileCells(cells, view);
    // The layer id is made of letters, digits and dashes only, so it needs no escaping here.
    return utf16File(ascii(std::string("window.") + kCall + std::to_string(kCellsFormat) + ", \"" + layer + "\", " + std::to_string(x) + ", " +
                           std::to_string(y) + ", " + std::to_string(packed.size()) + ", \"") +
                     packBits(packed) + ascii("\");\n"));
}

std::optional<std::vector<std::uint16_t>> readTileCellsScript(const std::string& script) {
    const std::optional<std::u16string> text = utf16Text(script);
    if (!text) return std::nullopt;
    const std::size_t end = text->rfind(u'"');
    const std::size_t begin =
        end == std::u16string::npos || end == 0 ? std::u16string::npos : text->rfind(u'"', end - 1);
    const std::size_t call = text->find(ascii(kCall + std::to_string(kCellsFormat) + ", \""));
    if (call == std::u16string::npos || begin == std::u16string::npos || begin < 2) return std::nullopt;
    // The byte count stands just before the string: `, <count>, "`.
    const std::size_t countEnd = begin - 2;
    std::size_t countBegin = countEnd;
    while (countBegin > 0 && (*text)[countBegin - 1] >= u'0' && (*text)[countBegin - 1] <= u'9')
        --countBegin;
    if (countBegin == countEnd || countEnd - countBegin > 9) return std::nullopt;
    std::size_t count = 0;
    for (std::size_t k = countBegin; k < countEnd; ++k)
        count = 10 * count + static_cast<std::size_t>((*text)[k] - u'0');
    const std::optional<std::vector<unsigned char>> packed =
        unpackBits(text->substr(begin + 1, end - begin - 1), count);
    if (!packed) return std::nullopt;
    return unpackTileCells(*packed);
}

} // namespace ravelin
