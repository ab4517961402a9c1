// The Named Binary Tag reader and what the markers take from a world: the signs of a chunk, the
// name and spawn point in level.dat, the players' files; with hostile and broken input.

#include "world/format/nbt_document.h"
#include "world/format/world_markers.h"

#include "chunk_builder.h"
#include "compression.h"
#include "nbt_writer.h"
#include "world_builder.h"
#include "world_files.h"
#include "world_test_helpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace ravelin {
namespace {

using test_support::ChunkBuilder;
using test_support::ChunkLayout;
using test_support::NbtWriter;
using test_support::TempFolder;
using test_support::WorldBuilder;
using test_support::WorldFiles;

// The numbers are chosen to need their full width and sign: 70000 does not fit 16 bits and
// -5000000000 does not fit 32. The first long has eight different bytes, which shows the byte
// order. The last byte written closes the root, and the test of cut documents relies on that.
std::vector<std::uint8_t> sampleDocument() {
    NbtWriter nbt;
    nbt.beginCompound("");
    nbt.byteTag("b", -2);
    nbt.shortTag("s", -300);
    nbt.intTag("i", 70000);
    nbt.longTag("l", -5000000000);
    nbt.stringTag("t", "h\xC3\xA9");
    const std::uint8_t array[] = {1, 2, 3};
    nbt.byteArrayTag("a", array);
    const std::int32_t ints[] = {-1, 7};
    nbt.intArrayTag("ia", ints);
    const std::int64_t longs[] = {0x0102030405060708, -2, 9};
    nbt.longArrayTag("la", longs);
    const double pos[] = {1.5, -2.25, 3.0};
    nbt.doubleListTag("Pos", pos);
    // The list states its two items up front and has no end of its own. The first endCompound
    // closes item one, the second item two, and the last one the root.
    nbt.beginCompoundList("list", 2);
    nbt.intTag("k", 1);
    nbt.endCompound();
    nbt.intTag("k", 2);
    nbt.endCompound();
    nbt.endCompound();
    return nbt.take();
}

TEST(NbtDocument, ReadsEveryKindOfTag) {
    const std::vector<std::uint8_t> bytes = sampleDocument();
    const auto root = readNbt(bytes);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->number("b"), -2);
    EXPECT_EQ(root->number("s"), -300);
    EXPECT_EQ(root->number("i"), 70000);
    EXPECT_EQ(root->number("l"), -5000000000);
    // A tag that exists but holds text gives no number, just as if it were absent.
    EXPECT_EQ(root->number("t"), std::nullopt);
    ASSERT_NE(root->child("t", NbtType::String), nullptr);
    EXPECT_EQ(root->child("t", NbtType::String)->text, "h\xC3\xA9");
    ASSERT_NE(root->child("a", NbtType::ByteArray), nullptr);
    // For an array `integer` is the number of elements and `arrayAt` the place of the first one in
    // the document's bytes. The elements are read from those bytes, so they must be kept for as
    // long as the arrays are used.
    EXPECT_EQ(root->child("a", NbtType::ByteArray)->integer, 3);
    EXPECT_EQ(bytes[root->child("a", NbtType::ByteArray)->arrayAt + 2], 3);
    ASSERT_NE(root->child("ia", NbtType::IntArray), nullptr);
    EXPECT_EQ(root->child("ia", NbtType::IntArray)->integer, 2);
    const NbtTag* longs = root->child("la", NbtType::LongArray);
    ASSERT_NE(longs, nullptr);
    EXPECT_EQ(longs->integer, 3);
    // Three longs take 24 bytes, highest byte first. Byte 15 is the last of the second long, and
    // -2 ends in 0xFE.
    ASSERT_LE(longs->arrayAt + 24, bytes.size());
    EXPECT_EQ(bytes[longs->arrayAt], 0x01);
    EXPECT_EQ(bytes[longs->arrayAt + 7], 0x08);
    EXPECT_EQ(bytes[longs->arrayAt + 15], 0xFE);
    const NbtTag* pos = root->child("Pos", NbtType::List);
    ASSERT_NE(pos, nullptr);
    ASSERT_EQ(pos->items.size(), 3u);
    EXPECT_EQ(pos->items[1].real, -2.25);
    const NbtTag* list = root->child("list", NbtType::List);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items.size(), 2u);
    EXPECT_EQ(list->items[1].number("k"), 2);
}

