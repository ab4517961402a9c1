#pragma once
// Alpha worlds: a gzip file per chunk, named c.X.Z.dat, two folders down (chunk_file_names.h,
// file_listing.h). A chunk is stamped by its file whole.

#include "world/format/chunk_source.h"

namespace ravelin {

class ChunkFileSource final : public ChunkSource {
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
