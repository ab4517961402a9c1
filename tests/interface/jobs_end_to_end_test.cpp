// A whole job: a stack of two layers written through the model into a script, run by /bin/sh with
// the real renderer and post processor on a small world, and the job files it leaves behind.

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "jobs/command_words.h"
#include "jobs/progress_watcher.h"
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
    const RenderJobOutcome outcome = runRenderJob(model, {program, "07:00:00", false, {}, {}}, hooks);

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

// An installed set: the programs copied into <prefix>/bin and the textures into
// <prefix>/share/ravelin-g, and a working folder of the user's own that holds nothing.
TEST(RenderJobEndToEnd, InstalledProgramsRunByFullPathFromTheUsersFolder) {
    test_support::TempFolder root;
    const fs::path built = RAVELIN_PROGRAM_DIR;
    const fs::path bin = root.path() / "prefix" / "bin";
    const fs::path data = root.path() / "prefix" / "share" / "ravelin-g";
    fs::create_directories(bin);
    fs::create_directories(data);
    for (const char* name : {"ravelin_g_renderer", "ravelin_g_post_processor", "texture.png", "WLF.png"})
        if (!fs::exists(built / name)) GTEST_SKIP() << "programs not built in " << RAVELIN_PROGRAM_DIR;
    for (const char* name : {"ravelin_g_renderer", "ravelin_g_post_processor"})
        fs::copy_file(built / name, bin / name);
    for (const char* name : {"texture.png", "WLF.png"})
        fs::copy_file(built / name, data / name);
    const fs::path user = root.path() / "user with blanks";
    fs::create_directories(user);
    const fs::path saves = root.path() / "saves";
    writeSmallWorld(saves / "MyWorld");

    MainWindowModel model;
    jobs_test::fillModel(model, {"MyWorld"},
                         {"folder \"MyWorld\" name \"A\" normal north automirror ",
                          "folder \"MyWorld\" name \"B\" normal north onlylayers 1 59 automirror "});
    MainWindowModel::SettingsLinks links;
    links.getSavePath = [&] { return saves.string() + "/"; };
    links.defaultSaveLocation = [] { return false; };
    model.setSettingsLinks(links);
    RenderJobHooks hooks;
    hooks.openProgressWindow = [](int, int) { return true; };
    hooks.startScript = [](const fs::path& script, const fs::path& folder) {
        const std::string command = "cd " + shellWord(folder.string()) + " && /bin/sh " +
                                    shellWord(script.filename().string()) + " > job-output.txt 2>&1";
        return std::system(command.c_str()) == 0;
    };
    const RenderJobOutcome outcome = runRenderJob(model, {user, "07:00:00", false, bin, {}}, hooks);
    ASSERT_EQ(outcome.end, RenderJobOutcome::End::Started);
    ASSERT_EQ(outcome.maps.size(), 1u);
    EXPECT_EQ(pngSize(user / outcome.maps[0]), (std::array<unsigned, 2>{48, 48}))
        << readWhole(user / "job-output.txt") << readWhole(user / outcome.keptLog);
    EXPECT_FALSE(fs::exists(user / outcome.keptLog));
    EXPECT_FALSE(fs::exists(bin / "A.txt"));
}

