#include "render/block_list.h"

#include "report/diagnostics_log.h"
#include "platform/output_file.h"
#include "render/map_renderer.h"

#include <charconv>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <utility>

namespace ravelin {

struct BlockListFile::Output {
    explicit Output(std::string listBase) : base(std::move(listBase)), file(base + "Blocks.txt") {}
    std::string base;
    platform::OutputFile file;
};

namespace {

// The block list of the run going on: the chunk drawing code names the list by its base only.
std::mutex openListMutex;
std::shared_ptr<BlockListFile::Output> openList;

} // namespace

BlockListFile::BlockListFile(std::string base) : output_(std::make_shared<Output>(std::move(base))) {
    std::lock_guard lock(openListMutex);
    openList = output_;
}

BlockListFile::~BlockListFile() {
    std::lock_guard lock(openListMutex);
    if (openList == output_) openList.reset();
}

bool BlockListFile::finish(std::string& error) {
    {
        std::lock_guard lock(openListMutex);
        if (openList == output_) openList.reset();
    }
    platform::OutputFile& file = output_->file;
    if (file.commit()) return true;
    error = couldNotWriteMessage(file.target(), file.error());
    return false;
}

std::string blockListCoordinate(std::int64_t coordinate) {
    // The coordinate of a negative cell is counted from the chunk's far side, so it comes out one
    // greater, and -1 keeps its sign as "-0".
    const double value =
        coordinate < 0 ? -static_cast<double>(-(coordinate + 1)) : static_cast<double>(coordinate);
    char text[32];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    if (result.ec != std::errc()) return {};
    return std::string(text, result.ptr);
}

std::string blockListLines(const MapRenderer& renderer, std::int64_t chunkX, std::int64_t chunkZ) {
    std::string lines;
    const auto& ids = renderer.arrays.blockIds;
    if (ids.size() < 32768) return lines;
    for (int z = 0; z < 16; ++z) {
        const std::string zText = blockListCoordinate(16 * chunkZ + z);
        for (int x = 0; x < 16; ++x) {
            const std::string xText = blockListCoordinate(16 * chunkX + x);
            for (int y = 0; y < 128; ++y) {
                const int id = ids[static_cast<std::size_t>(y + 128 * z + 2048 * x)];
                if (id == 0) continue;
                lines += "T: ";
                lines += std::to_string(id);
                lines += "\tX: ";
                lines += xText;
                lines += "\tY: ";
                lines += std::to_string(y);
                lines += "\tZ: ";
                lines += zText;
                lines += '\n';
            }
        }
    }
    return lines;
}

void appendBlockList(const MapRenderer& renderer, const std::string& blockListBase, std::int64_t chunkX,
                     std::int64_t chunkZ) {
    const std::string lines = blockListLines(renderer, chunkX, chunkZ);
    {
        std::lock_guard lock(openListMutex);
        if (openList && openList->base == blockListBase) {
            openList->file.write(lines);
            return;
        }
    }
    std::FILE* file = std::fopen((blockListBase + "Blocks.txt").c_str(), "a");
    if (file == nullptr) return;
    std::fwrite(lines.data(), 1, lines.size(), file);
    std::fclose(file);
}

} // namespace ravelin
