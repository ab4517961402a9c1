/*
 * Runs the clearing of render job files on real files in a temporary folder, then compares both
 * the returned result and what is left on disk. The removal is judged by name alone, so the files
 * hold just one character. The wording of the question put to the user is checked separately.
 */
#include "jobs/clear_all_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "world_builder.h"

namespace ravelin {
namespace {

void touch(const std::filesystem::path& path) {
    std::ofstream(path) << "x";
}

TEST(ClearAllFiles, RemovesEveryFileBeginningWithRenderJobAndNothingElse) {
    test_support::TempFolder folder;
    const auto& dir = folder.path();
    // Case does not matter and neither does the ending: RENDERJOBcopy.txt and renderjob7.sh are
    // among the seven removed.
    for (const char* name :
         {"renderJob0.sh", "renderJob0.log", "renderJob12progress.log", "renderJob3layer0.png",
          "renderJobDelete.sh", "RENDERJOBcopy.txt", "renderjob7.sh"})
        touch(dir / name);
    for (const char* name : {"settings.dat", "myrenderJob.sh", "World1_normal_north.png", "renderJo.sh"})
        touch(dir / name);
    // A folder whose name has the prefix is neither entered, removed nor counted.
    std::filesystem::create_directory(dir / "renderJobFolder");
    touch(dir / "renderJobFolder" / "inside.txt");

    const ClearAllFilesResult result = clearAllFiles(dir);

    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.removed, 7);
    for (const char* name : {"settings.dat", "myrenderJob.sh", "World1_normal_north.png", "renderJo.sh"})
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(dir / "renderJobFolder" / "inside.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "renderJob0.log"));
    EXPECT_FALSE(std::filesystem::exists(dir / "RENDERJOBcopy.txt"));
}

TEST(ClearAllFiles, MissingFolderIsReportedIncomplete) {
    test_support::TempFolder folder;
    // A folder that cannot be listed gives an incomplete result with a count of 0.
    const ClearAllFilesResult result = clearAllFiles(folder.path() / "missing");
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.removed, 0);
}

TEST(ClearAllFiles, QuestionNamesThePrefixInQuotesOnTwoLines) {
    EXPECT_EQ(clearAllFilesQuestion(),
              "This will delete all files whose name start with \"renderJob\", including any files you chose "
              "not to delete or renamed as such.\rAre you sure you want to continue?");
}

} // namespace
} // namespace ravelin
