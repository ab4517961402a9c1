// Job scripts written from a stack and the job options: golden files of whole scripts, and the
// counts and side effects of the walk through the stack.

#include "jobs/render_job_writer.h"

#include "jobs/command_words.h"
#include "jobs/job_files.h"
#include "jobs/job_script.h"
#include "jobs/progress_watcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "jobs_golden.h"
#include "jobs_test_support.h"
#include "world_builder.h"

namespace ravelin {
namespace {

// Stack entries reused by many cases, in the text form the stack itself holds. The trailing blank
// belongs to it: tests that read an entry back compare the whole text exactly.
constexpr const char* kOverworld = "folder \"World1\" name \"Overworld\" normal north automirror ";
// After `onlylayers` comes a count and then that many heights, so `2 10 11` means the two heights
// 10 and 11. Change the count together with the list.
constexpr const char* kCaves =
    "folder \"World1\" name \"Caves\" normal north onlylayers 2 10 11 cave automirror ";
constexpr const char* kNight = "folder \"World1\" name \"Night\" heightmapcolor east night automirror ";

// One golden case. The table below fills it by position, so a field added or moved here shifts the
// values of each row.
struct ScriptCase {
    std::string name;
    std::vector<std::string> stack;
    JobOptions options;
    // The job number, which becomes part of the file names in the script: job 0 writes its layers
    // to renderJob0layer0.png and its progress to renderJob0progress.log.
    int job = 0;
    // Empty: the default saves folder is used, and the renderer finds it by itself.
    std::string savesFolder;
    // File name to whole text, written into the working folder before the walk starts, because the
    // walk looks there for offset files.
    std::map<std::string, std::string> files;
    int renders = 0;
    int tasks = 0;
};

// Lets a row of the constant table state just what differs from the default options. The parameter
// is a plain function pointer, so the lambda passed in cannot capture anything.
JobOptions options(void (*change)(JobOptions&)) {
    JobOptions result;
    change(result);
    return result;
}

// Runs the walk of one case on a fresh model and working folder.
class JobWalk {
  public:
    // Prepares folder, model and links in that order and then lists the renders. The context is
    // kept as a member because renderJobScript has to get the same one the walk was made with.
    RenderJobWalk walk(const ScriptCase& c) {
        for (const auto& [name, text] : c.files)
            jobs_test::writeWhole(folder.path() / name, text);
        jobs_test::fillModel(model, {"World1"}, c.stack);
        model.jobOptions() = c.options;
        MainWindowModel::SettingsLinks links;
        // The links capture the case by value: walkStack passes a local ScriptCase that is gone
        // when it returns, while the model is still used by the test afterwards.
        links.getSavePath = [c] { return c.savesFolder; };
        links.defaultSaveLocation = [c] { return c.savesFolder.empty(); };
        // Captures `this`, so a JobWalk must stay where it is once walk has run; a copy would go
        // on counting into the first object.
        links.trysavecustommap = [this] { ++customPathsSaved; };
        model.setSettingsLinks(links);
        // The start time and the stamp in the failed log's name are fixed texts, so that the
        // script does not change from run to run. The empty programs folder makes the calls start
        // with `./`.
        context = {c.job, "12:34:56", folder.path(), false, {}, jobFailedLogName(c.job, "20240102-123456")};
        return listRenders(model, context);
    }

    // Shortcut for tests that need neither prepared files nor another job number than 0. A test
    // that does need a file can still write it into `folder` before calling this.
    RenderJobWalk walkStack(std::vector<std::string> stack, JobOptions jobOptions = {},
                            std::string savesFolder = {}) {
        ScriptCase c;
        c.stack = std::move(stack);
        c.options = jobOptions;
        c.savesFolder = std::move(savesFolder);
        return walk(c);
    }

