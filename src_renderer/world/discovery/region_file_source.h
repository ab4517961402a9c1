#pragma once
// McRegion worlds: 32 x 32 chunks a file, named r.X.Z.mcr, in the region folder, found through
// the file's location table (region_file_names.h, region_probe.h). A chunk is stamped by its
// entries in the file's two tables and its record.

#include "world/format/chunk_source.h"

namespace ravelin {

class RegionFileSource final : public ChunkSource {
  public:
    std::size_t listFiles(const RenderOptions& options, const std::string& folder,
                          std::vector<std::string>& files, std::vector<std::string>& unlisted) const override;
    bool isWorldWithoutChunks(const RenderOptions& options, const std::string& worldFolder) const override;
    void listChunks(const std::vector<std::string>& files, ChunkListing& listing) const override;
    int read(ChunkReader& reader, const ChunkEntry& entry, DecodedChunk& chunk) const override;
    std::vector<ChunkStamp> stamps(const std::vector<ChunkEntry>& records,
                                   const std::vector<std::size_t>& indices) const override;
};

} // namespace ravelin