// A program folder and a saves folder with one small world, and a job run to its end the way the
// interface starts it, then followed by the progress window's watcher.
class JobOutcomeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program = root.path() / "program";
        if (!assembleProgramFolder(program)) GTEST_SKIP() << "programs not built in " << RAVELIN_PROGRAM_DIR;
        saves = root.path() / "saves";
        writeSmallWorld(saves / "MyWorld");
    }

    // Writes and runs the job of the stack; the watcher then sees it end.
    ProgressWatcher run(const std::vector<std::string>& stack, const JobOptions& options) {
        MainWindowModel model;
        jobs_test::fillModel(model, {"MyWorld"}, stack);
        model.jobOptions() = options;
        MainWindowModel::SettingsLinks links;
        // Typed without its closing separator, as users type folders.
        links.getSavePath = [this] { return saves.string(); };
        links.defaultSaveLocation = [] { return false; };
        model.setSettingsLinks(links);
        ProgressWatcher watcher(program);
        RenderJobHooks hooks;
        hooks.openProgressWindow = [&](int job, int tasks) {
            watcher.watch(job, tasks);
            return true;
        };
        hooks.startScript = [](const fs::path& script, const fs::path& folder) {
            const std::string command = "cd " + shellWord(folder.string()) + " && /bin/sh " +
                                        shellWord(script.filename().string()) + " > job-output.txt 2>&1";
            return std::system(command.c_str()) == 0;
        };
        const RenderJobOutcome outcome = runRenderJob(model, {program, "07:00:00", false, {}, {}}, hooks);
        EXPECT_EQ(outcome.end, RenderJobOutcome::End::Started);
        watcher.setMaps(outcome.maps);
        watcher.setKeptLog(outcome.keptLog);
        watcher.tick("07:01:00");
        EXPECT_FALSE(watcher.timerEnabled());
        return watcher;
    }

    // The failure lines the watcher shows, one text.
    static std::string failureLines(const ProgressWatcher& watcher) {
        std::string lines;
        for (const std::string& line : watcher.progresslist())
            if (ProgressWatcher::isFailureLine(line)) lines += line + "\n";
        return lines;
    }

    test_support::TempFolder root;
    fs::path program;
    fs::path saves;
};

constexpr const char* kGoodLayer = "folder \"MyWorld\" name \"Good\" normal north automirror ";

struct FailureCase {
    std::string name;
    std::vector<std::string> stack;
    JobOptions options;
    // Each is found in the failure lines.
    std::vector<std::string> reasons;
    int failed = 0;
    // A map of this name made by an earlier job, in the program folder; empty for none.
    std::string olderMap;
};

JobOptions withOutput(std::string output, int disablePostProcessor = 0, int mapFormat = 0) {
    JobOptions options;
    options.outputFile = std::move(output);
    options.disablePostProcessor = disablePostProcessor;
    options.mapFormat = mapFormat;
    return options;
}

TEST_F(JobOutcomeTest, WorldTooWideForOneImageSaysWhatToDoInTheInterfacesWords) {
    fs::remove_all(saves / "MyWorld");
    test_support::WorldBuilder world(saves / "MyWorld", test_support::WorldFiles::RegionFiles);
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z)
            world.chunk(x, z).fillGround(60, 2);
    // 5000 chunks away: wider than image viewers open.
    world.chunk(5000, 0).fillGround(60, 2);
    world.write();
    const ProgressWatcher watcher =
        run({"folder \"MyWorld\" name \"Wide\" normal north automirror "}, withOutput("", 1));
    EXPECT_EQ(watcher.failedTasks(), 1);
    ASSERT_FALSE(watcher.progresslist().empty());
    const std::string& reason = watcher.progresslist().front();
    EXPECT_TRUE(reason.starts_with("Reason: An image of ")) << reason;
    EXPECT_NE(reason.find("What to do: choose Web map for a world this large, or limit the layer to a chunk "
                          "range (Location: chunk range x "),
              std::string::npos)
        << reason;
    EXPECT_EQ(reason.find("tiles <folder>"), std::string::npos) << reason;
    EXPECT_EQ(reason.find("rectangle"), std::string::npos) << reason;
}