    test_support::TempFolder folder;
    MainWindowModel model;
    RenderJobContext context;
    int customPathsSaved = 0;
};

// The last two values of a row are renders and tasks. Tasks are the renders plus one for each
// post-processing: three stacked layers give 3 + 1 = 4, while three entries with stacking
// suppressed give 3 + 3 = 6. With logging disabled the expected task count is 0.
const ScriptCase kScriptCases[] = {
    {"job_three_layer_stack",
     {kOverworld, kCaves, kNight},
     options([](JobOptions& o) {
         o.verbosity = 2;
         o.rotation = 1;
         o.background = 1;
     }),
     0,
     "",
     {},
     3,
     4},
    {"job_post_processor_disabled",
     {kOverworld, kCaves, kNight},
     options([](JobOptions& o) {
         // Without post-processing there is no merge to count, so the same three layers that make
         // 4 tasks above make 3 here.
         o.disablePostProcessor = 1;
         o.mapFormat = 2;
     }),
     0,
     "",
     {},
     3,
     3},
    {"job_each_layer_only_64_65",
     {"folder \"World1\" name \"Slices\" isometric east onlylayers 2 64 65 checkeachlayer automirror "},
     options([](JobOptions& o) { o.outputFile = "/maps/slice"; }),
     0,
     "",
     {},
     2,
     4},
    {"job_offset_file_layer",
     {"folder \"World1\" name \"Located\" normal north automirror makeoffsetfile ", kOverworld, kCaves},
     JobOptions{},
     0,
     "",
     {},
     3,
     4},
    {"job_offset_layer_after_pending_stack",
     {kOverworld, "folder \"World1\" name \"Located\" normal north automirror makeoffsetfile "},
     JobOptions{},
     0,
     "",
     {},
     2,
     3},
    {"job_logging_disabled",
     {kOverworld, kCaves},
     options([](JobOptions& o) { o.disableLogging = true; }),
     0,
     "",
     {},
     2,
     0},
    {"job_marked_offset_file",
     {"folder \"World1\" name \"Region\" oblique south automirror rectangle fileminx filemaxx fileminz "
      "filemaxz "},
     JobOptions{},
     0,
     "",
     {{"RegionOffset.txt", "Offset: 1 2\r\nMinX: -4\r\nMaxX: 12\r\nMinZ: 0\r\nMaxZ: 7\r\n"}},
     1,
     2},
    {"job_each_layer_after_pending_stack",
     {kOverworld, "folder \"World1\" name \"Cut\" normal north onlylayers 1 5 checkeachlayer automirror "},
     JobOptions{},
     2,
     "",
     {},
     2,
     4},
    {"job_custom_saves_hostile_names",
     {"custom \"/tmp/odd path/World's $(x)\" name \"$(touch pwned)\" normal north automirror ",
      "folder \"World1\" name \"a'b; rm -rf x\" normal north automirror "},
     options([](JobOptions& o) {
         // Each of the two entries becomes a map of its own, which gives 2 renders and 2
         // post-processings, 4 tasks in all.
         o.suppressStacking = true;
         o.verbosity = 1;
         o.mapFormat = 1;
         // Backquotes, like the `$(...)`, the apostrophes and the semicolon in the entries, mean
         // something to the shell, so this case pins down how such text is written into the
         // script.
         o.outputFile = "/maps/`id`/";
     }),
     3,
     "/home/user/My Saves/",
     {},
     2,
     4},
    // Each layer a layer of one web map: the same options as the three-layer stack, no merging.
    {"job_web_map",
     {kOverworld, kCaves, kNight},
     options([](JobOptions& o) {
         o.verbosity = 2;
         o.rotation = 1;
         o.background = 1;
         // The option that changes the count: the renders write into the page directly, so there
         // are 3 tasks where the first case has 4.
         o.webMap = true;
         o.webMapFolder = "web/atlas";
     }),
     0,
     "",
     {},
     3,
     3},
    {"job_web_map_hostile_folder",
     {kOverworld, "folder \"World1\" name \"Cut\" normal north onlylayers 1 5 checkeachlayer automirror "},
     options([](JobOptions& o) {
         // Suppressed stacking adds no tasks to a web map job: two renders stay two tasks, where
         // the same stack without the web map makes 4.
         o.suppressStacking = true;
         o.webMap = true;
         o.webMapFolder = "/tmp/it's $(touch pwned); `id` & map\\";
     }),
     1,
     "",
     {},
     2,
     2},
    // The world above, its Nether and its End, each a layer of its own named after its folder.
    {"job_three_dimensions",
     {kOverworld, "folder \"World1\" name \"Hot\" normal north nether automirror ",
      "folder \"World1\" name \"Far\" isometric north cave end automirror "},
     options([](JobOptions& o) { o.suppressStacking = true; }),
     0,
     "",
     {},
     3,
     6},
};

class GoldenScript : public ::testing::TestWithParam<ScriptCase> {};

// The counts and the golden file are checked with EXPECT, so a wrong count still lets the script
// comparison run and both differences show up in one go.
TEST_P(GoldenScript, MatchesItsGoldenFileAndCounts) {
    const ScriptCase& c = GetParam();
    JobWalk job;
    const RenderJobWalk result = job.walk(c);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.totaljobrenders, c.renders);
    EXPECT_EQ(result.totaljob, c.tasks);
    // The saving of custom paths is called once for each stack entry, not for each render: the
    // case that cuts one entry into heights 64 and 65 has 2 renders but expects 1 call.
    EXPECT_EQ(job.customPathsSaved, static_cast<int>(c.stack.size()));
    jobs_test::expectGolden(c.name, "renderJob.sh",
                            renderJobScript(result, job.context, !c.options.disableLogging));
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Jobs, GoldenScript, ::testing::ValuesIn(kScriptCases),
                         [](const ::testing::TestParamInfo<ScriptCase>& param) { return param.param.name; });

// Lines of the script that call the renderer.
std::vector<std::string> renderLines(const RenderJobWalk& walk) {
    std::vector<std::string> lines;
    for (const JobScriptPart& part : walk.parts) {
        std::size_t start = 0;
        while (start < part.lines.size()) {
            const std::size_t end = part.lines.find('\n', start);
            const std::string line = part.lines.substr(start, end - start);
            // Matches only calls with the `./` prefix, thus jobs whose programs folder is empty.
            // The test with programs elsewhere has to search the script itself.
            if (line.starts_with("./ravelin_g_renderer")) lines.push_back(line);
            start = end + 1;
        }
    }
    return lines;
}

// An entry with `checkeachlayer` is rendered once per chosen height, each time with an `onlylayers
// 1 <height>` filter in place of its own. The walk must leave the entry in the stack as it found
// it.
TEST(RenderEachLayer, RendersTheChosenHeightsAndRestoresTheEntry) {
    struct Case {
        // Pasted into the entry right before `checkeachlayer`, so a filter that is not empty has
        // to end with a blank.
        std::string filter;
        int renders;
        std::string firstLayer;
    };
    // Heights run from 0 to 127, so no filter gives 128 renders and `notlayers 2 0 127` gives 128
    // - 2 = 126, starting at 1. Listed values need not be whole or in range: four decimals leave
    // two renders, the first at 64, and `x 1e2 -0.4` leaves one, at height 0.
    const Case cases[] = {
        // "Show all layers": every height but the listed ones.
        {"", 128, "'onlylayers' '1' '0'"},
        {"onlylayers 0  ", 0, ""},
        {"onlylayers 4 64.5 65.5 -0.6 127.5 ", 2, "'onlylayers' '1' '64'"},
        {"onlylayers 3 x 1e2 -0.4 ", 1, "'onlylayers' '1' '0'"},
        {"notlayers 2 0 127 ", 126, "'onlylayers' '1' '1'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const std::string entry =
            "folder \"World1\" name \"E\" normal north " + c.filter + "checkeachlayer automirror ";
        JobWalk job;
        const RenderJobWalk result = job.walkStack({entry});
        EXPECT_EQ(result.totaljobrenders, c.renders);
        // Each height is a map of its own with its own post-processing, never a layer of a common
        // stack: 128 renders make 256 tasks, and none make none.
        EXPECT_EQ(result.totaljob, 2 * c.renders);
        const std::vector<std::string> lines = renderLines(result);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.renders));
        // `onlylayers 0` chooses no height and so writes no render line; front() on an empty
        // vector would be undefined.
        if (!lines.empty()) {
            EXPECT_NE(lines.front().find(c.firstLayer), std::string::npos) << lines.front();
        }
        // The entry, the filter and the job option are as before.
        EXPECT_EQ(job.model.editor().stack().selectedText(), entry);
        EXPECT_FALSE(job.model.jobOptions().suppressStacking);
    }
}

