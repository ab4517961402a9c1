// Whole post-processing runs on small files: the order of the steps, merging, deleting, failures.

#include "command_words.h"
#include "post_processor.h"

#include "png_file.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ravelin {
namespace {

using test::A;
using test::B;
using test::C;
using test::D;
using test::E;
using test::F;
using test::fileNames;
using test::TemporaryFolder;
using Rows = std::vector<std::vector<RgbaPixel>>;

// The alpha of 128 in halfGreen gives blends with exact results: over opaque blue, green becomes
// 255 * 128 / 255 = 128 and blue keeps 255 * 127 / 255 = 127.
constexpr RgbaPixel red{255, 0, 0, 255}, blue{0, 0, 255, 255}, clear{0, 0, 0, 0}, halfGreen{0, 255, 0, 128};

// GoogleTest builds a new fixture object for each test, so each test starts in an empty folder.
// The helpers take bare file names and resolve them in that folder, which keeps the tables of
// words short.
class PostProcessRun : public ::testing::Test {
  protected:
    std::string put(const std::string& name, const RgbaImage& image) {
        std::string error;
        // EXPECT, not ASSERT: the ASSERT macros return without a value, so they cannot be used in
        // a function that returns one.
        EXPECT_TRUE(writePng(folder.file(name), image, error)) << error;
        return folder.file(name);
    }
    Rows result(const std::string& name) {
        RgbaImage image;
        std::string error;
        EXPECT_TRUE(readPng(folder.file(name), image, error)) << error;
        return test::pixelRows(image);
    }
    // The words are taken by value because their paths are rewritten here; the caller's table
    // stays as it was. Only words that end in ".png" get the folder in front, so keywords, counts
    // and colour names pass through unchanged.
    PostProcessResult run(std::vector<std::string> words) {
        for (std::string& word : words)
            if (word.ends_with(".png")) word = folder.file(word);
        return runPostProcessor(words);
    }