TEST_F(JobOutcomeTest, EachFailedTaskIsReportedAndTheWindowStaysOpen) {
    // A map the post processor cannot write: its name is taken by a folder.
    fs::create_directories(root.path() / "maps" / "Taken.png");
    const FailureCase cases[] = {
        {"alpha chunks on a region world",
         {kGoodLayer},
         withOutput("", 1, 1),
         {"Failed: task 1, Rendering \"Good_normal_north.png\": no image was made; Good.txt: Error: No valid "
          "chunks "
          "found!"},
         1,
         {}},
        // The renderer keeps an older map until the new one is whole: its error tells.
        {"alpha chunks on a region world, with an older map of that name",
         {kGoodLayer},
         withOutput("", 1, 1),
         {"Failed: task 1, Rendering \"Good_normal_north.png\": the renderer reported an error; "
          "Good.txt: Error: No valid chunks found!"},
         1,
         "Good_normal_north.png"},
        {"reversed chunk range",
         {"folder \"MyWorld\" name \"Range\" normal north automirror rectangle 5 -5 5 -5 "},
         withOutput("", 1),
         {"Range.txt: Error: No valid chunks found!"},
         1,
         {}},
        {"nether mode without a nether",
         {"folder \"MyWorld\" name \"Hot\" normal north nether automirror "},
         withOutput("", 1),
         {"Hot.txt: Error: Nether not found!"},
         1,
         {}},
        {"The End without an End",
         {"folder \"MyWorld\" name \"Far\" normal north end automirror "},
         withOutput("", 1),
         {"Far.txt: Error: The End not found!"},
         1,
         {}},
        {"post processor that cannot write its map",
         {kGoodLayer, "folder \"MyWorld\" name \"Other\" heightmapgray north automirror "},
         withOutput((root.path() / "maps" / "Taken").string()),
         {"Failed: task 3, Post Processing " + (root.path() / "maps" / "Taken.png").string() +
              ": the post processor failed with code ",
          "; the layer images made are left in " + fs::canonical(program).string() +
              ": renderJob0layer0.png renderJob0layer1.png"},
         1,
         {}},
        {"one layer of a stack",
         {kGoodLayer, "folder \"MyWorld\" name \"Bad\" normal north nether automirror "},
         {},
         {"Failed: task 2, Rendering renderJob0layer1.png (Bad_normal_north_nether.png): no image was made; "
          "Bad.txt: Error: Nether not found!",
          "Failed: task 3, Post Processing Bad_normal_north_nether_2-renders.png: skipped, as a layer it "
          "takes "
          "failed; the layer images made are left in " +
              fs::canonical(program).string() + ": renderJob0layer0.png"},
         1,
         "Bad_normal_north_nether_2-renders.png"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::directory_entry& entry : fs::directory_iterator(program))
            if (entry.path().filename().string().starts_with("renderJob")) fs::remove(entry.path());
        if (!c.olderMap.empty()) {
            writeWhole(program / c.olderMap, "older map");
            fs::last_write_time(program / c.olderMap,
                                fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
        const ProgressWatcher watcher = run(c.stack, c.options);
        const std::string failures = failureLines(watcher);
        for (const std::string& reason : c.reasons)
            EXPECT_NE(failures.find(reason), std::string::npos)
                << reason << "\n"
                << failures << readWhole(program / "job-output.txt");
        EXPECT_EQ(watcher.failedTasks(), c.failed) << failures;
        // The first failure's own message leads the window.
        ASSERT_FALSE(watcher.progresslist().empty());
        const std::string& leading = watcher.progresslist().front();
        EXPECT_TRUE(ProgressWatcher::isReasonLine(leading)) << leading;
        const std::string& first = c.reasons.front();
        const std::size_t error = first.find("Error: ");
        const std::string message =
            error == std::string::npos ? "the post processor failed with code " : first.substr(error + 7);
        EXPECT_NE(leading.find(message), std::string::npos) << leading;
        const std::string total = watcher.totaljob();
        EXPECT_EQ(watcher.lbltask(), "Task " + total + " of " + total + " finished with " +
                                         std::to_string(c.failed) + " failed task(s) at 07:01:00");
        EXPECT_EQ(watcher.lblpercentage(), "100%");
        EXPECT_TRUE(watcher.isShown()) << "left open, whatever \"Do not close when finished\" says";
        // The log is gone as before; its copy tells the story, and the last line says where it is.
        EXPECT_FALSE(fs::exists(program / "renderJob0.log"));
        ASSERT_FALSE(watcher.progresslist().empty());
        const std::string& last = watcher.progresslist().back();
        ASSERT_TRUE(ProgressWatcher::isKeptLogLine(last)) << last;
        const fs::path kept = last.substr(std::string_view("Log kept in ").size());
        EXPECT_EQ(kept.parent_path(), fs::absolute(program).lexically_normal());
        EXPECT_TRUE(kept.filename().string().starts_with("renderJob0failed-")) << kept;
        for (const std::string& reason : c.reasons)
            EXPECT_NE(readWhole(kept).find(reason), std::string::npos) << reason;
        // "Open map" offers no map: the job's final map was not made, and an older one of that
        // name is an earlier job's.
        EXPECT_TRUE(watcher.finalMap().empty()) << watcher.finalMap();
        if (!c.olderMap.empty()) {
            EXPECT_EQ(readWhole(program / c.olderMap), "older map");
        }
    }
    // The stack that failed was not merged; its good layer is where its failure line says.
    EXPECT_TRUE(fs::exists(program / "renderJob0layer0.png"));
    EXPECT_EQ(readWhole(program / "Bad_normal_north_nether_2-renders.png"), "older map");
}

// A job that could make no map is not started: no job file and no status file is written, so no
// world's statistics are overwritten by another's error.
TEST_F(JobOutcomeTest, JobThatCouldMakeNoMapIsRefusedBeforeAnyRender) {
    struct RefusalCase {
        std::string name;
        std::vector<std::string> stack;
        JobOptions options;
        std::string reason;
    };
    const std::string nowhere = (root.path() / "nowhere").string();
    const std::string missingOutput =
        " does not exist: create it, or choose another one in \"Output folder/file\".";
    const RefusalCase cases[] = {
        {"missing output folder",
         {kGoodLayer},
         withOutput(nowhere + "/"),
         "The output folder " + nowhere + missingOutput},
        {"missing output folder, no post processor",
         {kGoodLayer},
         withOutput(nowhere + "/", 1),
         "The output folder " + nowhere + missingOutput},
        // The shell never reads the field, so "~" is a folder name that does not exist.
        {"home as typed",
         {kGoodLayer},
         withOutput("~/"),
         "The output folder " + (program / "~").string() + missingOutput},
        {"empty custom path",
         {"custom \"\" name \"MyWorld\" normal north automirror "},
         {},
         "Layer 1 of the stack uses the world \"Custom\", but its custom path is empty"},
        {"mistyped custom path",
         {kGoodLayer,
          "custom \"" + (saves / "MyWorl").string() + "\" name \"MyWorld\" normal north automirror "},
         withOutput("", 1),
         "Layer 2 of the stack uses the world folder " + (saves / "MyWorl").string() +
             ", which does not exist."},
    };
    writeWhole(program / "MyWorld.txt", "statistics of MyWorld");
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowModel model;
        jobs_test::fillModel(model, {"MyWorld"}, c.stack);
        model.jobOptions() = c.options;
        RenderJobHooks hooks;
        hooks.openProgressWindow = [](int, int) { return true; };
        hooks.startScript = [](const fs::path&, const fs::path&) { return true; };
        const RenderJobOutcome outcome = runRenderJob(model, {program, "07:00:00", false, {}, {}}, hooks);
        EXPECT_EQ(outcome.end, RenderJobOutcome::End::Refused);
        ASSERT_EQ(outcome.warnings.size(), 1u);
        EXPECT_TRUE(outcome.warnings[0].starts_with("Warning: the job was not started.\r"))
            << outcome.warnings[0];
        EXPECT_NE(outcome.warnings[0].find(c.reason), std::string::npos) << outcome.warnings[0];
        for (const fs::directory_entry& entry : fs::directory_iterator(program))
            EXPECT_FALSE(entry.path().filename().string().starts_with("renderJob")) << entry.path();
        EXPECT_FALSE(fs::exists(program / "Good.txt"));
        EXPECT_EQ(readWhole(program / "MyWorld.txt"), "statistics of MyWorld");
    }
}

// With logging every job is number 0 again once the one before has ended: no later job removes
// the log a failed job kept.
TEST_F(JobOutcomeTest, FailedJobsKeepTheirLogsThroughLaterJobs) {
    const std::vector<std::string> hot = {"folder \"MyWorld\" name \"Hot\" normal north nether automirror "};
    std::vector<fs::path> kept;
    for (int i = 0; i < 2; ++i) {
        const ProgressWatcher watcher = run(hot, withOutput("", 1));
        ASSERT_TRUE(ProgressWatcher::isKeptLogLine(watcher.progresslist().back()));
        kept.push_back(watcher.progresslist().back().substr(std::string_view("Log kept in ").size()));
    }
    const ProgressWatcher good = run({kGoodLayer}, {});
    EXPECT_EQ(good.failedTasks(), 0);
    EXPECT_EQ(good.renderjob(), "0");
    // Two jobs, two logs, both still there and each with its own failure.
    EXPECT_NE(kept[0], kept[1]);
    for (const fs::path& log : kept)
        EXPECT_NE(readWhole(log).find("Hot.txt: Error: Nether not found!"), std::string::npos) << log;
}

TEST_F(JobOutcomeTest, JobThatWentWellNamesItsMapsInItsLastLine) {
    fs::create_directory(root.path() / "maps");
    // An existing folder typed without its separator takes the maps.
    JobOptions options = withOutput((root.path() / "maps").string());
    options.suppressStacking = true;
    const ProgressWatcher watcher =
        run({kGoodLayer, "folder \"MyWorld\" name \"Other\" heightmapgray north automirror "}, options);
    EXPECT_EQ(watcher.failedTasks(), 0);
    EXPECT_EQ(watcher.lbltask(), "Task 4 of 4 completed at 07:01:00");
    const fs::path first = root.path() / "maps" / "Good_normal_north.png";
    const fs::path second = root.path() / "maps" / "Other_heightmapgray_north.png";
    EXPECT_EQ(pngSize(first), (std::array<unsigned, 2>{48, 48}));
    EXPECT_EQ(pngSize(second), (std::array<unsigned, 2>{48, 48}));
    ASSERT_FALSE(watcher.progresslist().empty());
    EXPECT_EQ(watcher.progresslist().back(), "Maps: " + first.string() + ", " + second.string());
    EXPECT_EQ(watcher.finalMap(), second);
    EXPECT_FALSE(watcher.isShown());
    for (const fs::directory_entry& entry : fs::directory_iterator(program))
        EXPECT_FALSE(entry.path().filename().string().starts_with("renderJob0failed")) << entry.path();
}

// A layer of The End draws the world's DIM1 folder: one chunk of it, not the nine of the world above.
TEST_F(JobOutcomeTest, ALayerOfTheEndDrawsItsFolder) {
    {
        test_support::WorldBuilder world(saves / "MyWorld", test_support::WorldFiles::RegionFiles);
        for (int x = -1; x <= 1; ++x)
            for (int z = -1; z <= 1; ++z)
                world.chunk(x, z).fillGround(60 + x + z, 2);
        world.chunk(2, 3, test_support::Dimension::End).fillColumn(5, 6, 40, 50, 49);
        world.write();
    }
    const ProgressWatcher watcher = run({"folder \"MyWorld\" name \"Far\" normal north end automirror "}, {});
    EXPECT_EQ(failureLines(watcher), "") << readWhole(program / "job-output.txt");
    EXPECT_EQ(pngSize(program / "Far_normal_north_end.png"), (std::array<unsigned, 2>{16, 16}));
    EXPECT_NE(readWhole(program / "Far.txt").find("\nObsidian:                     \t11\n"),
              std::string::npos)
        << readWhole(program / "Far.txt");
}

// Nether mode draws the bedrock roof; the Nether floor the ground under it.
TEST_F(JobOutcomeTest, ALayerOfTheNetherFloorDrawsTheGroundUnderTheRoof) {
    {
        test_support::WorldBuilder world(saves / "MyWorld", test_support::WorldFiles::RegionFiles);
        world.chunk(0, 0).fillGround(60, 2);
        test_support::ChunkBuilder& nether = world.chunk(0, 0, test_support::Dimension::Nether);
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z) {
                nether.fillColumn(x, z, 0, 30, 87);
                nether.fillColumn(x, z, 120, 127, 7);
            }
        world.write();
    }
    const ProgressWatcher watcher =
        run({"folder \"MyWorld\" name \"Roof\" normal north nether automirror ",
             "folder \"MyWorld\" name \"Floor\" normal north netherfloor automirror "},
            withOutput("", 1));
    EXPECT_EQ(failureLines(watcher), "") << readWhole(program / "job-output.txt");
    const std::string roof = readWhole(program / "Roof_normal_north_nether.png");
    const std::string floor = readWhole(program / "Floor_normal_north_nether-floor.png");
    EXPECT_EQ(pngSize(program / "Floor_normal_north_nether-floor.png"), (std::array<unsigned, 2>{16, 16}));
    ASSERT_FALSE(roof.empty());
    EXPECT_NE(roof, floor);
}

