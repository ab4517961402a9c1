/*
 * Writes a deterministic example world, or a chosen list of its overworld chunks, split over a few
 * threads. Both entry points create the folder and the level file first, then cut the chunks into
 * independent pieces of work that runOnThreads hands out by index. A piece is made start to finish
 * by one thread and writes files no other piece writes, so the threads share little beyond the
 * counters. Each thread reuses one ChunkBuilder for all its chunks, which relies on the generators
 * clearing it first.
 */
#include "example_world.h"

#include "world_builder.h"
#include "world_files.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

namespace ravelin::test_support {

namespace {

using Generator = void (*)(std::uint32_t, int, int, ChunkBuilder&);

// One piece of work: a region file, or (chunk files) one row of chunks with the same x.
struct Job {
    std::filesystem::path folder; // the world or its DIM-1 folder
    Generator generate;
    int first;  // region x, or chunk x
    int second; // region z, or unused
    int low;    // chunk range of the dimension, both axes
    int high;
};

// Appends the work for one dimension, a square of chunks x chunks around the origin; a count of
// zero or less adds nothing. With 16 chunks the range is -8..7, and with 5 it is -2..2.
void addJobs(std::vector<Job>& jobs, const std::filesystem::path& folder, Generator generate, int chunks,
             bool alpha) {
    if (chunks <= 0) return;
    const int low = -(chunks / 2);
    const int high = low + chunks - 1;
    if (alpha) {
        for (int x = low; x <= high; ++x)
            jobs.push_back({folder, generate, x, 0, low, high});
        return;
    }
    // The shift rounds towards minus infinity, so chunk -8 falls in region -1 and not 0. The range
    // -8..7 thus touches regions -1 and 0 on each axis, which makes four jobs.
    for (int regionX = low >> 5; regionX <= high >> 5; ++regionX)
        for (int regionZ = low >> 5; regionZ <= high >> 5; ++regionZ)
            jobs.push_back({folder, generate, regionX, regionZ, low, high});
}

// Runs work(k, chunk) for every k below `count` on up to `threads` threads (this one among them),
// each with a chunk builder of its own; the first exception thrown is thrown again here, once the
// threads have stopped taking work.
void runOnThreads(std::size_t count, std::size_t threads,
                  const std::function<void(std::size_t, ChunkBuilder&)>& work) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto worker = [&] {
        auto chunk = std::make_unique<ChunkBuilder>();
        try {
            // The atomic increment gives each index to exactly one thread, whatever the pace of
            // the others.
            for (std::size_t k = next++; k < count; k = next++)
                work(k, *chunk);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure) failure = std::current_exception();
            // Later increments now return `count` or more, so every thread ends its loop after the
            // piece it is on.
            next = count;
        }
    };
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread is a worker too: 4 threads for 2 pieces start only
    // one more.
    for (std::size_t k = 1; k < std::min(threads, count); ++k)
        workers.emplace_back(worker);
    worker();
    // The workers use this function's locals by reference, so all must have ended before it
    // returns or throws.
    for (std::thread& thread : workers)
        thread.join();
    if (failure) std::rethrow_exception(failure);
}

std::size_t threadsFor(const ExampleWorldOptions& options) {
    // hardware_concurrency may return 0 when the number is not known.
    const unsigned machine = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<std::size_t>(options.threads > 0 ? options.threads : std::min(4u, machine));
}

// Returns the number of chunks written.
int runJob(const Job& job, const ExampleWorldOptions& options, ChunkBuilder& chunk) {
    int written = 0;
    if (options.alpha) {
        for (int z = job.low; z <= job.high; ++z) {
            job.generate(options.seed, job.first, z, chunk);
            writeChunkFile(job.folder, job.first, z, chunk.toNbt(ChunkLayout::Alpha),
                           options.compressionLevel);
            ++written;
        }
        return written;
    }
    RegionFileBuilder region;
    // The region's 32 chunks per axis, cut to the dimension's range: for -8..7, region -1 covers
    // -8..-1 and region 0 covers 0..7.
    const int fromX = std::max(job.low, job.first * 32), toX = std::min(job.high, job.first * 32 + 31);
    const int fromZ = std::max(job.low, job.second * 32), toZ = std::min(job.high, job.second * 32 + 31);
    for (int z = fromZ; z <= toZ; ++z) {
        for (int x = fromX; x <= toX; ++x) {
            job.generate(options.seed, x, z, chunk);
            region.putChunk(x, z, chunk.toNbt(ChunkLayout::Beta), options.compressionLevel);
            ++written;
        }
    }
    region.write(job.folder / "region" / regionFileName(job.first * 32, job.second * 32));
    return written;
}

} // namespace