// The option has three states, and both 1 and 2 have to switch post-processing off.
TEST(RenderJobWalk, GreyedPostProcessorCountsAsDisabled) {
    const std::vector<std::string> stack{kOverworld, kCaves};
    JobWalk ticked;
    JobWalk greyed;
    const RenderJobWalk a =
        ticked.walkStack(stack, options([](JobOptions& o) { o.disablePostProcessor = 1; }));
    const RenderJobWalk b =
        greyed.walkStack(stack, options([](JobOptions& o) { o.disablePostProcessor = 2; }));
    // The two jobs ran in different temporary folders, so equal scripts also show that the working
    // folder's path does not get into the text.
    EXPECT_EQ(renderJobScript(a, ticked.context, true), renderJobScript(b, greyed.context, true));
    // Two renders and no merge; with post-processing the same stack would count 3.
    EXPECT_EQ(b.totaljob, 2);
}

TEST(RenderJobWalk, SavesFolderReachesTheRendererWithItsTrailingSeparator) {
    // The folder as typed, then as the renderer must get it. A closing backslash counts as a
    // separator as well, so nothing is added to the first path.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Users\\me\\saves\\", "C:\\Users\\me\\saves\\"},
        {"/home/me/saves/", "/home/me/saves/"},
        // Typed without it: the renderer puts a world's folder name right after the saves folder.
        {"/home/me/saves", "/home/me/saves/"},
    };
    for (const auto& [saves, reaching] : cases) {
        JobWalk job;
        const RenderJobWalk result = job.walkStack({kOverworld}, {}, saves);
        // The size is asserted before `lines[0]` is read, since a failed EXPECT would go on and
        // index an empty vector.
        const std::vector<std::string> lines = renderLines(result);
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_NE(
            lines[0].find("'progress' 'renderJob0progress.log' 'environment' '" + reaching + "' 'outfile'"),
            std::string::npos)
            << lines[0];
    }
}