// Every cut of a document, and every byte of it changed, reads as nothing or as a tree, never past
// the bytes given (the sanitizer build checks the reads).
TEST(NbtDocument, CutOrDamagedDocumentsAreRefusedWithinTheirBytes) {
    const std::vector<std::uint8_t> whole = sampleDocument();
    // The full length is left out, since each shorter one lacks at least the End byte of the root
    // and must be refused.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(readNbt(cut)) << "cut at " << length;
    }
    for (std::size_t at = 0; at < whole.size(); ++at) {
        for (const std::uint8_t value : {0x00, 0x7F, 0xFF}) {
            std::vector<std::uint8_t> damaged = whole;
            damaged[at] = value;
            const auto root = readNbt(damaged);
            // Some changes still leave a valid document, for instance a new byte inside a number,
            // so a tree is allowed here. Its root must be a compound all the same.
            if (root) {
                EXPECT_EQ(root->type, NbtType::Compound);
            }
        }
    }
}

TEST(NbtDocument, HostileCountsAndNestingAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool valid;
    };
    // Root compound "", then one tag.
    const auto document = [](const std::vector<std::uint8_t>& tag) {
        // Type 10 with a name length of 0 opens the root, and the 0 at the end closes it. Each
        // case in between gives a type byte, a two-byte name length, the name and the payload.
        std::vector<std::uint8_t> bytes;
        for (const std::uint8_t b : {10, 0, 0}) bytes.push_back(b);
        for (const std::uint8_t b : tag) bytes.push_back(b);
        bytes.push_back(0);
        return bytes;
    };
    std::vector<std::uint8_t> deep;
    for (const std::uint8_t b : {10, 0, 0}) deep.push_back(b);
    // 40 compounds named "c" inside the root make 41 open ones, closed by the 41 zeros below. The
    // document is well formed, so only its depth can be the ground for refusing it.
    for (int k = 0; k < 40; ++k)
        for (const int b : {10, 0, 1, 'c' + 0}) deep.push_back(static_cast<std::uint8_t>(b));
    for (int k = 0; k < 41; ++k) deep.push_back(0);
    // Counts have to be checked against the bytes left before anything is reserved or read:
    // 0x40000000 asks for 1073741824 items with a few bytes behind it. End items take no bytes, so
    // that check could not bound them; a list of End is accepted only when empty. The long array
    // of two needs 16 bytes and has 8, while the array of one shows that the type itself is known.
    const std::vector<Case> cases = {
        {"array longer than the bytes", document({7, 0, 1, 'a', 0x7F, 0xFF, 0xFF, 0xFF, 1}), false},
        {"negative array count", document({7, 0, 1, 'a', 0xFF, 0xFF, 0xFF, 0xFF}), false},
        {"list of a billion bytes", document({9, 0, 1, 'l', 1, 0x40, 0, 0, 0, 1, 2}), false},
        {"list of an unknown type", document({9, 0, 1, 'l', 13, 0, 0, 0, 1, 0}), false},
        {"long array longer than the bytes", document({12, 0, 1, 'a', 0, 0, 0, 2, 1, 2, 3, 4, 5, 6, 7, 8}),
         false},
        {"long array of one", document({12, 0, 1, 'a', 0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8}), true},
        {"list of long arrays", document({9, 0, 1, 'l', 12, 0, 0, 0, 1, 0, 0, 0, 0}), true},
        {"empty list of End", document({9, 0, 1, 'l', 0, 0, 0, 0, 0}), true},
        {"list of one End", document({9, 0, 1, 'l', 0, 0, 0, 0, 1}), false},
        {"string longer than the bytes", document({8, 0, 1, 's', 0x10, 0x00, 'x'}), false},
        {"unknown tag type", document({13, 0, 1, 'x'}), false},
        {"root is not a compound", {8, 0, 0, 0, 1, 'x'}, false},
        {"nesting beyond the limit", deep, false},
    };
    for (const Case& c : cases) EXPECT_EQ(readNbt(c.bytes).has_value(), c.valid) << c.name;
}

