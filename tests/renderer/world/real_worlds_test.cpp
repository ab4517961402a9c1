// Every chunk of the worlds saved by the game itself: it decodes, and the scan puts each array
// exactly where the tag structure has it. Skipped when the worlds are not beside the repository.

#include "world/format/chunk_decoding.h"

#include "world_test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;

// Decodes the chunks of saved worlds and checks each result against a second, independent reading
// of the same bytes by test_support::readLevel. The test visits each world's own folder and its
// DIM-1 folder, and hands them to checkRegionFiles or checkChunkFiles depending on whether a
// region folder is there. Both pass every decoded chunk to check and count failed decodes
// themselves. One Tally per dimension carries the counts through these calls; problems past the
// tenth are only counted, and the total compared at the end still makes the test fail.
struct Tally {
    int chunks = 0;
    int problems = 0;
};

// The number of entities whose id ends in `tail`: a lower bound for the scan's count, which also
// takes in names written anywhere else in the chunk.
int entitiesEndingIn(const std::vector<std::string>& ids, std::string_view tail) {
    int count = 0;
    for (const std::string& id : ids)
        count += id.ends_with(tail) ? 1 : 0;
    return count;
}

void check(const DecodedChunk& chunk, bool entitiesScanned, const std::string& where, Tally& tally) {
    ++tally.chunks;
    // Only the first length bytes came out of decompression. What follows them in the buffer is
    // fill and must not be parsed as tags.
    const std::span<const std::uint8_t> document(chunk.buffer.data(), chunk.length);
    const auto level = test_support::readLevel(document);
    auto problem = [&](const std::string& what) {
        if (++tally.problems <= 10) ADD_FAILURE() << where << ": " << what;
    };
    // Without a tree there is nothing to compare with, so this one problem stands for the whole
    // chunk.
    if (!level) return problem("not a chunk document");
    const std::pair<const char*, std::size_t> arrays[] = {{"Blocks", chunk.offsets.blocks},
                                                          {"Data", chunk.offsets.data},
                                                          {"SkyLight", chunk.offsets.skyLight},
                                                          {"BlockLight", chunk.offsets.blockLight}};
    for (const auto& [name, found] : arrays) {
        // A missing tag and a tag in another place are reported apart: the first is about the
        // document, the second about the scan.
        const auto real = level->arrayOffsets.find(name);
        if (real == level->arrayOffsets.end()) {
            problem(std::string("no ") + name + " tag");
        } else if (real->second != found) {
            problem(std::string(name) + " at " + std::to_string(real->second) + ", scan says " +
                    std::to_string(found));
        }
    }
    if (!entitiesScanned) return;
    // The tails leave out the start of each name, so "heep" matches an id of "Sheep". An id of
    // "PigZombie" ends in "mbie" and counts as a zombie, not as a pig.
    const std::pair<MobKind, const char*> tails[] = {
        {kSheep, "heep"}, {kSkeleton, "leton"}, {kCreeper, "eper"}, {kZombie, "mbie"},
        {kPig, "Pig"},    {kCow, "Cow"},        {kSlime, "Slime"}};
    for (const auto& [kind, tail] : tails) {
        if (chunk.mobs[kind] < entitiesEndingIn(level->entityIds, tail))
            problem(std::string("too few \"") + tail + "\" counted");
    }
}

// The chunk-file rule reads the entities only when they come before Blocks, as Alpha versions
// wrote them.
bool entitiesBeforeBlocks(const DecodedChunk& chunk) {
    const auto level =
        test_support::readLevel(std::span<const std::uint8_t>(chunk.buffer.data(), chunk.length));
    // Nothing is lost by answering false here, because check reads the same bytes again and
    // reports the unreadable document itself.
    if (!level) return false;
    const auto& order = level->tagOrder;
    const auto entities = std::find(order.begin(), order.end(), "Entities");
    const auto blocks = std::find(order.begin(), order.end(), "Blocks");
    // A name that is not found gives end(). With no Entities tag the result is therefore false,
    // and the mob counts are not checked.
    return entities < blocks;
}

void checkChunkFiles(const fs::path& folder, Tally& tally) {
    DecodedChunk chunk;
    // The walk goes down through all nested folders. One DecodedChunk serves every file, so each
    // decode has to replace what the one before left in it.
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        const std::string name = item.path().filename().string();
        // The name filter also passes over level.dat, which has the ending but not the "c."
        // prefix.
        if (!item.is_regular_file() || !name.starts_with("c.") || !name.ends_with(".dat")) continue;
        const std::string where = item.path().string();
        const int code = decodeChunkFile(where, chunk);
        if (code != kChunkFileOk) {
            // check is not reached for this file, so the chunk has to be counted here. Otherwise a
            // dimension full of broken files would report no chunks at all.
            ++tally.chunks;
            if (++tally.problems <= 10) ADD_FAILURE() << where << ": code " << code;
            continue;
        }
        check(chunk, entitiesBeforeBlocks(chunk), where, tally);
    }
}