TEST(RenderJobWalk, BlockFilterOfLaterBlocksReachesTheRenderer) {
    JobWalk job;
    const RenderJobWalk result = job.walkStack(
        {"folder \"World1\" name \"Fortress\" normal north notblocks 3 29 112 122 automirror "});
    const std::vector<std::string> lines = renderLines(result);
    ASSERT_EQ(lines.size(), 1U);
    // The count and each block id arrive as quoted words of their own, in the order of the entry
    // and between the direction and `automirror`.
    EXPECT_NE(lines[0].find("'north' 'notblocks' '3' '29' '112' '122' 'automirror'"), std::string::npos)
        << lines[0];
}

TEST(RenderJobWalk, OutputFieldNamingAFolderOfTheWorkingFolderPutsTheMapsInside) {
    JobWalk job;
    // The folder has to exist before the walk, because that decides whether "maps" is taken as a
    // folder or as a file name.
    std::filesystem::create_directory(job.folder.path() / "maps");
    const RenderJobWalk result = job.walkStack({kOverworld, kNight}, options([](JobOptions& o) {
                                                   o.outputFile = "maps";
                                                   o.suppressStacking = true;
                                               }));
    // Inside the folder each map is named after its entry: name, kind of map, direction, then
    // filters such as `night`.
    EXPECT_EQ(result.maps, (std::vector<std::string>{"maps/Overworld_normal_north.png",
                                                     "maps/Night_heightmapcolor_east_night.png"}));
    // No such folder: one file for the whole job, named once per task.
    JobWalk other;
    // This job has a working folder of its own without "maps" in it, and stacking is on: the two
    // layers merge into a single map, whose name gains the ending .png.
    EXPECT_EQ(
        other.walkStack({kOverworld, kNight}, options([](JobOptions& o) { o.outputFile = "maps"; })).maps,
        std::vector<std::string>{"maps.png"});
}

