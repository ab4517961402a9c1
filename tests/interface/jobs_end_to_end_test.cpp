// A whole job: a stack of two layers written through the model into a script, run by /bin/sh with
// the real renderer and post processor on a small world, and the job files it leaves behind.

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <sys/wait.h>

#include "jobs/command_words.h"
#include "jobs/render_job_runner.h"
#include "jobs/script_start.h"
#include "jobs_test_support.h"
#include "world_builder.h"

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using jobs_test::readWhole;
using jobs_test::writeWhole;

// Width and height from a PNG's header; 0 and 0 when the file is no PNG.
std::array<unsigned, 2> pngSize(const fs::path& path) {
    const std::string bytes = readWhole(path);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto big = [&](std::size_t at) {
        unsigned value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {big(16), big(20)};
}

// A program folder as the build assembles it: the two programs and the textures.
bool assembleProgramFolder(const fs::path& folder) {
    const fs::path built = RAVELIN_PROGRAM_DIR;
    fs::create_directories(folder);
    for (const char* name : {"ravelin_g_renderer", "ravelin_g_post_processor", "texture.png", "WLF.png"}) {
        if (!fs::exists(built / name)) return false;
        fs::create_symlink(built / name, folder / name);
    }
    return true;
}

void writeSmallWorld(const fs::path& worldFolder) {
    test_support::WorldBuilder world(worldFolder, test_support::WorldFiles::RegionFiles);
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z)
            world.chunk(x, z).fillGround(60 + x + z, 2);
    world.write();
}

TEST(RenderJobEndToEnd, TwoLayerStackBecomesOneMapAndHostileNamesStayText) {
    test_support::TempFolder root;
    const fs::path program = root.path() / "program";
    if (!assembleProgramFolder(program)) GTEST_SKIP() << "programs not built in " << RAVELIN_PROGRAM_DIR;
    const fs::path saves = root.path() / "saves";
    writeSmallWorld(saves / "MyWorld");
    // Would vanish if a map name were read by the shell.
    fs::create_directory(program / "x");
    writeWhole(program / "x" / "keep.txt", "keep");

    MainWindowModel model;
    jobs_test::fillModel(
        model, {"MyWorld"},
        {"folder \"MyWorld\" name \"$(touch pwned)\" normal north automirror ",
         "folder \"MyWorld\" name \"a'b; rm -rf x\" normal north onlylayers 1 59 automirror "});
    MainWindowModel::SettingsLinks links;
    links.getSavePath = [&] { return saves.string() + "/"; };
    links.defaultSaveLocation = [] { return false; };
    model.setSettingsLinks(links);

    int progressTasks = -1;
    RenderJobHooks hooks;
    hooks.openProgressWindow = [&](int, int tasks) {
        progressTasks = tasks;
        return true;
    };
    // The test waits for the job; the interface does not.
    hooks.startScript = [](const fs::path& script, const fs::path& folder) {
        const std::string command = "cd " + shellWord(folder.string()) + " && /bin/sh " +
                                    shellWord(script.filename().string()) + " > job-output.txt 2>&1";
        return std::system(command.c_str()) == 0;
    };
    const RenderJobOutcome outcome = runRenderJob(model, {program, "07:00:00", false}, hooks);

    ASSERT_EQ(outcome.end, RenderJobOutcome::End::Started) << readWhole(program / "job-output.txt");
    EXPECT_EQ(progressTasks, 3);
    const fs::path merged = program / "a'b; rm -rf x_normal_north_only-layer-59_2-renders.png";
    // Three by three chunks of 16 blocks, seen from above.
    EXPECT_EQ(pngSize(merged), (std::array<unsigned, 2>{48, 48})) << readWhole(program / "job-output.txt");
    // The job removed its log, its progress file and (by "delete") its layer images.
    EXPECT_FALSE(fs::exists(program / "renderJob0.log"));
    EXPECT_FALSE(fs::exists(program / "renderJob0progress.log"));
    EXPECT_FALSE(fs::exists(program / "renderJob0layer0.png"));
    EXPECT_FALSE(fs::exists(program / "renderJob0layer1.png"));
    EXPECT_TRUE(fs::exists(program / "renderJob0.sh"));
    // The renderer got the names as plain text: it named its status files after them.
    EXPECT_TRUE(fs::exists(program / "$(touch pwned).txt"));
    EXPECT_TRUE(fs::exists(program / "a'b; rm -rf x.txt"));
    EXPECT_FALSE(fs::exists(program / "pwned"));
    EXPECT_FALSE(fs::exists(root.path() / "pwned"));
    EXPECT_EQ(readWhole(program / "x" / "keep.txt"), "keep");
}

TEST(StartScriptDetached, RunsTheScriptInItsFolderWithoutLeavingAChild) {
    test_support::TempFolder folder;
    writeWhole(folder.path() / "job.sh", "pwd > where.txt.part\nmv where.txt.part where.txt\n");
    ASSERT_TRUE(startScriptDetached(folder.path() / "job.sh", folder.path()));
    // The script runs on its own: this process has no child to wait for.
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    // Waits for the script's result; this is no measure of speed.
    const fs::path result = folder.path() / "where.txt";
    for (int i = 0; i < 600 && !fs::exists(result); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(result));
    EXPECT_EQ(fs::path(readWhole(result).substr(0, readWhole(result).size() - 1)),
              fs::canonical(folder.path()));
}

TEST(StartScriptDetached, MissingFolderIsReported) {
    test_support::TempFolder folder;
    EXPECT_FALSE(startScriptDetached(folder.path() / "job.sh", folder.path() / "missing"));
}

} // namespace
} // namespace ravelin