// A web map job: the real renderer writes each layer into one atlas folder, whose name the shell
// never reads; nothing is merged, and the job's map is the page.
TEST_F(JobOutcomeTest, WebMapJobWritesEachLayerIntoOneAtlasAndItsPageIsTheMap) {
    const fs::path atlas = root.path() / "web map's $(touch pwned)";
    JobOptions options;
    options.webMap = true;
    options.webMapFolder = atlas.string();
    const ProgressWatcher watcher =
        run({kGoodLayer, "folder \"MyWorld\" name \"Night\" normal north night automirror "}, options);
    EXPECT_EQ(failureLines(watcher), "") << readWhole(program / "job-output.txt");
    EXPECT_EQ(watcher.lbltask(), "Task 2 of 2 completed at 07:01:00");
    EXPECT_EQ(watcher.finalMap(), atlas / "index.html");
    EXPECT_EQ(watcher.progresslist().back(), "Map: " + (atlas / "index.html").string());
    // The layers are named by their words as a command line without the interface's automirror
    // names them, and the log says what each task wrote.
    std::vector<std::string> layers;
    for (const fs::directory_entry& entry : fs::directory_iterator(atlas))
        if (entry.is_directory() && fs::exists(entry.path() / "layer.js")) {
            layers.push_back(entry.path().filename().string());
            EXPECT_EQ(readWhole(entry.path() / "layer.js").find("other words"), std::string::npos);
        }
    std::sort(layers.begin(), layers.end());
    EXPECT_EQ(layers, (std::vector<std::string>{"normal-north-day", "normal-north-night"}));
    EXPECT_NE(readWhole(program / "renderJob0.sh")
                  .find(shellWord("Rendering web map layer \"MyWorld: Normal, north, night\" into \"" +
                                  (atlas / "index.html").string() + "\" ") +
                        " >> renderJob0.log\n"),
              std::string::npos);
    // No layer image, no merged map, no image of a layer's own name.
    for (const fs::directory_entry& entry : fs::directory_iterator(program)) {
        const std::string name = entry.path().filename().string();
        if (name != "texture.png" && name != "WLF.png") {
            EXPECT_NE(entry.path().extension(), ".png") << name;
        }
    }
    EXPECT_FALSE(fs::exists(program / "pwned"));
    EXPECT_FALSE(fs::exists(root.path() / "pwned"));
}

