// Alpha chunk files: one gzip member per chunk, holding the chunk's tag document.

#include "world/format/chunk_arrays.h"
#include "world/format/chunk_buffer_reset.h"
#include "world/format/chunk_decoding.h"
#include "world/format/chunk_scan.h"

#include <zlib.h>

namespace ravelin {

int decodeChunkFile(const std::string& path, DecodedChunk& chunk) {
    resetDecodedChunk(chunk);
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) return kChunkFileOpenFailed;
    // A chunk longer than the buffer is cut at its size. A stream that ends early delivers what
    // it holds and the rest of the buffer keeps its fill bytes.
    const int delivered = gzread(file, chunk.buffer.data(), static_cast<unsigned>(chunk.buffer.size()));
    // zlib hands a file that is not gzip through unchanged; the game never writes such a chunk
    // file (an empty one included), so its bytes are not taken as chunk data.
    const bool notGzip = gzdirect(file) != 0;
    int error = Z_OK;
    gzerror(file, &error);
    chunk.cutShort = error != Z_OK;
    gzclose(file);
    if (delivered < 0 || notGzip) return kChunkFileReadFailed;
    chunk.length = static_cast<std::size_t>(delivered);
    scanChunkFile(chunk);
    if (!locateChunkArrays(chunk)) {
        resetDecodedChunk(chunk);
        return kChunkFileBadChunk;
    }
    return kChunkFileOk;
}

} // namespace ravelin