// The middle entry writes its map directly, so it interrupts the stack without being part of it.
// Tasks 1 and 3 are the stack's layers 0 and 1, task 2 is the direct map and task 4 merges the two
// layers.
TEST(RenderJobWalk, EachRenderIsCheckedByItsImageStatusFileAndExitCode) {
    JobWalk job;
    const RenderJobWalk result =
        job.walkStack({kOverworld, "custom \"/w\" name \"\" normal north automirror makeoffsetfile ",
                       "folder \"World1\" name \"\" normal north automirror "});
    const std::string script = renderJobScript(result, job.context, true);
    // The closing line break in each text matters: for task 2 it proves that nothing, such as `||
    // stack=failed`, follows `$?`. The status file is named after the map, or `custom.txt` for an
    // unnamed custom world.
    const std::string checks[] = {
        // A layer of the stack marks the stack as failed; a map made directly does not.
        "rendered 'task 1, Rendering renderJob0layer0.png (Overworld_normal_north.png)' "
        "'renderJob0layer0.png' 'Overworld.txt' $? || stack=failed\n",
        "rendered 'task 2, Rendering \"_normal_north_offset-canvas.png\"' '_normal_north_offset-canvas.png' "
        "'custom.txt' $?\n",
        // Without a map name the renderer names its status file after the world.
        "rendered 'task 3, Rendering renderJob0layer1.png (_normal_north.png)' "
        "'renderJob0layer1.png' 'World1.txt' $? || stack=failed\n",
        "not_merged 'task 4, Post Processing _normal_north_2-renders.png' 'renderJob0layer0.png' "
        "'renderJob0layer1.png'\n",
    };
    for (const std::string& check : checks)
        EXPECT_NE(script.find(check), std::string::npos) << check << script;
    // In the order the maps are finished: the direct one of task 2 first, then the merged one of
    // task 4. The layer images are not listed.
    EXPECT_EQ(result.maps,
              (std::vector<std::string>{"_normal_north_offset-canvas.png", "_normal_north_2-renders.png"}));
}

// The check run by the shell after a render: a render fails by a missing image, a status that
// starts with "Error:", or an exit code other than 0, whatever else it left.
TEST(RenderCheck, ExitCodeMissingImageOrErrorStatusFailTheRender) {
    // A null status means that no status file is written, which the log has to report as
    // "missing"; an empty failure text means the render passes.
    struct Case {
        const char* what;
        int code;
        bool image;
        const char* status;
        // Empty: the render counts as made.
        std::string failure;
    };
    const std::string task = "Failed: task 1, Rendering \"map.png\": ";
    // A missing image is named as the reason even when the exit code is 1 and the status holds an
    // error. The line break inside a status turns into a blank, so each failure stays on one line
    // of the log. "Errors:" is no error, since the colon has to follow "Error" directly.
    const Case cases[] = {
        {"made", 0, true, "World: w\r\nDone.", ""},
        {"an exit code other than 0 with a page and no error line", 2, true,
         "Could not find Leaflet\nin /usr/share",
         task + "the renderer failed with code 2; s.txt: Could not find Leaflet in /usr/share"},
        {"an exit code other than 0 without a status file", 3, true, nullptr,
         task + "the renderer failed with code 3; s.txt: missing"},
        {"an error line over an older map", 0, true, "Error: Could not write map.png: No space.",
         task + "the renderer reported an error; s.txt: Error: Could not write map.png: No space."},
        {"no image", 1, false, "Error: World not found!",
         task + "no image was made; s.txt: Error: World not found!"},
        {"no image, code 0", 0, false, "Done.", task + "no image was made; s.txt: Done."},
        {"a word that only begins like an error", 0, true, "Errors: none", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempFolder folder;
        if (c.image) jobs_test::writeWhole(folder.path() / "map.png", "png");
        if (c.status != nullptr) jobs_test::writeWhole(folder.path() / "s.txt", c.status);
        // The renderer's line stands in as a command that ends with the case's code.
        const std::string script =
            scriptIntroduction(0, true, "07:00:00") + "(exit " + std::to_string(c.code) + ")\n" +
            scriptRenderCheck("task 1, Rendering \"map.png\"", "map.png", "s.txt", false) +
            "echo \"$failed\" > failed.txt\n";
        // `(exit N)` runs in a subshell, so it sets `$?` without ending the job script. It must
        // stand right before the check, which reads that code. The last line saves the counter
        // `failed` for the test to read.
        jobs_test::writeWhole(folder.path() / "job.sh", script);
        const std::string command =
            "cd " + shellWord(folder.path().string()) + " && /bin/sh job.sh > /dev/null";
        // A failed render does not stop the job or change its result: the script runs on to its
        // last command, whose success is what the shell returns.
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string log = jobs_test::readWhole(folder.path() / "renderJob0.log");
        // A render that passes adds nothing to the log, so only the starting line is left.
        EXPECT_EQ(log, "Starting at 07:00:00 \n" + (c.failure.empty() ? std::string() : c.failure + "\n"));
        EXPECT_EQ(jobs_test::readWhole(folder.path() / "failed.txt"), c.failure.empty() ? "0\n" : "1\n");
    }
}

// The walk itself turns the chosen mirroring into the `mirror` option and moves the selection, so
// both are read from the model after listRenders.
TEST(RenderJobWalk, ShownMirroringListSetsTheObsoleteBoxAndSelectionEndsOnTheLastEntry) {
    JobWalk job;
    jobs_test::fillModel(job.model, {"World1"}, {kOverworld, kCaves});
    job.model.jobOptions().mirroring = 1;
    // Built by hand because JobWalk::walk sets the fourth value to false, and this test needs it
    // true.
    const RenderJobContext context{0, "00:00:00", job.folder.path(), true, {}, {}};
    const RenderJobWalk result = listRenders(job.model, context);
    EXPECT_TRUE(job.model.jobOptions().mirror);
    EXPECT_EQ(job.model.editor().stack().selectedIndex(), 1);
    EXPECT_NE(renderJobScript(result, context, true).find("'mirror' 'horizontally'"), std::string::npos);
    // Entries are read back through the editor: the legacy form comes back written out.
    JobWalk legacy;
    // The short form `world 1` becomes the folder "World1" with an empty name, and `automirror` is
    // added although the entry did not have it.
    legacy.walkStack({"world 1 normal north "});
    EXPECT_EQ(legacy.model.editor().stack().selectedText(),
              "folder \"World1\" name \"\" normal north automirror ");
}

TEST(RenderJobWalk, MarkedRangeIsFilledInTheLineButTheEntryKeepsThePlaceholder) {
    const std::string entry = "folder \"World1\" name \"R\" normal north automirror spacedrectangle fileminx "
                              "filemaxx fileminz filemaxz ";
    JobWalk job;
    // The file is found by the map's name, "R" plus "Offset.txt". Unlike the golden case it has
    // plain line breaks and no `Offset:` line, and the four values must still be read.
    jobs_test::writeWhole(job.folder.path() / "ROffset.txt", "MinX: 1\nMaxX: 2\nMinZ: 3\nMaxZ: 4\n");
    const RenderJobWalk result = job.walkStack({entry});
    const std::vector<std::string> lines = renderLines(result);
    ASSERT_EQ(lines.size(), 1U);
    // The four placeholders are replaced in their own order, min x, max x, min z, max z, giving 1
    // 2 3 4.
    EXPECT_NE(lines[0].find("'spacedrectangle' '1' '2' '3' '4' 'progress'"), std::string::npos) << lines[0];
    EXPECT_EQ(job.model.editor().stack().selectedText(), entry);
}

} // namespace
} // namespace ravelin