ExampleWorldSummary writeExampleWorld(const std::filesystem::path& folder,
                                      const ExampleWorldOptions& options) {
    std::filesystem::create_directories(folder);
    writeLevelDat(folder, "Example World", !options.alpha);

    std::vector<Job> jobs;
    addJobs(jobs, folder, generateOverworldChunk, options.chunks, options.alpha);
    // Jobs below this index belong to the overworld, the rest to the Nether; the counting below
    // tells them apart by it.
    const std::size_t overworldJobs = jobs.size();
    addJobs(jobs, WorldBuilder::dimensionFolder(folder, Dimension::Nether), generateNetherChunk,
            options.netherChunks, options.alpha);

    std::atomic<int> overworldChunks{0};
    std::atomic<int> netherChunks{0};
    runOnThreads(jobs.size(), threadsFor(options), [&](std::size_t k, ChunkBuilder& chunk) {
        const int written = runJob(jobs[k], options, chunk);
        (k < overworldJobs ? overworldChunks : netherChunks) += written;
    });

    ExampleWorldSummary summary;
    summary.overworldChunks = overworldChunks;
    summary.netherChunks = netherChunks;
    // An Alpha chunk has a file of its own, while otherwise each job writes one region file.
    summary.files =
        options.alpha ? summary.overworldChunks + summary.netherChunks : static_cast<int>(jobs.size());
    return summary;
}

ExampleWorldSummary writeExampleChunks(const std::filesystem::path& folder,
                                       const std::vector<std::pair<int, int>>& chunks,
                                       const ExampleWorldOptions& options) {
    std::filesystem::create_directories(folder);
    writeLevelDat(folder, "Example World", true);
    // By region file, each region's chunks in order: one region is one piece of work.
    std::vector<std::pair<int, int>> sorted = chunks;
    const auto regionOrder = [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        const auto key = [](const std::pair<int, int>& c) {
            // The chunk itself comes last in the key, so equal chunks end up side by side, as
            // std::unique needs.
            return std::tuple(c.first >> 5, c.second >> 5, c);
        };
        return key(a) < key(b);
    };
    std::sort(sorted.begin(), sorted.end(), regionOrder);
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<std::size_t> starts; // of each region's chunks in `sorted`, and the end
    for (std::size_t k = 0; k < sorted.size(); ++k)
        if (k == 0 || (sorted[k].first >> 5) != (sorted[k - 1].first >> 5) ||
            (sorted[k].second >> 5) != (sorted[k - 1].second >> 5))
            starts.push_back(k);
    // The closing entry lets region r span starts[r] to starts[r + 1]. Chunks (0,0), (31,5),
    // (32,0) give starts 0, 2, 3 and so two regions; an empty list gives only 0, no region and no
    // work.
    starts.push_back(sorted.size());

    const std::size_t regions = starts.size() - 1;
    runOnThreads(regions, threadsFor(options), [&](std::size_t r, ChunkBuilder& chunk) {
        RegionFileBuilder region;
        for (std::size_t k = starts[r]; k < starts[r + 1]; ++k) {
            generateOverworldChunk(options.seed, sorted[k].first, sorted[k].second, chunk);
            region.putChunk(sorted[k].first, sorted[k].second, chunk.toNbt(ChunkLayout::Beta),
                            options.compressionLevel);
        }
        region.write(folder / "region" / regionFileName(sorted[starts[r]].first, sorted[starts[r]].second));
    });
    ExampleWorldSummary summary;
    summary.overworldChunks = static_cast<int>(sorted.size());
    summary.files = static_cast<int>(regions);
    return summary;
}

} // namespace ravelin::test_support
