/*
 * Sorts a world's valid chunks into groups divided by wide empty gaps, and words the advice that
 * follows a refused map. The x and z coordinates are cut into runs separately, and each occupied
 * crossing of an x run with a z run becomes one group, the fullest being the main one. The advice
 * names outlying groups and offers the rectangle that keeps the main one. The records must still
 * hold chunk coordinates, so the grouping has to come before placement.
 */
#include "run/far_chunks.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <utility>

namespace ravelin {

namespace {

// The start of each run of sorted coordinates whose neighbours lie under kFarGap apart.
std::vector<std::int64_t> runStarts(std::vector<std::int64_t> values) {
    // The list is a copy, so sorting it leaves the caller's x and z lists paired by index.
    std::sort(values.begin(), values.end());
    std::vector<std::int64_t> starts;
    // For 0, 10, 80, 143 the starts are 0 and 80: the gap of 70 opens a run, the gap of 63 does
    // not.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (i == 0 || values[i] - values[i - 1] >= kFarGap) starts.push_back(values[i]);
    return starts;
}

// Finds the last start not above the value. The value must be one of those the starts were built
// from: below the first start, the index would wrap to a huge number.
std::size_t runOf(const std::vector<std::int64_t>& starts, std::int64_t value) {
    return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), value) - starts.begin() - 1);
}

// The number the rectangle keyword takes for chunk bound `chunk`: the keyword adds 16 to a number
// above 0 and the selection then takes (n - 15) / 16, truncated.
std::optional<int> rectangleNumber(std::int64_t chunk) {
    // Chunk 3 gives 48, which the keyword raises to 64, and (64 - 15) / 16 is 3; chunk -2 gives
    // -17, and (-17 - 15) / 16 is -2. The limit below leaves room for the keyword's added 16.
    const std::int64_t number = chunk > 0 ? 16 * chunk : chunk == 0 ? 0 : 16 * chunk + 15;
    if (number > std::numeric_limits<int>::max() - 16 || number < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(number);
}

std::string chunksText(std::int64_t count) {
    return std::to_string(count) + (count == 1 ? " chunk" : " chunks");
}

std::string spanText(std::int64_t low, std::int64_t high) {
    return low == high ? std::to_string(low) : std::to_string(low) + " to " + std::to_string(high);
}

std::string placeText(const ChunkGroup& group) {
    if (group.minX == group.maxX && group.minZ == group.maxZ)
        return "at chunk " + std::to_string(group.minX) + ", " + std::to_string(group.minZ);
    return "in chunks " + spanText(group.minX, group.maxX) + ", " + spanText(group.minZ, group.maxZ);
}

} // namespace

FarChunks farChunks(const std::vector<ChunkEntry>& records) {
    std::vector<std::int64_t> xs;
    std::vector<std::int64_t> zs;
    for (const ChunkEntry& record : records) {
        if (!record.valid) continue;
        xs.push_back(record.first);
        zs.push_back(record.second);
    }
    const std::vector<std::int64_t> xStarts = runStarts(xs);
    const std::vector<std::int64_t> zStarts = runStarts(zs);
    std::map<std::pair<std::size_t, std::size_t>, ChunkGroup> groups;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        auto [found, added] = groups.try_emplace({runOf(xStarts, xs[i]), runOf(zStarts, zs[i])});
        ChunkGroup& group = found->second;
        // The bounds start at the group's first chunk; left at 0, they would stretch a distant
        // group to the origin.
        if (added) group = ChunkGroup{0, xs[i], xs[i], zs[i], zs[i]};
        ++group.count;
        group.minX = std::min(group.minX, xs[i]);
        group.maxX = std::max(group.maxX, xs[i]);
        group.minZ = std::min(group.minZ, zs[i]);
        group.maxZ = std::max(group.maxZ, zs[i]);
    }
    FarChunks result;
    std::vector<ChunkGroup> all;
    for (const auto& [key, group] : groups) all.push_back(group);
    // The largest first; of equal ones, the first along x, then z, as the map reads.
    std::stable_sort(all.begin(), all.end(), [](const ChunkGroup& a, const ChunkGroup& b) { return a.count > b.count; });
    // With no valid chunk there is no first group to take, and the result keeps its zero counts.
    if (all.empty()) return result;
    result.main = all.front();
    result.far.assign(all.begin() + 1, all.end());
    for (const ChunkGroup& group : result.far) result.farCount += group.count;
    return result;
}

std::string farChunksAdvice(const FarChunks& chunks) {
    constexpr std::size_t kPlacesNamed = 3;
    std::string text;
    if (chunks.farCount > 0) {
        text = chunksText(chunks.farCount) + (chunks.farCount == 1 ? " lies" : " lie") + " far from the other " +
               std::to_string(chunks.main.count);
        if (chunks.far.size() == 1) {
            text += ", " + placeText(chunks.far.front());
        } else {
            // At most three groups are listed, largest first; with five far groups, the text ends
            // in "and 2 more groups".
            text += ": ";
            for (std::size_t i = 0; i < std::min(chunks.far.size(), kPlacesNamed); ++i)
                text += (i > 0 ? "; " : "") + chunksText(chunks.far[i].count) + " " + placeText(chunks.far[i]);
            if (chunks.far.size() > kPlacesNamed)
                text += "; and " + std::to_string(chunks.far.size() - kPlacesNamed) + " more groups";
        }
        text += ". ";
    }
    // Stays empty without far chunks or when a bound does not fit the keyword; the advice then
    // shows only the keyword's general form.
    const std::string words = chunks.farCount > 0 ? rectangleWords(chunks.main) : "";
    text += "Draw the map as tiles (tiles <folder>), where empty space costs nothing, or " +
            std::string(chunks.farCount > 0 ? "leave the far chunks out" : "draw a part of it") +
            " with a chunk range (rectangle <x min> <x max> <z min> <z max>, in blocks" +
            (words.empty() ? "" : ": " + words) + ").";
    return text;
}

// A group spanning chunks -2 to 3 along x and 0 to 5 along z gives "rectangle -17 48 0 80".
std::string rectangleWords(const ChunkGroup& group) {
    const auto minX = rectangleNumber(group.minX);
    const auto maxX = rectangleNumber(group.maxX);
    const auto minZ = rectangleNumber(group.minZ);
    const auto maxZ = rectangleNumber(group.maxZ);
    if (!minX || !maxX || !minZ || !maxZ) return "";
    return "rectangle " + std::to_string(*minX) + " " + std::to_string(*maxX) + " " + std::to_string(*minZ) + " " +
           std::to_string(*maxZ);
}

} // namespace ravelin