TEST(StartScriptDetached, RunsTheScriptInItsFolderWithoutLeavingAChild) {
    // A process that takes in orphans (the first of a namespace, or a subreaper) is given the
    // script once its starter has gone, so the check below has nothing to say there.
    int subreaper = 0;
    if (::getpid() == 1 || (::prctl(PR_GET_CHILD_SUBREAPER, &subreaper) == 0 && subreaper != 0))
        GTEST_SKIP() << "this process takes in orphaned processes";
    test_support::TempFolder folder;
    // The script hands its result through a pipe of the folder, which the test reads to its end:
    // that waits for the script without a measure of time.
    const fs::path result = folder.path() / "where";
    ASSERT_EQ(::mkfifo(result.c_str(), 0600), 0);
    writeWhole(folder.path() / "job.sh", "pwd > where\n");
    ASSERT_TRUE(startScriptDetached(folder.path() / "job.sh", folder.path()));
    // The script runs on its own: this process has no child to wait for.
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    const std::string where = readWhole(result);
    ASSERT_FALSE(where.empty());
    EXPECT_EQ(fs::path(where.substr(0, where.size() - 1)), fs::canonical(folder.path()));
}

TEST(StartScriptDetached, MissingFolderIsReported) {
    test_support::TempFolder folder;
    EXPECT_FALSE(startScriptDetached(folder.path() / "job.sh", folder.path() / "missing"));
}

} // namespace
} // namespace ravelin
