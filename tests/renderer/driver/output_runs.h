#pragma once
// Helpers for whole runs whose outputs are checked file by file: a world whose maps hardly
// compress, a run with given words (in this process or as a program of its own), the temporaries
// a run may leave, and a file system filled up.

#include "cli/command_line.h"
#include "run/render_driver.h"

#include "world_builder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/statvfs.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace ravelin::testing {

// chunks x chunks region-file chunks of columns of mixed blocks and heights, lit from above: every
// style draws it as a mottled map, so that its PNG files are many kilobytes.
inline void writeMottledWorld(const std::filesystem::path& folder, int chunks) {
    test_support::WorldBuilder world(folder, test_support::WorldFiles::RegionFiles);
    constexpr std::uint8_t kKinds[] = {1, 2, 3, 4, 12, 13, 17, 24, 45, 49, 56, 87};
    std::uint32_t seed = 12345;
    for (int chunkX = 0; chunkX < chunks; ++chunkX) {
        for (int chunkZ = 0; chunkZ < chunks; ++chunkZ) {
            test_support::ChunkBuilder& chunk = world.chunk(chunkX, chunkZ);
            for (int x = 0; x < 16; ++x) {
                for (int z = 0; z < 16; ++z) {
                    seed = seed * 1103515245u + 12345u;
                    chunk.fillColumn(x, z, 0, 40 + static_cast<int>((seed >> 16) % 40),
                                     kKinds[(seed >> 8) % std::size(kKinds)]);
                }
            }
            chunk.fillSkyLight(15);
        }
    }
    world.write();
}

// A command-line run of the world in `world` with the words after it.
inline void renderWith(const std::filesystem::path& world, std::vector<std::string> words) {
    words.insert(words.begin(), {"ravelin_g_renderer", "custom", world.string()});
    RenderOptions options;
    parseCommandLine(words, options);
    renderWorld(options, false);
}

// Temporaries ("*.part") left in the folder.
inline std::vector<std::string> temporariesIn(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".part") found.push_back(entry.path().filename().string());
    return found;
}

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The renderer program of the build with the words, as the argument vector exec takes; `argv`
// points into `arguments`, so a command is neither copied nor moved.
struct RendererCommand {
    explicit RendererCommand(const std::vector<std::string>& words) {
        arguments.push_back((std::filesystem::path(RAVELIN_PROGRAM_DIR) / "ravelin_g_renderer").string());
        arguments.insert(arguments.end(), words.begin(), words.end());
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
    }
    RendererCommand(const RendererCommand&) = delete;
    RendererCommand& operator=(const RendererCommand&) = delete;
    const char* program() const { return arguments.front().c_str(); }

    std::vector<std::string> arguments;
    std::vector<char*> argv;
};

// Starts the renderer program in `folder` with the words; standard output is thrown away and
// standard error goes to `errors`.
inline pid_t startRenderer(const std::filesystem::path& folder, const std::vector<std::string>& words,
                           const std::filesystem::path& errors = "/dev/null") {
    RendererCommand command(words);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = -1;
    const int started =
        posix_spawn(&child, command.program(), &actions, nullptr, command.argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(started, 0) << command.program();
    return started == 0 ? child : -1;
}

// Waits for the programs; each must end normally with exit code 0.
inline void waitFor(const std::vector<pid_t>& children) {
    for (const pid_t child : children) {
        int status = 0;
        if (child > 0) {
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
    }
}

// Fills the file system of `folder` with one file until only `room` bytes are left.
inline void fillUp(const std::filesystem::path& folder, std::uint64_t room = 0) {
    struct statvfs space {};
    ASSERT_EQ(::statvfs(folder.c_str(), &space), 0);
    const std::uint64_t free = static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
    ASSERT_GE(free, room);
    std::ofstream ballast(folder / "ballast", std::ios::binary);
    const std::string block(4096, 'b');
    for (std::uint64_t left = free - room; left > 0;) {
        const std::uint64_t size = std::min<std::uint64_t>(left, block.size());
        ballast.write(block.data(), static_cast<std::streamsize>(size));
        left -= size;
    }
    ballast.close();
    ASSERT_EQ(::statvfs(folder.c_str(), &space), 0);
    ASSERT_LE(static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize, room);
}

} // namespace ravelin::testing