std::vector<std::uint8_t> readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void checkRegionFiles(const fs::path& folder, Tally& tally) {
    DecodedChunk chunk;
    for (const auto& item : fs::directory_iterator(folder)) {
        long long regionX = 0;
        long long regionZ = 0;
        const std::string name = item.path().filename().string();
        // Both numbers must parse, sign included, so "r.-1.0.mcr" gives -1 and 0. Other names are
        // passed over.
        if (std::sscanf(name.c_str(), "r.%lld.%lld.mcr", &regionX, &regionZ) != 2) continue;
        const std::vector<std::uint8_t> table = readWhole(item.path());
        // The location table is 1024 entries of 4 bytes. The assertion leaves this function before
        // a shorter file could be indexed past its end.
        ASSERT_GE(table.size(), 4096u) << name;
        for (int entry = 0; entry < 1024; ++entry) {
            const std::uint8_t* location = table.data() + 4 * entry;
            // An entry of four zero bytes means the region holds no chunk at that position, which
            // is normal and not a problem.
            if (location[0] == 0 && location[1] == 0 && location[2] == 0 && location[3] == 0) continue;
            ChunkEntry record;
            // Turns the table index back into world coordinates, x running fastest. Entry 33 of
            // region -1, 0 is x = -32 + 1 = -31 and z = 0 + 1 = 1. The same sum holds for negative
            // regions because the remainder counts up from the region's low edge.
            record.chunkX = regionX * 32 + entry % 32;
            record.chunkZ = regionZ * 32 + entry / 32;
            record.path = item.path().string();
            const std::string where = name + " entry " + std::to_string(entry);
            const int code = decodeRegionChunk(record, chunk);
            if (code != kRegionOk) {
                ++tally.chunks;
                if (++tally.problems <= 10) ADD_FAILURE() << where << ": code " << code;
                continue;
            }
            // Chunks from region files have their mobs checked wherever the Entities tag stands,
            // unlike those from chunk files.
            check(chunk, true, where, tally);
        }
    }
}

TEST(RealWorlds, EveryChunkDecodesAndEveryArrayIsFound) {
    const fs::path root = RAVELIN_SHARED_WORLDS;
    if (!fs::is_directory(root)) GTEST_SKIP() << "no saved worlds at " << root;
    int worlds = 0;
    for (const auto& world : fs::directory_iterator(root)) {
        if (!world.is_directory()) continue;
        ++worlds;
        for (const fs::path& dimension : {world.path(), world.path() / "DIM-1"}) {
            if (!fs::is_directory(dimension)) continue;
            SCOPED_TRACE(dimension.string());
            // A new tally for each dimension also restarts the limit of ten detailed messages, so
            // one bad dimension cannot hide the next.
            Tally tally;
            // A region folder decides the form for the whole dimension; chunk files lying beside
            // it are not read.
            if (fs::is_directory(dimension / "region")) {
                checkRegionFiles(dimension / "region", tally);
            } else {
                // The overworld walk would also take in the Nether's chunk files.
                if (dimension == world.path() && fs::is_directory(dimension / "DIM-1")) {
                    // Walks the subfolders one at a time and leaves out DIM-1, which gets its own
                    // turn in the dimension loop. Otherwise its chunks would be counted twice, and
                    // once under the wrong dimension.
                    for (const auto& item : fs::directory_iterator(dimension)) {
                        if (item.is_directory() && item.path().filename() != "DIM-1")
                            checkChunkFiles(item.path(), tally);
                    }
                } else {
                    checkChunkFiles(dimension, tally);
                }
            }
            // A dimension folder in which no chunk was found fails, since zero problems among zero
            // chunks would prove nothing.
            EXPECT_GT(tally.chunks, 0);
            EXPECT_EQ(tally.problems, 0) << "of " << tally.chunks << " chunks";
            std::printf("%s: %d chunks\n", dimension.string().c_str(), tally.chunks);
        }
    }
    // An existing but empty folder counts as skipped too, rather than passing with nothing
    // checked.
    if (worlds == 0) GTEST_SKIP() << "no saved worlds at " << root;
}

} // namespace
} // namespace ravelin
