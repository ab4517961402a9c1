// bench_decode_only <world folder> [threads]
// The decode-only pass: discovers the world as the renderer does, then reads, inflates and scans
// every valid chunk with the renderer's own calls and draws nothing. Its time is the floor the
// renderer's speed is compared against. Prints one line of "key value" pairs, so that scripts can
// pick fields by name:
//   chunks N failures N seconds S chunks/s R threads N discovery_s S inflated_mib M
// seconds covers the decoding only; discovery_s is the discovery before it. threads 0 means one
// per hardware thread.

#include "options/render_options.h"
#include "world/format/chunk_decoding.h"
#include "world/format/chunk_reader.h"
#include "world/format/decoded_chunk.h"
#include "world/discovery/format_sources.h"
#include "world/discovery/world_discovery.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Workers claim this many records at a time: few enough trips to the shared counter, and small
// enough that a thread left with the costly chunks does not hold up the end.
constexpr std::size_t kBatch = 64;

struct Tally {
    std::int64_t decoded = 0;
    std::int64_t failures = 0;
    std::uint64_t inflatedBytes = 0; // also keeps the decoded result observable
};

int usage() {
    std::cerr << "usage: bench_decode_only <world folder> [threads]\n";
    return 2;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void decodeShare(const std::vector<ravelin::ChunkEntry>& records, const std::vector<std::size_t>& valid,
                 const ravelin::ChunkSource& source, std::atomic<std::size_t>& next, Tally& tally) {
    ravelin::DecodedChunk chunk; // one scratch and one reader per thread, as the renderer's workers have
    ravelin::ChunkReader reader;
    for (;;) {
        const std::size_t begin = next.fetch_add(kBatch, std::memory_order_relaxed);
        if (begin >= valid.size()) return;
        const std::size_t end = std::min(begin + kBatch, valid.size());
        for (std::size_t k = begin; k < end; ++k) {
            const ravelin::ChunkEntry& entry = records[valid[k]];
            const int result = source.read(reader, entry, chunk);
            if (result != 0) {
                ++tally.failures;
                continue;
            }
            ++tally.decoded;
            tally.inflatedBytes += chunk.length;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return usage();
    unsigned threads = 1;
    if (argc == 3) {
        const std::string_view word = argv[2];
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), threads);
        if (error != std::errc() || end != word.data() + word.size()) return usage();
        if (threads == 0) threads = std::max(1U, std::thread::hardware_concurrency());
    }

    ravelin::RenderOptions options;
    options.worldSelector = 6; // "custom <path>"
    options.customPath = argv[1];
    options.worldFormat = ravelin::WorldFormat::Automatic;

    const Clock::time_point discoveryStart = Clock::now();
    ravelin::WorldDiscovery world = ravelin::discoverWorld(options);
    const double discoverySeconds = secondsSince(discoveryStart);
    if (world.outcome != ravelin::DiscoveryOutcome::Records) {
        std::cerr << "bench_decode_only: no valid chunks in " << argv[1] << "\n";
        return 1;
    }

    // The renderer sets chunkX/chunkZ at placement; the region reader needs them to find the slot.
    std::vector<std::size_t> valid;
    valid.reserve(static_cast<std::size_t>(world.validCount));
    for (std::size_t k = 0; k < world.records.size(); ++k) {
        ravelin::ChunkEntry& entry = world.records[k];
        if (!entry.valid) continue;
        entry.chunkX = entry.first;
        entry.chunkZ = entry.second;
        valid.push_back(k);
    }
    const ravelin::ChunkSource& source = ravelin::chunkSourceFor(options.worldFormat);

    std::vector<Tally> tallies(threads);
    std::atomic<std::size_t> next{0};
    const Clock::time_point start = Clock::now();
    if (threads == 1) {
        decodeShare(world.records, valid, source, next, tallies[0]);
    } else {
        std::vector<std::thread> workers;
        workers.reserve(threads);
        for (unsigned t = 0; t < threads; ++t) {
            workers.emplace_back(decodeShare, std::cref(world.records), std::cref(valid), std::cref(source),
                                 std::ref(next), std::ref(tallies[t]));
        }
        for (std::thread& worker : workers)
            worker.join();
    }
    const double seconds = secondsSince(start);

    Tally total;
    for (const Tally& tally : tallies) {
        total.decoded += tally.decoded;
        total.failures += tally.failures;
        total.inflatedBytes += tally.inflatedBytes;
    }
    const double rate = seconds > 0.0 ? static_cast<double>(total.decoded) / seconds : 0.0;
    std::printf("chunks %lld failures %lld seconds %.4f chunks/s %.0f threads %u discovery_s %.4f "
                "inflated_mib %.1f\n",
                static_cast<long long>(total.decoded), static_cast<long long>(total.failures), seconds, rate,
                threads, discoverySeconds, static_cast<double>(total.inflatedBytes) / (1024.0 * 1024.0));
    return 0;
}