TEST(WorldMarkers, SignsOfAChunkWithTheirLinesBounded) {
    ChunkBuilder chunk(2, -1);
    const std::string markup = "<script>alert(\"x\")</script>";
    const std::string longLine(300, 'w');
    // A line cut in the middle of a character keeps whole characters only.
    const std::string accents = std::string(63, 'a') + "\xC3\xA9";
    // The second line is longer than the limit, and Text3 is absent and must come out as an empty
    // line in its place. Markup is kept as it stands, so whoever displays a line has to escape it.
    chunk.addTileEntity({"Sign", 40, 70, -9, {{"Text1", markup}, {"Text2", longLine}, {"Text4", accents}}});
    chunk.addTileEntity({"Chest", 41, 70, -9, {{"Text1", "not a sign"}}});
    chunk.addTileEntity({"Sign", 42, 64, -10, {}});
    // Of the four tile entities two are signs to keep. The chest is passed over by its id although
    // it has a Text1, the sign without lines still counts, and this one is dropped for its
    // position.
    chunk.addTileEntity({"Sign", 99999999, 64, -10, {{"Text1", "beyond the world"}}});
    for (const ChunkLayout layout : {ChunkLayout::Alpha, ChunkLayout::Beta}) {
        const DecodedChunk decoded = world_tests::decodedFrom(chunk.toNbt(layout));
        std::vector<SignMarker> signs;
        readChunkSigns(decoded, signs);
        ASSERT_EQ(signs.size(), 2u);
        EXPECT_EQ(signs[0].place, (BlockPlace{40, 70, -9}));
        EXPECT_EQ(signs[0].lines[0], markup);
        EXPECT_EQ(signs[0].lines[1], std::string(kMarkerTextBytes, 'w'));
        EXPECT_EQ(signs[0].lines[2], "");
        EXPECT_EQ(signs[0].lines[3], std::string(63, 'a'));
        EXPECT_EQ(signs[1].place, (BlockPlace{42, 64, -10}));
    }
    // A chunk whose bytes are cut short gives no signs and no fault.
    DecodedChunk cut = world_tests::decodedFrom(chunk.toNbt(ChunkLayout::Alpha));
    // Only the length is halved, the bytes behind it stay in the buffer. The reader has to stop at
    // the length, and a document that ends too early gives no signs at all, not the first few.
    cut.length /= 2;
    std::vector<SignMarker> none;
    readChunkSigns(cut, none);
    EXPECT_TRUE(none.empty());
}

TEST(WorldMarkers, LevelNameSpawnAndPlayers) {
    TempFolder folder;
    WorldBuilder world(folder.path() / "w", WorldFiles::RegionFiles);
    world.levelName("My <b>World</b>").spawn(-12, 65, 300);
    // Positions are rounded down to the block, not towards zero: -3.2 becomes -4 and -0.5 becomes
    // -1, while 70.62 becomes 70. Truncation would put players at negative coordinates one block
    // off.
    world.player("Alice", {10.5, 70.62, -3.2});
    world.player("bob", {-0.5, 64.0, 0.0}, -1);
    // This has to come before the two stray files, because an ofstream does not create the players
    // folder and would fail without a word.
    world.write();
    // A file that is no document and one that is not a player's file are passed over.
    std::ofstream(folder.path() / "w" / "players" / "broken.dat") << "not gzip";
    std::ofstream(folder.path() / "w" / "players" / "notes.txt") << "x";

    const LevelFacts facts = readLevelFacts((folder.path() / "w").string());
    EXPECT_EQ(facts.levelName, "My <b>World</b>");
    EXPECT_EQ(facts.spawn, (BlockPlace{-12, 65, 300}));
    const std::vector<PlayerMarker> players = readPlayers((folder.path() / "w").string());
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].name, "Alice");
    EXPECT_EQ(players[0].place, (BlockPlace{10, 70, -4}));
    EXPECT_EQ(players[1].name, "bob");
    EXPECT_EQ(players[1].place, (BlockPlace{-1, 64, 0}));
    // Alice was given no dimension and reads as 0; bob's -1 has to come through with its sign.
    EXPECT_EQ(players[0].dimension, 0);
    EXPECT_EQ(players[1].dimension, -1);

    // Alpha worlds' level.dat has no name; a world without level.dat has neither.
    WorldBuilder alpha(folder.path() / "a", WorldFiles::ChunkFiles);
    alpha.write();
    EXPECT_EQ(readLevelFacts((folder.path() / "a").string()).levelName, "");
    // A spawn point is read here although the test sets none, so the builder writes one by itself.
    // For the folder that does not exist the spawn is empty and the player list too, without an
    // error.
    EXPECT_TRUE(readLevelFacts((folder.path() / "a").string()).spawn);
    EXPECT_FALSE(readLevelFacts((folder.path() / "none").string()).spawn);
    EXPECT_TRUE(readPlayers((folder.path() / "none").string()).empty());
}

} // namespace
} // namespace ravelin
