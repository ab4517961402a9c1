/*
 * Builds the game's files as bytes in memory and puts them on disk through writeBytes. NBT
 * documents are gzipped for chunk files, level.dat and player files, and zlib-compressed for
 * region files. A region file is either assembled from queued slots by RegionFileBuilder or
 * extended in place by resaveRegionChunk; both work in 4096-byte sectors and point to each stream
 * from the location table at the start.
 */
#include "world_files.h"

#include "compression.h"
#include "nbt_writer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ravelin::test_support {

namespace {
constexpr std::size_t kSector = 4096;
constexpr std::size_t kHeaderSectors = 2; // location table and timestamp table
// The limit comes from the sector count in a location entry, which is a single byte. It leaves
// 1,044,475 bytes for the compressed stream.
constexpr std::size_t kLargestStream = 255 * 4096 - 5; // 255 sectors less the length and compression bytes
} // namespace

std::string base36(std::int64_t value) {
    // The loop below would produce no digit for zero.
    if (value == 0) return "0";
    const bool negative = value < 0;
    // Work on the magnitude as unsigned so the most negative value needs no special case.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits;
    // Digits come out lowest first, so the sign is added last and the whole string reversed: -44
    // gives "8", "1", "-" and ends as "-18".
    while (magnitude > 0) {
        digits.push_back("0123456789abcdefghijklmnopqrstuvwxyz"[magnitude % 36]);
        magnitude /= 36;
    }
    if (negative) digits.push_back('-');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::filesystem::path chunkFilePath(const std::filesystem::path& folder, std::int64_t chunkX,
                                    std::int64_t chunkZ) {
    // The mask also maps negative coordinates to 0 to 63: chunk (-1, 0) goes to 1r/0/c.-1.0.dat.
    // Chunks 64 apart share a folder, so the file name keeps the full coordinates.
    return folder / base36(chunkX & 63) / base36(chunkZ & 63) /
           ("c." + base36(chunkX) + "." + base36(chunkZ) + ".dat");
}

std::string regionFileName(std::int64_t chunkX, std::int64_t chunkZ) {
    // The shift rounds down where a division would round toward zero: chunk -1 belongs to region
    // -1, not 0, and chunk -33 to region -2.
    return "r." + std::to_string(chunkX >> 5) + "." + std::to_string(chunkZ >> 5) + ".mcr";
}

void writeBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open makes the write fail too, so this one check reports both.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path writeChunkFile(const std::filesystem::path& folder, std::int64_t chunkX,
                                     std::int64_t chunkZ, std::span<const std::uint8_t> nbt, int level) {
    const std::filesystem::path path = chunkFilePath(folder, chunkX, chunkZ);
    writeBytes(path, gzipCompress(nbt, level));
    return path;
}

void writeLevelDat(const std::filesystem::path& folder, const std::string& levelName, bool mcRegion,
                   std::array<int, 3> spawn) {
    NbtWriter nbt;
    nbt.beginCompound("");
    nbt.beginCompound("Data");
    nbt.longTag("RandomSeed", 20100901);
    nbt.intTag("SpawnX", spawn[0]);
    nbt.intTag("SpawnY", spawn[1]);
    nbt.intTag("SpawnZ", spawn[2]);
    nbt.longTag("Time", 24000);
    nbt.longTag("LastPlayed", 1283299200000);
    nbt.longTag("SizeOnDisk", 0);
    // A world of chunk files gets neither tag, so levelName has no effect there.
    if (mcRegion) {
        nbt.stringTag("LevelName", levelName);
        nbt.intTag("version", 19132);
    }
    nbt.endCompound();
    nbt.endCompound();
    writeBytes(folder / "level.dat", gzipCompress(nbt.bytes()));
}

void writePlayerFile(const std::filesystem::path& world, const std::string& name, std::array<double, 3> pos,
                     int dimension) {
    NbtWriter nbt;
    nbt.beginCompound("");
    nbt.doubleListTag("Pos", pos);
    nbt.shortTag("Health", 20);
    nbt.intTag("Dimension", dimension);
    nbt.endCompound();
    std::filesystem::create_directories(world / "players");
    writeBytes(world / "players" / (name + ".dat"), gzipCompress(nbt.bytes()));
}

void resaveRegionChunk(const std::filesystem::path& regionFile, std::int64_t chunkX, std::int64_t chunkZ,
                       std::span<const std::uint8_t> nbt, std::uint32_t timestamp) {
    std::ifstream in(regionFile, std::ios::binary);
    // A file that cannot be opened reads as empty, and the next step then gives it two blank
    // tables.
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // Rounds up to whole sectors, with at least the two tables, so that the new stream starts on a
    // sector boundary: 0 bytes become 8192 and 9000 become 12288.
    file.resize((std::max(file.size(), kHeaderSectors * kSector) + kSector - 1) / kSector * kSector, 0);
    const std::vector<std::uint8_t> payload = zlibCompress(nbt, -1);
    // The 5 bytes are the length field and the compression type: a payload of 4091 bytes fills one
    // sector, and 4092 need two.
    const std::size_t sectors = (5 + payload.size() + kSector - 1) / kSector;
    // Must be taken before the file grows, as the old end is where the new stream starts.
    const auto first = static_cast<std::uint32_t>(file.size() / kSector);
    // Four bytes per chunk, in rows of 32 along x: chunk (-1, 2) has index 2 * 32 + 31 = 95 and so
    // byte offset 380.
    const std::size_t entry = 4 * static_cast<std::size_t>((chunkZ & 31) * 32 + (chunkX & 31));
    // The stored length counts the compression byte but not its own four bytes.
    const std::uint32_t length = static_cast<std::uint32_t>(payload.size() + 1);
    file.resize(file.size() + sectors * kSector, 0);
    // Taken after the resize, which may move the buffer.
    std::uint8_t* header = file.data() + static_cast<std::size_t>(first) * kSector;
    header[0] = static_cast<std::uint8_t>(length >> 24);
    header[1] = static_cast<std::uint8_t>(length >> 16);
    header[2] = static_cast<std::uint8_t>(length >> 8);
    header[3] = static_cast<std::uint8_t>(length);
    header[4] = 2;
    std::copy(payload.begin(), payload.end(), header + 5);
    // Only the table entry moves to the new place; the sectors of the old stream keep their bytes.
    file[entry] = static_cast<std::uint8_t>(first >> 16);
    file[entry + 1] = static_cast<std::uint8_t>(first >> 8);
    file[entry + 2] = static_cast<std::uint8_t>(first);
    file[entry + 3] = static_cast<std::uint8_t>(sectors);
    // The timestamp table has the same order as the location table, one sector later.
    for (int i = 0; i < 4; ++i) file[kSector + entry + i] = static_cast<std::uint8_t>(timestamp >> (24 - 8 * i));
    writeBytes(regionFile, file);
}

void RegionFileBuilder::putChunk(std::int64_t chunkX, std::int64_t chunkZ, std::span<const std::uint8_t> nbt,
                                 int level) {
    RegionSlot slot;
    slot.payload = zlibCompress(nbt, level);
    if (slot.payload.size() > kLargestStream)
        throw std::length_error("chunk does not fit a region sector run");
    putSlot(chunkX, chunkZ, std::move(slot));
}

// Takes the slot as given, without putChunk's size check. A chunk added twice is kept twice, and
// the later one's location entry replaces the earlier one's.
void RegionFileBuilder::putSlot(std::int64_t chunkX, std::int64_t chunkZ, RegionSlot slot) {
    const int entry = static_cast<int>((chunkZ & 31) * 32 + (chunkX & 31));
    slots_.push_back({entry, std::move(slot)});
}

std::vector<std::uint8_t> RegionFileBuilder::bytes() const {
    std::vector<std::uint8_t> file(kHeaderSectors * kSector, 0);
    for (const Placed& placed : slots_) {
        const RegionSlot& slot = placed.slot;
        const std::size_t stored = 5 + slot.payload.size();
        const std::size_t sectorsNeeded = (stored + kSector - 1) / kSector;
        // The file is whole sectors long at this point, so its size gives the next free sector;
        // for the first slot that is 2, just after the tables.
        const std::uint32_t first =
            slot.firstSector.value_or(static_cast<std::uint32_t>(file.size() / kSector));
        // Capped because a count of 256 would wrap to 0 in one byte.
        const std::uint8_t count =
            slot.sectorCount.value_or(static_cast<std::uint8_t>(std::min<std::size_t>(sectorsNeeded, 255)));
        const std::uint32_t length =
            slot.storedLength.value_or(static_cast<std::uint32_t>(slot.payload.size() + 1));

        std::uint8_t* location = file.data() + 4 * placed.entry;
        location[0] = static_cast<std::uint8_t>(first >> 16);
        location[1] = static_cast<std::uint8_t>(first >> 8);
        location[2] = static_cast<std::uint8_t>(first);
        location[3] = count;
        std::uint8_t* timestamp = file.data() + kSector + 4 * placed.entry;
        timestamp[3] = 1;

        const std::size_t start = static_cast<std::size_t>(first) * kSector;
        // Room is made for the real payload, whatever sector count or length the slot claims. A
        // firstSector past the end leaves zeros in between, and one inside the file overwrites
        // what is there.
        if (file.size() < start + sectorsNeeded * kSector) file.resize(start + sectorsNeeded * kSector, 0);
        // Computed only now because the resize may move the buffer; location and timestamp must
        // not be used after it.
        std::uint8_t* header = file.data() + start;
        header[0] = static_cast<std::uint8_t>(length >> 24);
        header[1] = static_cast<std::uint8_t>(length >> 16);
        header[2] = static_cast<std::uint8_t>(length >> 8);
        header[3] = static_cast<std::uint8_t>(length);
        header[4] = slot.compression;
        std::copy(slot.payload.begin(), slot.payload.end(),
                  file.begin() + static_cast<std::ptrdiff_t>(start + 5));
    }
    return file;
}

} // namespace ravelin::test_support
