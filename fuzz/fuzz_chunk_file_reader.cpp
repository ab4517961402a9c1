// libFuzzer target for the Alpha chunk-file reader: the input is a chunk file (one gzip member).
// The reader inflates a whole file with libdeflate when it is one clean member and falls back to
// zlib's gzip reader for anything else; both must deliver the same bytes. So the input goes
// through the reader as the renderer calls it (zlib's path, with the scan, reading the file), and
// where libdeflate takes it whole, libdeflate's bytes must equal zlib's, byte for byte, fill
// included. The file lies in a private folder in memory-backed storage where there is one.

#include "world/format/chunk_arrays.h"
#include "world/format/chunk_decoding.h"
#include "world/format/chunk_inflate.h"
#include "world/format/decoded_chunk.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace ravelin;

struct State {
    fs::path folder;
    std::string file;
    ChunkInflater inflater;
    DecodedChunk wholeFile;
    DecodedChunk streamed;
};

State& state() {
    static const auto held = std::make_unique<State>();
    return *held;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    State& held = state();
    std::error_code error;
    const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "ravelin-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    held.folder = pattern;
    held.file = (held.folder / "c.0.0.dat").string();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(state().folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    State& held = state();
    std::FILE* file = std::fopen(held.file.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    if (std::fclose(file) != 0) std::abort();

    const int result = decodeChunkFile(held.file, held.streamed);
    if (held.inflater.inflateGzipMember(data, size, held.wholeFile)) {
        // A member that inflates is read whole either way. Read without its four arrays, it is
        // refused (and emptied), and the walk over libdeflate's bytes must refuse it too; read
        // with them, the scan of the same bytes gives the same offsets, so only the bytes are
        // compared.
        if (result == kChunkFileBadChunk) {
            if (locateChunkArrays(held.wholeFile)) std::abort();
        } else if (result != kChunkFileOk || held.wholeFile.length != held.streamed.length ||
                   held.wholeFile.buffer != held.streamed.buffer) {
            std::abort();
        }
    }
    return 0;
}