namespace ravelin {
namespace {

TEST(RenderJobWalk, ProgramsElsewhereAreCalledByTheirFullPathsAsSingleQuotedWords) {
    // An empty folder gives the unquoted `./` form, any other a quoted full path. An apostrophe
    // within it closes the quotes, is escaped on its own and opens them again: `it's` becomes
    // `it'\''s`.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {"", "./ravelin_g_renderer"},
        {"/usr/local/bin", "'/usr/local/bin/ravelin_g_renderer'"},
        {"/opt/it's here/bin", "'/opt/it'\\''s here/bin/ravelin_g_renderer'"},
    };
    for (const auto& [programs, command] : cases)
        EXPECT_EQ(programCommand("ravelin_g_renderer", programs), command) << programs;

    JobWalk job;
    jobs_test::fillModel(job.model, {"World1"}, {kOverworld, kCaves});
    const RenderJobContext context{0, "00:00:00", job.folder.path(), false, "/opt/ravelin g/bin", {}};
    const std::string script = renderJobScript(listRenders(job.model, context), context, true);
    std::size_t renders = 0;
    // The leading line break counts only calls that begin a line, and `at + 1` steps past the
    // current match so that the search moves on.
    for (std::size_t at = script.find("\n'/opt/ravelin g/bin/ravelin_g_renderer' 'folder' 'World1'");
         at != std::string::npos; at = script.find("\n'/opt/ravelin g/bin/ravelin_g_renderer' ", at + 1))
        ++renders;
    EXPECT_EQ(renders, 2u) << script;
    EXPECT_NE(script.find("message=$('/opt/ravelin g/bin/ravelin_g_post_processor' 'merge' '2'"),
              std::string::npos)
        << script;
    // Neither program may still be called from the working folder once a programs folder is given.
    EXPECT_EQ(script.find("./ravelin_g"), std::string::npos) << script;
}

} // namespace
} // namespace ravelin

