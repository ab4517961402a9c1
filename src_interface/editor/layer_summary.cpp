/*
 * Condenses a layer text into one line for the stack list. The text is split into tokens and
 * walked once from left to right; a word that takes values moves the index past them, so that they
 * are not read as words themselves. For the world, style, direction and time the last match wins,
 * with defaults when the text names none, while modes and filters pile up in text order. Unknown
 * words are passed over.
 */
#include "editor/layer_summary.h"

#include <array>
#include <cstddef>
#include <vector>

#include "editor/control_items.h"
#include "editor/layer_option_string.h"

namespace ravelin {

namespace {

struct ModeWord {
    std::string_view word;
    std::string_view shown;
};
constexpr std::array<ModeWord, 7> kModeWords{{
    {"cave", "cave"},
    {"nether", "Nether"},
    {"nethermode", "Nether"},
    {"netherfloor", "Nether floor"},
    {"end", "The End"},
    {"ignorewater", "no water"},
    {"checkeachlayer", "each layer"},
}};

struct FilterWord {
    std::string_view word;
    std::string_view shown;
};
constexpr std::array<FilterWord, 4> kFilterWords{{
    {"onlylayers", "only layers "},
    {"notlayers", "not layers "},
    {"onlyblocks", "only blocks "},
    {"notblocks", "not blocks "},
}};

// Strips one pair of enclosing quotes. The length test keeps a lone quote character from counting
// as both the opening and the closing one.
std::string unquoted(const std::string& token) {
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"')
        return token.substr(1, token.size() - 2);
    return token;
}

// The last part of a path, closing separators left out.
std::string lastPart(std::string path) {
    // One character is always left, so "/" stays "/" here and the part after its separator is
    // empty; layerSummary then shows the word "custom" instead. A path such as "maps/World1/"
    // gives "World1".
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// Returns the position of the word in the table, or -1. Empty table slots are skipped, so an empty
// token cannot match one.
template <std::size_t N> int indexOf(const std::array<std::string_view, N>& words, std::string_view word) {
    for (std::size_t i = 0; i < N; ++i)
        if (!words[i].empty() && words[i] == word) return static_cast<int>(i);
    return -1;
}

// An item count of a filter: a few digits (a longer count is no text the editor writes).
bool isCount(std::string_view text) {
    // At most four digits also keeps the later std::stoi within the range of an int.
    if (text.empty() || text.size() > 4) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

std::string layerSummary(std::string_view layerText) {
    const std::vector<std::string> tokens = tokenizeLayerOptionString(layerText);
    std::string world;
    std::string style(items::kStyles[0]);
    std::string direction(kOrientationWords[0]);
    std::string time = "day";
    std::vector<std::string> modes;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& word = tokens[i];
        const bool hasNext = i + 1 < tokens.size();
        if ((word == "folder" || word == "custom") && hasNext) {
            world = word == "folder" ? unquoted(tokens[++i]) : lastPart(unquoted(tokens[++i]));
            if (world.empty()) world = word;
        } else if (word == "world" && hasNext) {
            world = "World " + tokens[++i];
        } else if (word == "name" && hasNext) {
            // The value is skipped unread; a name such as "cave" would otherwise show up as a
            // mode.
            ++i;
        } else if (const int s = indexOf(kStyleWords, word); s >= 0) {
            style = items::kStyles[static_cast<std::size_t>(s)];
            // "Heightmap, gray" would read as two parts of the summary.
            std::erase(style, ',');
        } else if (const int d = indexOf(kOrientationWords, word); d >= 0) {
            direction = word;
        } else if (const int t = indexOf(kTimeWords, word); t >= 0) {
            time = word;
        } else if (word == "rectangle" || word == "spacedrectangle") {
            modes.emplace_back("chunk range");
        } else {
            for (const ModeWord& mode : kModeWords)
                if (word == mode.word) modes.emplace_back(mode.shown);
            for (const FilterWord& filter : kFilterWords) {
                // The count is only looked at here, not consumed: when it is no count, the next
                // token is still read as a word of its own.
                if (word != filter.word || !hasNext || !isCount(tokens[i + 1])) continue;
                // The count, then that many items.
                const int count = std::stoi(tokens[++i]);
                std::string items;
                // For "onlyblocks 2 1 3 cave" the items are "1 3" and the walk goes on at "cave".
                // A count larger than the number of remaining tokens stops at the end of the text.
                for (int k = 0; k < count && i + 1 < tokens.size(); ++k)
                    items += (k > 0 ? " " : "") + tokens[++i];
                modes.push_back(std::string(filter.shown) + items);
            }
        }
    }
    std::string summary =
        (world.empty() ? std::string("?") : world) + ": " + style + ", " + direction + ", " + time;
    for (const std::string& mode : modes)
        summary += ", " + mode;
    return summary;
}

} // namespace ravelin