    TemporaryFolder folder;
};

TEST_F(PostProcessRun, InputAloneIsCopiedPixelForPixel) {
    // The pixel {1, 2, 3, 4} is nearly transparent: multiplying its colour by alpha and dividing
    // back in 8 bits would turn it to 0, so it shows that a plain copy does no such arithmetic.
    put("in.png", test::makeImage({{red, clear}, {halfGreen, {1, 2, 3, 4}}}));
    const PostProcessResult done = run({"input", "in.png", "output", "out.png"});
    ASSERT_EQ(done.status, PostProcessStatus::done) << done.message;
    EXPECT_TRUE(done.message.empty());
    EXPECT_EQ(result("out.png"), (Rows{{red, clear}, {halfGreen, {1, 2, 3, 4}}}));
    EXPECT_TRUE(std::filesystem::exists(folder.file("in.png"))) << "kept without \"delete\"";
}

TEST_F(PostProcessRun, MergePutsTheFirstImageOnTop) {
    put("top.png", test::makeImage({{red, clear, halfGreen}}));
    put("middle.png", test::makeImage({{clear, clear, clear}}));
    put("bottom.png", test::makeImage({{blue, blue, blue}}));
    // Column by column: opaque red hides the blue; a clear pixel in both upper layers lets the
    // blue through; half green over blue gives {0, 128, 127, 255}. The middle layer is all clear
    // and must change nothing.
    ASSERT_EQ(run({"merge", "3", "top.png", "middle.png", "bottom.png", "output", "out.png"}).status,
              PostProcessStatus::done);
    EXPECT_EQ(result("out.png"), (Rows{{red, blue, {0, 128, 127, 255}}}));
}

TEST_F(PostProcessRun, MergeOfDifferentSizesAnchorsEachAtTheTopLeftOfTheLargestCanvas) {
    // A wide, short image on top of a narrow, tall one: the canvas is 3 x 2, as wide as the one and
    // as high as the other; the corner neither covers stays transparent white.
    put("wide.png", test::makeImage({{red, red, red}}));
    put("tall.png", test::makeImage({{blue}, {blue}}));
    ASSERT_EQ(run({"merge", "2", "wide.png", "tall.png", "output", "out.png"}).status,
              PostProcessStatus::done);
    // transparentPixel, not clear, is expected where no image lies: clear is black with alpha 0,
    // and the comparison covers the colour bytes too. At the top left both images have a pixel,
    // and the first one, red, wins.
    EXPECT_EQ(result("out.png"), (Rows{{red, red, red}, {blue, transparentPixel, transparentPixel}}));
}

TEST_F(PostProcessRun, StepsGoInTheirFixedOrderWhateverTheOrderOfTheWords) {
    // Rotation first, then the background, then the mirrors: turning A B / C D / E F by 90 gives
    // E C A / F D B; mirroring that left to right gives A C E / B D F.
    RgbaImage letters = test::letterImage();
    letters.at(0, 0) = clear; // A becomes transparent and takes the background
    put("in.png", letters);
    // The order shows in the result: mirroring before the rotation would give F D B / E C A
    // instead.
    const std::vector<std::vector<std::string>> orders = {
        {"input", "in.png", "rotate", "90", "color", "Yellow", "mirror", "horizontally", "output", "out.png"},
        {"mirror", "horizontally", "output", "out.png", "color", "Yellow", "rotate", "90", "input", "in.png"},
    };
    const RgbaPixel yellow{255, 255, 0, 255};
    // Both runs write the same out.png, so the second replaces the first. The input is still there
    // for it because the words hold no "delete".
    for (const auto& words : orders) {
        ASSERT_EQ(run(words).status, PostProcessStatus::done);
        EXPECT_EQ(result("out.png"), (Rows{{yellow, C, E}, {B, D, F}})) << words.front();
    }
}

TEST_F(PostProcessRun, BothMirrorsTogetherTurnByHalf) {
    put("in.png", test::letterImage());
    // The two mirrors add up instead of the later replacing the earlier: left to right gives B A /
    // D C / F E, then top to bottom gives F E / D C / B A.
    ASSERT_EQ(run({"input", "in.png", "mirror", "horizontally", "mirror", "vertically", "output", "out.png"})
                  .status,
              PostProcessStatus::done);
    EXPECT_EQ(result("out.png"), (Rows{{F, E}, {D, C}, {B, A}}));
}

TEST_F(PostProcessRun, DeleteRemovesTheInputsOnceTheOutputIsWritten) {
    put("renderJob0layer0.png", test::makeImage({{red}}));
    put("renderJob0layer1.png", test::makeImage({{blue}}));
    put("keep.png", test::makeImage({{blue}}));
    const PostProcessResult done =
        run({"merge", "2", "renderJob0layer0.png", "renderJob0layer1.png", "delete", "output", "map.png"});
    ASSERT_EQ(done.status, PostProcessStatus::done) << done.message;
    // The whole folder is compared, so this shows at once that both layers are gone, that an image
    // not named in the words stays, and that no temporary file is left.
    EXPECT_EQ(fileNames(folder.path()), (std::vector<std::string>{"keep.png", "map.png"}));
    EXPECT_EQ(result("map.png"), (Rows{{red}}));
}

TEST_F(PostProcessRun, DeleteNeverRemovesTheOutputNorTripsOverANameGivenTwice) {
    put("same.png", test::makeImage({{halfGreen}}));
    // Input and output are one file here, so deleting the inputs must leave out the path just
    // written. Half green over black gives 255 * 128 / 255 = 128 with full alpha.
    ASSERT_EQ(run({"input", "same.png", "color", "Black", "delete", "output", "same.png"}).status,
              PostProcessStatus::done);
    EXPECT_EQ(result("same.png"), (Rows{{{0, 128, 0, 255}}}));

    // The first removal takes the file away, so the second finds nothing. That must still count as
    // done, not as an input that could not be removed.
    put("twice.png", test::makeImage({{red}}));
    const PostProcessResult done =
        run({"merge", "2", "twice.png", "twice.png", "delete", "output", "out.png"});
    EXPECT_EQ(done.status, PostProcessStatus::done) << done.message;
    EXPECT_FALSE(std::filesystem::exists(folder.file("twice.png")));
}

TEST_F(PostProcessRun, FailuresKeepTheInputsAndLeaveNoOutput) {
    put("a.png", test::makeImage({{red}}));
    put("b.png", test::makeImage({{blue}}));
    std::filesystem::path broken = folder.path() / "broken.png";
    std::filesystem::copy_file(folder.file("a.png"), broken);
    // A PNG ends with an IEND chunk of 12 bytes, so cutting 20 also takes 8 bytes before it. The
    // signature and header stay intact, and the fault shows only later in the file.
    std::filesystem::resize_file(broken, std::filesystem::file_size(broken) - 20);
    test::writeBytes(folder.file("huge.png"),
                     test::withHeaderSize(test::readBytes(folder.file("a.png")), 1000000, 1000000));
    // Taken once all the inputs exist. Each case is compared with this one list, so no case may
    // add or remove a file.
    const auto before = fileNames(folder.path());

    const struct {
        std::vector<std::string> words;
        PostProcessStatus status;
        const char* messagePart;
    } cases[] = {
        {{"merge", "3", "a.png", "missing.png", "b.png", "delete", "output", "out.png"},
         PostProcessStatus::imageFailure,
         "missing.png"},
        {{"merge", "2", "a.png", "broken.png", "delete", "output", "out.png"},
         PostProcessStatus::imageFailure,
         "broken.png"},
        {{"input", "broken.png", "delete", "output", "out.png"},
         PostProcessStatus::imageFailure,
         "broken.png"},
        // Refused from its header alone, before the canvas is allocated.
        {{"merge", "2", "a.png", "huge.png", "delete", "output", "out.png"},
         PostProcessStatus::imageFailure,
         "an image of 1000000 x 1000000 pixels is too large: it needs 4000016000000 bytes"},
        {{"merge", "2", "a.png", "b.png", "delete", "output", "missing folder/out.png"},
         PostProcessStatus::imageFailure,
         "cannot create"},
        {{"merge", "2", "a.png", "b.png", "delete", "rotate", "45", "output", "out.png"},
         PostProcessStatus::badCommandWords,
         "bad rotation"},
        {{"merge", "3", "a.png", "b.png", "delete", "output", "out.png"},
         PostProcessStatus::imageFailure,
         "delete"}, // the count swallowed "delete" as an image name, which does not exist
    };
    for (const auto& test : cases) {
        const PostProcessResult failed = run(test.words);
        EXPECT_EQ(failed.status, test.status) << failed.message;
        // Only a part of the message is compared, so the wording around it can change without
        // breaking the test.
        EXPECT_NE(failed.message.find(test.messagePart), std::string::npos) << failed.message;
        EXPECT_EQ(fileNames(folder.path()), before) << failed.message;
    }
}

TEST_F(PostProcessRun, HelpAndVersionAloneReadAndWriteNothing) {
    // These calls go straight to runPostProcessor, as there are no file names to resolve. The text
    // comes back in output, while message stays for failures.
    const PostProcessResult help = runPostProcessor({"--help"});
    EXPECT_EQ(help.status, PostProcessStatus::done);
    EXPECT_EQ(help.output, commandWordsUsage() + "\n");
    EXPECT_EQ(runPostProcessor({"-h"}).output, help.output);
    const PostProcessResult version = runPostProcessor({"--version"});
    EXPECT_EQ(version.status, PostProcessStatus::done);
    // Only the start is checked, so a new version number does not break the test.
    EXPECT_TRUE(version.output.starts_with("ravelin_g_post_processor ")) << version.output;
    EXPECT_TRUE(version.message.empty());
    // Beside other words they are words like any other: the command is refused as before.
    EXPECT_EQ(runPostProcessor({"--version", "input", "a.png"}).status, PostProcessStatus::badCommandWords);
}

TEST_F(PostProcessRun, AFailedRunKeepsAnEarlierOutput) {
    put("out.png", test::makeImage({{red}}));
    // The input is missing, so the run must fail without emptying or removing the out.png of an
    // earlier run.
    EXPECT_EQ(run({"input", "missing.png", "output", "out.png"}).status, PostProcessStatus::imageFailure);
    EXPECT_EQ(result("out.png"), (Rows{{red}}));
}

TEST_F(PostProcessRun, AnInputThatCannotBeRemovedIsReportedAfterTheOutputIsWritten) {
    // The input lies in a folder without write permission, so it can be read but not removed.
    const std::filesystem::path locked = folder.path() / "locked";
    std::filesystem::create_directory(locked);
    // Written before the permissions change, since creating a file needs write permission on its
    // folder.
    put("locked/in.png", test::makeImage({{red}}));
    // Removing a file depends on write permission for its folder, not for the file. Only the write
    // bits are cleared; the read and search bits stay, so the image can still be opened.
    std::filesystem::permissions(locked,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    const PostProcessResult kept = run({"input", "locked/in.png", "delete", "output", "out.png"});
    // Given back before any check or skip can leave the test; otherwise the fixture could not
    // remove the locked folder at the end.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    // Both conditions are needed: a run that reports done while the input is still there is not
    // skipped and fails the checks below.
    if (kept.status == PostProcessStatus::done && !std::filesystem::exists(folder.file("locked/in.png")))
        GTEST_SKIP() << "these rights ignore folder permissions (root)";
    EXPECT_EQ(kept.status, PostProcessStatus::inputsKept);
    EXPECT_NE(kept.message.find("could not remove"), std::string::npos) << kept.message;
    EXPECT_EQ(result("out.png"), (Rows{{red}}));
    EXPECT_TRUE(std::filesystem::exists(folder.file("locked/in.png")));
}

} // namespace
} // namespace ravelin