namespace ravelin {
namespace {

// The lines of a web map job: each render line ends with `tiles` and the folder, which the shell
// hands on as one word whatever it holds; no layer image is made and nothing is merged.
TEST(WebMapJob, RenderLinesEndWithTheFolderAndNothingIsMerged) {
    struct Case {
        const char* name;
        bool webMap;
        std::string folder;
    };
    // The first row has a folder but the option off, so it shows that the folder alone changes
    // nothing.
    const Case cases[] = {
        {"off", false, "web"},
        {"relative folder", true, "web/atlas"},
        {"blanks and a trailing backslash", true, "C:\\My maps\\"},
        {"shell syntax", true, "/tmp/it's $(touch pwned); `touch pwned2` & x > y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobWalk plain;
        const RenderJobWalk result = plain.walkStack({kOverworld, kCaves});
        JobWalk web;
        JobOptions jobOptions;
        jobOptions.webMap = c.webMap;
        jobOptions.webMapFolder = c.folder;
        const RenderJobWalk walked = web.walkStack({kOverworld, kCaves}, jobOptions);
        const std::string script = renderJobScript(walked, web.context, true);
        const std::vector<std::string> lines = renderLines(walked);
        ASSERT_EQ(lines.size(), 2U);
        for (const std::string& line : lines) {
            // Comparing with `c.webMap` tests both directions: a web map line must end with the
            // folder and name no layer image, a normal one must do the opposite.
            EXPECT_EQ(line.ends_with(" 'tiles' " + shellWord(c.folder)), c.webMap) << line;
            EXPECT_EQ(line.find("renderJob0layer") == std::string::npos, c.webMap) << line;
        }
        EXPECT_EQ(script.find("ravelin_g_post_processor") == std::string::npos, c.webMap) << script;
        EXPECT_EQ(walked.totaljob, c.webMap ? 2 : 3);
        if (!c.webMap) {
            // Off, the job is the one written without the option, byte for byte.
            EXPECT_EQ(script, renderJobScript(result, plain.context, true));
            continue;
        }
        const std::string page = webMapPage(c.folder);
        // The page is listed once per render, so two layers name it twice.
        EXPECT_EQ(walked.maps, (std::vector<std::string>{page, page}));
        // Each render is logged as the layer it writes into the page, and checked by the page,
        // which every run rewrites.
        const std::string logged = shellWord("Rendering web map layer \"");
        // shellWord puts quotes around its result, but here the text sits inside a longer quoted
        // word. Cutting the first and last character drops those outer quotes and keeps the
        // escapes within.
        EXPECT_NE(script.find("rendered 'task 2, " + logged.substr(1, logged.size() - 2)), std::string::npos)
            << script;
        const std::string into = shellWord("\" into \"" + page + "\"");
        EXPECT_NE(script.find(into.substr(1, into.size() - 2) + "' " + shellWord(page) + " 'Caves.txt'"),
                  std::string::npos)
            << script;
        // No `|| stack=failed` after the code: with nothing to merge, a web map layer belongs to
        // no stack that could fail.
        EXPECT_NE(script.find("' " + shellWord(page) + " 'Caves.txt' $?\n"), std::string::npos) << script;

        // The shell hands the words on unchanged and runs none of them: the renderer replaced by
        // printf prints the folder as its last word.
        std::string line = lines.front();
        // printf prints one word per line, so the output shows exactly how the shell split the
        // line.
        line.replace(0, std::string("./ravelin_g_renderer").size(), "printf '%s\\n'");
        // Runs in the job's folder, so a `touch` that did get run would leave its file where the
        // checks below look for it.
        const std::string command = "cd " + shellWord(web.folder.path().string()) + " && " + line;
        std::FILE* shell = popen(command.c_str(), "r");
        ASSERT_NE(shell, nullptr);
        std::string output;
        // `ch` stays an int until it is known not to be EOF; as a char, a valid byte could be
        // taken for the end.
        for (int ch = std::fgetc(shell); ch != EOF; ch = std::fgetc(shell))
            output += static_cast<char>(ch);
        EXPECT_EQ(pclose(shell), 0);
        EXPECT_TRUE(output.ends_with("\ntiles\n" + c.folder + "\n")) << output;
        EXPECT_FALSE(std::filesystem::exists(web.folder.path() / "pwned"));
        EXPECT_FALSE(std::filesystem::exists(web.folder.path() / "pwned2"));
    }
}

// "Open map" after a web map job opens its page, and only a page this job wrote.
TEST(WebMapJob, OpenMapTargetIsThePageThisJobWrote) {
    enum class Page { Written, Older, Missing };
    const std::pair<const char*, Page> cases[] = {
        {"written by the job", Page::Written},
        {"left by an earlier job", Page::Older},
        {"not made", Page::Missing},
    };
    for (const auto& [name, page] : cases) {
        SCOPED_TRACE(name);
        JobWalk job;
        JobOptions jobOptions;
        jobOptions.webMap = true;
        jobOptions.webMapFolder = "web map";
        const RenderJobWalk walked = job.walkStack({kOverworld, kNight}, jobOptions);
        const std::filesystem::path folder = job.folder.path();
        std::filesystem::create_directory(folder / "web map");
        jobs_test::writeWhole(folder / jobLogName(0), "Starting at 12:34:56 \n");
        // The log's time serves as the start of the job; the older page is dated an hour before it
        // so that it clearly precedes the job.
        const auto start = std::filesystem::last_write_time(folder / jobLogName(0));
        if (page == Page::Older) {
            jobs_test::writeWhole(folder / "web map/index.html", "an earlier job's");
            std::filesystem::last_write_time(folder / "web map/index.html", start - std::chrono::hours(1));
        }
        ProgressWatcher watcher(folder);
        watcher.watch(0, walked.totaljob);
        watcher.setMaps(walked.maps);
        // The page is written after watching has begun and before the log is removed. Removing the
        // log is what lets the following tick see the job as ended.
        if (page == Page::Written) jobs_test::writeWhole(folder / "web map/index.html", "<html>");
        std::filesystem::remove(folder / jobLogName(0));
        watcher.tick("12:35:00");
        const std::filesystem::path full = std::filesystem::absolute(folder).lexically_normal() / "web map";
        // A page that is older or missing gives an empty path. The folder and the closing "Map:"
        // line are expected in all three cases, so they do not prove that the page exists.
        EXPECT_EQ(watcher.finalMap(), page == Page::Written ? full / "index.html" : std::filesystem::path());
        EXPECT_EQ(watcher.mapFolder(), full);
        EXPECT_EQ(watcher.progresslist().back(), "Map: " + (full / "index.html").string());
    }
}

// A web map job needs its folder; the output field, which it does not use, may name anything.
TEST(WebMapJob, RefusedWithoutAFolderOnly) {
    // A folder name made of blanks only counts as no folder.
    const std::pair<std::string, bool> cases[] = {{"", true}, {"   ", true}, {"web", false}};
    for (const auto& [webFolder, refused] : cases) {
        SCOPED_TRACE(webFolder);
        JobWalk job;
        jobs_test::fillModel(job.model, {"World1"}, {kOverworld});
        // Names a folder that does not exist, which would be refused in a normal job. While the
        // web map is ticked, the refusal must not mention it.
        job.model.jobOptions().outputFile = "no such folder/";
        job.model.jobOptions().webMap = true;
        job.model.jobOptions().webMapFolder = webFolder;
        const std::string refusal = jobRefusal(job.model, job.folder.path());
        EXPECT_EQ(refusal.find("\"Web map\" is ticked, but it has no folder") != std::string::npos, refused)
            << refusal;
        EXPECT_EQ(refusal.find("output folder"), std::string::npos) << refusal;
        // Unticked, the output folder counts again.
        job.model.jobOptions().webMap = false;
        EXPECT_NE(jobRefusal(job.model, job.folder.path()).find("output folder"), std::string::npos);
    }
}

} // namespace
} // namespace ravelin
