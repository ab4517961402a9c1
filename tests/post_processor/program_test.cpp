// The program itself, started as a render job starts it, in a folder of its own.

#include "png_file.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ravelin {
namespace {

using test::fileNames;
using test::TemporaryFolder;
using Rows = std::vector<std::vector<RgbaPixel>>;

// One shell word: single quotes, with any single quote inside closed, escaped and reopened.
std::string shellWord(const std::string& text) {
    std::string word = "'";
    for (char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

struct ProgramRun {
    int exitCode = -1;
    std::string errors;
};

// Runs the program in `folder` with the words, each as one argument, as the job script does.
ProgramRun runProgram(const std::filesystem::path& folder, const std::vector<std::string>& words,
                      const std::filesystem::path& errorFile) {
    std::string command = "cd " + shellWord(folder.string()) + " && " +
                          shellWord(std::string(RAVELIN_PROGRAM_DIR) + "/ravelin_g_post_processor");
    for (const std::string& word : words)
        command += " " + shellWord(word);
    command += " 2>" + shellWord(errorFile.string());
    const int status = std::system(command.c_str());
    ProgramRun run;
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    std::ifstream in(errorFile);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

class Program : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(RAVELIN_PROGRAM_DIR) / "ravelin_g_post_processor"))
            GTEST_FAIL() << "the program is not built in " << RAVELIN_PROGRAM_DIR;
    }
    void put(const std::string& name, const RgbaImage& image) {
        std::string error;
        ASSERT_TRUE(writePng(job.file(name), image, error)) << error;
    }

    TemporaryFolder job;    // the program folder of a job: the layers and the output
    TemporaryFolder errors; // standard error, kept apart so that the job folder holds only images
};

constexpr RgbaPixel red{255, 0, 0, 255}, blue{0, 0, 255, 255}, clear{0, 0, 0, 0}, halfGreen{0, 255, 0, 128};

TEST_F(Program, RunsTheThreeLayerExampleOfARenderJob) {
    // Job 0, three stacked layers, rotation 90 degrees, background White, nothing else.
    const auto putLayers = [&] {
        put("renderJob0layer0.png", test::makeImage({{red, clear}, {clear, clear}, {clear, clear}}));
        put("renderJob0layer1.png", test::makeImage({{red, clear}, {blue, clear}, {clear, clear}}));
        put("renderJob0layer2.png",
            test::makeImage({{halfGreen, halfGreen}, {halfGreen, halfGreen}, {halfGreen, halfGreen}}));
    };
    putLayers();
    const std::string output = (job.path() / "My World-normal.png").string();
    for (const std::string& outputWord : {output, "\"" + output + "\""}) {
        const ProgramRun run =
            runProgram(job.path(),
                       {"merge", "3", "renderJob0layer0.png", "renderJob0layer1.png", "renderJob0layer2.png",
                        "rotate", "90", "color", "White", "delete", "output", outputWord},
                       errors.path() / "stderr.txt");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(fileNames(job.path()), std::vector<std::string>{"My World-normal.png"});
        RgbaImage image;
        std::string error;
        ASSERT_TRUE(readPng(output, image, error)) << error;
        // Merged: red / blue / half green down the left column, half green down the right.
        // Turned clockwise, the left column becomes the top row read from the bottom up; half
        // green over white is (127, 255, 127).
        const RgbaPixel lightGreen{127, 255, 127, 255};
        EXPECT_EQ(test::pixelRows(image),
                  (Rows{{lightGreen, blue, red}, {lightGreen, lightGreen, lightGreen}}));

        putLayers(); // the layers again, for the output word in quotes
    }
}

TEST_F(Program, BadWordsAndMissingImagesExitWithAMessageAndTouchNothing) {
    put("renderJob3layer0.png", test::makeImage({{red}}));
    const struct {
        std::vector<std::string> words;
        int exitCode;
        const char* messagePart;
    } cases[] = {
        {{}, 1, "usage: ravelin_g_post_processor"},
        {{"input", "renderJob3layer0.png", "spin", "output", "out.png"}, 1, "unknown word \"spin\""},
        {{"input", "renderJob3layer0.png", "color"}, 1, "missing colour name"},
        {{"merge", "2", "renderJob3layer0.png", "renderJob3layer1.png", "delete", "output", "out.png"},
         2,
         "renderJob3layer1.png"},
    };
    for (const auto& test : cases) {
        const ProgramRun run = runProgram(job.path(), test.words, errors.path() / "stderr.txt");
        EXPECT_EQ(run.exitCode, test.exitCode) << run.errors;
        EXPECT_EQ(run.errors.rfind("ravelin_g_post_processor: ", 0), 0u) << run.errors;
        EXPECT_NE(run.errors.find(test.messagePart), std::string::npos) << run.errors;
        EXPECT_EQ(fileNames(job.path()), std::vector<std::string>{"renderJob3layer0.png"}) << run.errors;
    }
}

TEST_F(Program, AnOutputThatCannotBeWrittenEndsWithCode2AndChangesNoFile) {
    const struct {
        const char* name;
        bool readOnly; // else a 1 MiB disk that the image does not fit on
        const char* reason;
    } cases[] = {
        {"full disk", false, "No space left on device"},
        {"read-only file system", true, "cannot create a temporary file beside it: Read-only file system"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TemporaryFolder outside; // the output's folder, away from the job folder
        const std::filesystem::path disk = outside.path() / "disk";
        test::TestMount mount;
        std::string error;
        if (test.readOnly) {
            std::filesystem::create_directory(outside.path() / "files");
            ASSERT_TRUE(
                writePng((outside.path() / "files" / "map.png").string(), test::makeImage({{red}}), error));
            if (!mount.readOnlyView(outside.path() / "files", disk)) GTEST_SKIP() << mount.failure();
        } else {
            if (!mount.tmpfs(disk, 1 << 20)) GTEST_SKIP() << mount.failure();
            ASSERT_TRUE(writePng((disk / "map.png").string(), test::makeImage({{red}}), error));
        }
        put("renderJob5layer0.png", test::noiseImage(700, 700));
        const std::string target = (disk / "map.png").string();
        const std::string before = test::readBytes(target);

        const ProgramRun run =
            runProgram(job.path(), {"input", "renderJob5layer0.png", "delete", "output", target},
                       errors.path() / "stderr.txt");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errors,
                  "ravelin_g_post_processor: cannot write \"" + target + "\": " + test.reason + "\n");
        EXPECT_EQ(fileNames(disk), std::vector<std::string>{"map.png"}) << "no unfinished file is left";
        EXPECT_EQ(test::readBytes(target), before) << "the old map is kept";
        EXPECT_EQ(fileNames(job.path()), std::vector<std::string>{"renderJob5layer0.png"})
            << "the input is kept";
    }
}

} // namespace
} // namespace ravelin
