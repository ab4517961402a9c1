// The settings file: the writer's exact bytes, the reader's passes and its silent stops, the
// loading flag, and the save location.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/main_window_model.h"
#include "settings/main_window_settings.h"
#include "settings/save_location.h"
#include "settings/settings_file.h"
#include "settings/settings_window_model.h"
#include "settings/text_lines.h"
#include "settings_test_files.h"
#include "small_tmpfs.h"
#include "world_builder.h"

namespace ravelin {
namespace {

using test_files::readText;
using test_files::writeText;

// Answers for the process environment, so the default folders do not depend on the machine that
// runs the tests. A null argument stands for a variable that is not set and gives the same empty
// text as an unknown name.
std::string environmentOf(const char* name, const char* appData, const char* localAppData, const char* home) {
    const std::string_view key(name);
    const char* value = key == "APPDATA"        ? appData
                        : key == "LOCALAPPDATA" ? localAppData
                        : key == "HOME"         ? home
                                                : "";
    // A std::string must not be built from a null pointer, so this check has to come before the
    // conversion.
    return value ? value : "";
}

// A settings window and a main window linked as at start-up, with the files in a fresh folder.
class SettingsFileTest : public ::testing::Test {
  protected:
    // The model is handed fixed folders, which is why expected paths below begin with /app or
    // /local.
    SettingsFileTest()
        : settings([](const char* name) { return environmentOf(name, "/app", "/local", "/home/u"); }) {
        // This runs once all members are built and before the test's own body, so what a test
        // saves lands in the temporary folder.
        settings.setFolder(folder.path());
    }

    std::filesystem::path settingsFile() const { return folder.path() / "settings.dat"; }
    // Reads a text as the settings file, into the linked windows.
    void load(std::string_view text) {
        // The text goes through a real file and the linked loader, so one call fills both window
        // models, and the file stays behind for comparison.
        writeText(settingsFile(), text);
        links.loadsettingsfile();
    }

    // The order of these members matters. The folder comes first and so is destroyed last, and
    // links comes after the two models because its initialiser needs both of them constructed.
    test_support::TempFolder folder;
    SettingsWindowModel settings;
    MainWindowModel mainWindow;
    MainWindowSettings links{mainWindow, settings};
};

// Every key in the writer's order, with the values that a full round trip must keep.
constexpr std::string_view kEveryKey =
    "CustomSavePath\r\n/srv/saves/\r\n"
    "DefaultSettings\r\nfolder \"W\" name \"m\" oblique east automirror \r\n"
    "SavePathOption\r\ncustom\r\n"
    "worldFolderAlpha\r\nworldFolderNoSnooping\r\nworldNameEmpty\r\n"
    "worldNameNoSnooping\r\nworldNameNoParsing\r\nworldNameNoServerPrefix\r\n"
    "CustomPathNoSaving\r\n"
    "CustomPathList\r\n3\r\n/one\r\n/two\r\n/three\r\n"
    "AdvancedOptionsBatchDisableLogging\r\n"
    "AdvancedOptionsBatchDisablePostProcessor\r\n"
    "AdvancedOptionsBatchMapFormat\r\n 2 \r\n"
    "AdvancedOptionsBatchVerbosity\r\n 3 \r\n"
    "AdvancedOptionsBatchOutputFile\r\nmaps/\r\n"
    "AdvancedOptionsPostProcessorSuppressStacking\r\n"
    "AdvancedOptionsPostProcessorSuppressDeletion\r\n"
    "AdvancedOptionsPostProcessorSuppressAutoMirroring\r\n"
    "AdvancedOptionsPostProcessorMirror\r\n"
    "AdvancedOptionsPostProcessorMirroring\r\n 2 \r\n"
    "AdvancedOptionsPostProcessorBackground\r\n 6 \r\n"
    "AdvancedOptionsPostProcessorRotation\r\n 3 \r\n";

// The first three keys and the path list are written even at their defaults, an empty custom path
// included, while a flag gets a line only when it is on. The 2 after CustomPathList is the number
// of paths that follow.
TEST_F(SettingsFileTest, WritesTheExampleFileByteForByte) {
    settings.history().append("C:/worlds/one");
    // The outer blanks do not reach the file: the expected text has "/srv/two" alone on its line.
    settings.history().append("  /srv/two  ");
    mainWindow.jobOptions().suppressStacking = true;
    mainWindow.saveAdvancedOptions();
    EXPECT_EQ(readText(settingsFile()), "CustomSavePath\r\n\r\n"
                                        "DefaultSettings\r\nworld 1 normal north\r\n"
                                        "SavePathOption\r\nappPath\r\n"
                                        "CustomPathList\r\n2\r\nC:/worlds/one\r\n/srv/two\r\n"
                                        "AdvancedOptionsPostProcessorSuppressStacking\r\n");
}

// Reads a file with nearly all keys set, compares both models with it, then writes again and
// expects the same bytes. A key added to the writer or moved within it needs the same change in
// kEveryKey.
TEST_F(SettingsFileTest, EveryKeyReadsBackAndIsWrittenAgainUnchanged) {
    load(kEveryKey);
    EXPECT_FALSE(settings.currentlyLoading());
    EXPECT_EQ(settings.customSavePath(), "/srv/saves/");
    EXPECT_EQ(settings.savePathOption(), SavePathOption::Custom);
    EXPECT_EQ(settings.getSavePath(), "/srv/saves/");
    EXPECT_EQ(mainWindow.defaultLayer(), "folder \"W\" name \"m\" oblique east automirror ");
    // Index 6 is the one option expected to be off. kEveryKey leaves out CustomPathNoLoading,
    // because with that key the path list would be skipped and the history check below would fail.
    for (std::size_t i = 0; i < kSettingsOptionCount; ++i)
        EXPECT_EQ(settings.option(static_cast<SettingsOption>(i)), i != 6) << kSettingsOptions[i].key;
    // CustomPathNoSaving is also in the file and empties the history, but it stands before the
    // list, so the three paths read after it remain.
    EXPECT_EQ(settings.history().entries(), (std::vector<std::string>{"/one", "/two", "/three"}));
    EXPECT_EQ(mainWindow.customPathItems(), settings.history().entries());
    // Members not named here, such as the web map ones, keep their defaults and are still part of
    // the comparison. The file holds the indexes with a blank on either side, " 2 " for 2.
    const JobOptions expected{.mapFormat = 2,
                              .verbosity = 3,
                              .disableLogging = true,
                              .disablePostProcessor = 1,
                              .outputFile = "maps/",
                              .suppressStacking = true,
                              .suppressDeletion = true,
                              .suppressAutoMirroring = true,
                              .mirror = true,
                              .mirroring = 2,
                              .background = 6,
                              .rotation = 3};
    EXPECT_EQ(mainWindow.jobOptions(), expected);
    // Loading has to bring the saved copy along with the live options, or the two would differ
    // straight after start-up.
    EXPECT_EQ(mainWindow.savedJobOptions(), expected);
    // Reading wrote nothing; the next write gives the same bytes.
    EXPECT_EQ(readText(settingsFile()), kEveryKey);
    // The file is removed first so that the comparison below can only pass if trysave really wrote
    // it; otherwise the loaded file would still be there with the right bytes.
    std::filesystem::remove(settingsFile());
    settings.trysave();
    EXPECT_EQ(readText(settingsFile()), kEveryKey);
}

// An index of 0 is the first item of its list and leaves no key, while verbosity 1 is written as "
// 1 ". The post-processor setting has three states, and only 1 gives a key: the greyed state 2 is
// left out just as 0 is.
TEST_F(SettingsFileTest, FirstItemsEmptyOutputAndGreyedPostProcessorAreNotWritten) {
    mainWindow.jobOptions().verbosity = 1;
    mainWindow.jobOptions().disablePostProcessor = 2;
    mainWindow.saveAdvancedOptions();
    const std::string text = readText(settingsFile());
    EXPECT_NE(text.find("AdvancedOptionsBatchVerbosity\r\n 1 \r\n"), std::string::npos);
    // These are pieces of key names, so a hit anywhere in the text counts, whatever prefix the key
    // has.
    for (std::string_view absent : {"MapFormat", "OutputFile", "DisablePostProcessor", "Background"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

// The web map keys follow the output file's and are written only when set, so files without them
// read and write as before.
TEST_F(SettingsFileTest, WebMapOptionReadsBackWithoutDoubleQuotesAndIsWrittenOnlyWhenSet) {
    // The flag key has no value line, but the folder key takes the next line as its value. Both
    // double quotes are dropped, also the one in the middle, so the value reads /srv/web atlas.
    load("AdvancedOptionsBatchOutputFile\r\nmaps/\r\n"
         "AdvancedOptionsBatchWebMap\r\n"
         "AdvancedOptionsBatchWebMapFolder\r\n\"/srv/web \"atlas\r\n"
         "AdvancedOptionsPostProcessorSuppressStacking\r\n");
    EXPECT_TRUE(mainWindow.jobOptions().webMap);
    EXPECT_EQ(mainWindow.jobOptions().webMapFolder, "/srv/web atlas");
    EXPECT_EQ(mainWindow.savedJobOptions(), mainWindow.jobOptions());
    settings.trysave();
    // One search for the whole block checks the order as well: the web map keys must stand
    // directly between the output file and the stacking key.
    EXPECT_NE(readText(settingsFile())
                  .find("AdvancedOptionsBatchOutputFile\r\nmaps/\r\nAdvancedOptionsBatchWebMap\r\n"
                        "AdvancedOptionsBatchWebMapFolder\r\n/srv/web atlas\r\n"
                        "AdvancedOptionsPostProcessorSuppressStacking\r\n"),
              std::string::npos)
        << readText(settingsFile());

    // A folder kept while the option is off; neither key for neither.
    const std::pair<std::string, std::vector<std::string_view>> cases[] = {
        {"web", {"AdvancedOptionsBatchWebMapFolder\r\nweb\r\n"}},
        {"", {}},
    };
    for (const auto& [webFolder, present] : cases) {
        // Starts again from defaults, since the flag and folder loaded above would otherwise carry
        // over into both cases.
        mainWindow.jobOptions() = JobOptions{};
        mainWindow.jobOptions().webMapFolder = webFolder;
        mainWindow.saveAdvancedOptions();
        const std::string text = readText(settingsFile());
        // The line end is part of the search. Without it the text would also match the start of
        // AdvancedOptionsBatchWebMapFolder, and the first case would fail.
        EXPECT_EQ(text.find("AdvancedOptionsBatchWebMap\r\n"), std::string::npos) << text;
        // The folder key must appear exactly when the case lists a line for it, so the empty
        // folder checks that it is absent.
        EXPECT_EQ(text.find("WebMapFolder") != std::string::npos, !present.empty()) << text;
        for (std::string_view line : present)
            EXPECT_NE(text.find(line), std::string::npos) << text;
    }
}

TEST_F(SettingsFileTest, KeptChoicesOfOtherWindowsReadBackAndAreWrittenLastOnlyWhenSet) {
    // The two choices stand first in this file and last in the written one, so reading does not
    // depend on the writer's order.
    load("ProgressWindowDoNotClose\r\nSavesFolderWarningOff\r\nworldNameEmpty\r\n");
    EXPECT_TRUE(settings.choice(KeptChoice::KeepProgressWindow));
    EXPECT_TRUE(settings.choice(KeptChoice::NoSavesFolderWarning));
    EXPECT_TRUE(settings.option(SettingsOption::WorldNameEmpty));
    settings.trysave();
    const std::string both = readText(settingsFile());
    // The leading line end makes this a check of whole lines: the two keys must be the last two,
    // in this order, with nothing between or after them.
    EXPECT_TRUE(both.ends_with("\r\nProgressWindowDoNotClose\r\nSavesFolderWarningOff\r\n")) << both;
    // Each change is written at once; a choice taken back leaves no key.
    settings.setChoice(KeptChoice::KeepProgressWindow, false);
    const std::string one = readText(settingsFile());
    EXPECT_EQ(one.find("ProgressWindowDoNotClose"), std::string::npos) << one;
    EXPECT_TRUE(one.ends_with("\r\nSavesFolderWarningOff\r\n")) << one;
    settings.setChoice(KeptChoice::NoSavesFolderWarning, false);
    // No trysave stands between the change and this read, so setChoice must have written the file
    // itself.
    EXPECT_EQ(readText(settingsFile()).find("SavesFolderWarningOff"), std::string::npos);
}

TEST_F(SettingsFileTest, NoSelectedSaveLocationWritesTheKeyAlone) {
    // Selecting an option writes the file at once, which is what the read below relies on.
    settings.selectSavePathOption(SavePathOption::None);
    EXPECT_EQ(settings.getSavePath(), "");
    // With nothing selected there is no value line, not even an empty one: the next key follows
    // directly after SavePathOption.
    EXPECT_NE(readText(settingsFile()).find("SavePathOption\r\nCustomPathList\r\n0\r\n"), std::string::npos);
}

struct ReadCase {
    const char* name;
    std::string text;
    // What must hold after reading.
    std::function<void(const SettingsWindowModel&, const MainWindowModel&)> check;
};

// The fixture is already a GoogleTest test class, so only the parameter interface is added.
// TestWithParam would bring in a second ::testing::Test base.
class SettingsReadCases : public SettingsFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsReadCases, ReadsAsSpecified) {
    load(GetParam().text);
    // The flag must be off again even in the cases where reading stops early. If it stayed on,
    // later changes would not be written.
    EXPECT_FALSE(settings.currentlyLoading());
    GetParam().check(settings, mainWindow);
}

using Paths = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReadCases,
    ::testing::Values(
        ReadCase{"OnlyOneFlag", "worldNameEmpty\r\n",
                 [](const SettingsWindowModel& s, const MainWindowModel& m) {
                     // Index 2 is WorldNameEmpty, the one key in the file; the remaining options
                     // must stay off.
                     for (std::size_t i = 0; i < kSettingsOptionCount; ++i)
                         EXPECT_EQ(s.option(static_cast<SettingsOption>(i)), i == 2);
                     EXPECT_EQ(s.savePathOption(), SavePathOption::AppData);
                     EXPECT_EQ(m.defaultLayer(), kBuiltInDefaultLayer);
                     EXPECT_EQ(m.jobOptions(), JobOptions{});
                 }},
        ReadCase{"NoLoadingSkipsThePaths",
                 "CustomPathNoLoading\r\nCustomPathList\r\n2\r\n/a\r\n/b\r\nworldNameEmpty\r\n",
                 [](const SettingsWindowModel& s, const MainWindowModel& m) {
                     // The flag stops both the history and the main window's list from being
                     // filled, yet the key after the list is still read.
                     EXPECT_TRUE(s.history().entries().empty());
                     EXPECT_TRUE(m.customPathItems().empty());
                     EXPECT_TRUE(s.option(SettingsOption::WorldNameEmpty));
                 }},
        ReadCase{"NoSavingEmptiesALaterListRefills",
                 "CustomPathList\r\n1\r\n/a\r\nCustomPathNoSaving\r\nCustomPathList\r\n1\r\n/b\r\n",
                 [](const SettingsWindowModel& s, const MainWindowModel& m) {
                     // The file is followed in order: /a is read, the flag empties the history,
                     // and the second list then adds /b. The flag itself does not keep a later
                     // list from being read.
                     EXPECT_TRUE(s.option(SettingsOption::CustomPathNoSaving));
                     EXPECT_EQ(s.history().entries(), Paths{"/b"});
                     EXPECT_EQ(m.customPathItems(), Paths{"/b"});
                 }},
        ReadCase{"ZeroOrNonNumericCountReadsNoPaths",
                 "CustomPathList\r\n0\r\nworldNameEmpty\r\nCustomPathList\r\nmany\r\nworldFolderAlpha\r\n",
                 [](const SettingsWindowModel& s, const MainWindowModel&) {
                     // The word "many" counts as zero, and neither count ends the reading: the key
                     // after each list is still found.
                     EXPECT_TRUE(s.history().entries().empty());
                     EXPECT_TRUE(s.option(SettingsOption::WorldNameEmpty));
                     EXPECT_TRUE(s.option(SettingsOption::WorldFolderAlpha));
                 }},
        ReadCase{"NegativeCountReadsNoPaths", "CustomPathList\r\n-5\r\n/a\r\n",
                 [](const SettingsWindowModel& s, const MainWindowModel&) {
                     // A count of -5 takes no lines, so /a is not added to the history.
                     EXPECT_TRUE(s.history().entries().empty());
                 }},
        ReadCase{"HugeCountTakesTheRestAsPaths",
                 "worldNameEmpty\r\nCustomPathList\r\n99999999999999999999\r\n/a\r\nworldFolderAlpha\r\n",
                 [](const SettingsWindowModel& s, const MainWindowModel& m) {
                     // The count has twenty digits and is larger than a 64-bit integer can hold.
                     // It neither fails nor turns into a small number: lines are taken as paths
                     // until the file ends.
                     EXPECT_EQ(s.history().entries(), (Paths{"/a", "worldFolderAlpha"}));
                     EXPECT_EQ(m.customPathItems(), s.history().entries());
                     // The key's line was used up as a path, so it does not count as a flag as
                     // well. The key before the list was not affected.
                     EXPECT_FALSE(s.option(SettingsOption::WorldFolderAlpha));
                     EXPECT_TRUE(s.option(SettingsOption::WorldNameEmpty));
                 }},
        ReadCase{"IndexWithBlanksReadsBack", "AdvancedOptionsPostProcessorBackground\r\n 2 \r\n",
                 [](const SettingsWindowModel&, const MainWindowModel& m) {
                     // The writer puts a blank on either side of an index, so the reader has to
                     // accept " 2 " as 2.
                     EXPECT_EQ(m.jobOptions().background, 2);
                 }},
        ReadCase{"ValueKeyOnTheLastLineEndsTheReading", "worldNameEmpty\r\nDefaultSettings\r\n",
                 [](const SettingsWindowModel& s, const MainWindowModel& m) {
                     // A key that needs a value but has no line after it ends the reading quietly.
                     // What was read before it stays, and the default layer is unchanged.
                     EXPECT_TRUE(s.option(SettingsOption::WorldNameEmpty));
                     EXPECT_EQ(m.defaultLayer(), kBuiltInDefaultLayer);
                 }},
        ReadCase{"IndexThatIsNoNumberEndsTheReading",
                 "AdvancedOptionsBatchVerbosity\r\n 2 "
                 "\r\nAdvancedOptionsBatchMapFormat\r\ntwo\r\nworldNameEmpty\r\n",
                 [](const SettingsWindowModel& s, const MainWindowModel& m) {
                     // Values read before the bad index are kept. The bad one leaves its default
                     // of 0, and the keys after it are not reached, so worldNameEmpty stays off.
                     EXPECT_EQ(m.jobOptions().verbosity, 2);
                     EXPECT_EQ(m.jobOptions().mapFormat, 0);
                     EXPECT_FALSE(s.option(SettingsOption::WorldNameEmpty));
                     // The copies follow the passes that ended.
                     EXPECT_EQ(m.savedJobOptions().verbosity, 2);
                 }},
        ReadCase{"IndexOutsideTheListEndsTheReading",
                 "AdvancedOptionsPostProcessorRotation\r\n 4 \r\nworldNameEmpty\r\n",
                 [](const SettingsWindowModel& s, const MainWindowModel& m) {
                     // Rotation 3 is accepted in kEveryKey and 4 is refused here, so 3 is the last
                     // index. A refused index is not cut down to the nearest valid one; the old
                     // value stays and the reading ends.
                     EXPECT_EQ(m.jobOptions().rotation, 0);
                     EXPECT_FALSE(s.option(SettingsOption::WorldNameEmpty));
                 }},
        ReadCase{"NegativeIndexEndsTheReading", "AdvancedOptionsBatchMapFormat\r\n-1\r\nworldNameEmpty\r\n",
                 [](const SettingsWindowModel& s, const MainWindowModel& m) {
                     // A negative number is treated like one past the end of the list, even though
                     // it parses as a number.
                     EXPECT_EQ(m.jobOptions().mapFormat, 0);
                     EXPECT_FALSE(s.option(SettingsOption::WorldNameEmpty));
                 }},
        ReadCase{"UnknownLinesArePassedOver",
                 "SomeFutureKey\r\n 7 \r\n\r\nworldNameParsing\r\nworldNameEmpty\r\n",
                 [](const SettingsWindowModel& s, const MainWindowModel&) {
                     // Unlike a bad index, an unknown line does not end the reading. A key must
                     // match in full: worldNameParsing lacks the "No" and so sets nothing.
                     EXPECT_TRUE(s.option(SettingsOption::WorldNameEmpty));
                     EXPECT_FALSE(s.option(SettingsOption::WorldNameNoParsing));
                 }},
        ReadCase{"LineFeedsAloneAreLineEnds", "SavePathOption\nlocalAppPath\nCustomPathList\n1\n/a",
                 [](const SettingsWindowModel& s, const MainWindowModel&) {
                     // The last line, /a, has no line end at all and must still be read as a path.
                     EXPECT_EQ(s.savePathOption(), SavePathOption::LocalAppData);
                     EXPECT_EQ(s.getSavePath(), "/local/.minecraft/saves/");
                     EXPECT_EQ(s.history().entries(), Paths{"/a"});
                 }},
        ReadCase{"UnknownSaveLocationSelectsNothing", "SavePathOption\r\nsomewhere\r\nworldNameEmpty\r\n",
                 [](const SettingsWindowModel& s, const MainWindowModel&) {
                     // An unknown word leaves the earlier choice in place instead of clearing it,
                     // and the reading goes on with the next line.
                     EXPECT_EQ(s.savePathOption(), SavePathOption::AppData);
                     EXPECT_TRUE(s.option(SettingsOption::WorldNameEmpty));
                 }},
        ReadCase{"QuotesLeaveTheSavesFolderAndOutputText",
                 "CustomSavePath\r\n\"/q\"\r\nAdvancedOptionsBatchOutputFile\r\n\"out\"\r\n",
                 [](const SettingsWindowModel& s, const MainWindowModel& m) {
                     EXPECT_EQ(s.customSavePath(), "/q");
                     EXPECT_EQ(m.jobOptions().outputFile, "out");
                 }},
        ReadCase{"OverlongLineEndsTheReading",
                 "worldNameEmpty\r\n" + std::string(kMaxTextLineLength + 1, 'x') + "\r\nworldFolderAlpha\r\n",
                 [](const SettingsWindowModel& s, const MainWindowModel&) {
                     // The line is one character over the limit. The key before it has taken
                     // effect and the key after it is never reached, so an overlong line ends the
                     // reading and is not merely skipped.
                     EXPECT_TRUE(s.option(SettingsOption::WorldNameEmpty));
                     EXPECT_FALSE(s.option(SettingsOption::WorldFolderAlpha));
                 }}),
    [](const ::testing::TestParamInfo<ReadCase>& param) { return std::string(param.param.name); });

TEST_F(SettingsFileTest, BinaryFileIsReadOverWithoutHarm) {
    std::string bytes;
    // A fixed start value gives the same bytes on each run, so a failure can be repeated.
    std::uint32_t state = 12345;
    for (int i = 0; i < 200000; ++i) {
        // Unsigned arithmetic wraps at 32 bits, which is well defined. The first step gives
        // 3554416254, and its top eight bits make the first byte 211.
        state = state * 1103515245U + 12345U;
        bytes.push_back(static_cast<char>(state >> 24));
    }
    // A real key hidden among the bytes still counts; the bytes around it are passed over.
    load(bytes + "\r\nworldNameEmpty\r\n" + bytes);
    // The key is found only if no line before it is over kMaxTextLineLength, since such a line
    // would end the reading. Keep this in mind when changing the start value, the byte count or
    // the limit.
    EXPECT_TRUE(settings.option(SettingsOption::WorldNameEmpty));
    EXPECT_EQ(settings.savePathOption(), SavePathOption::AppData);
}

TEST_F(SettingsFileTest, FileIsFoundWithoutRegardToCase) {
    // The name differs from the one settingsFile() gives in case only, so on a file system that
    // tells case apart the loader has to look through the folder for it.
    writeText(folder.path() / "Settings.DAT", "worldNameEmpty\r\n");
    links.loadsettingsfile();
    EXPECT_TRUE(settings.option(SettingsOption::WorldNameEmpty));
}

TEST_F(SettingsFileTest, MissingFileChangesNothingAndWritesNothing) {
    links.loadsettingsfile();
    // The flag has to be cleared on this path too, although there was nothing to read.
    EXPECT_FALSE(settings.currentlyLoading());
    EXPECT_EQ(mainWindow.defaultLayer(), kBuiltInDefaultLayer);
    // Loading must not create a file of defaults; one appears only once something is saved.
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

TEST_F(SettingsFileTest, NothingIsWrittenWhileLoadingAndFailedWritesTellWhy) {
    // Both changes below would normally write at once. The flag holds them back, so that loading
    // does not overwrite the file it is reading with half-loaded values.
    settings.setCurrentlyLoading(true);
    settings.setOption(SettingsOption::WorldNameEmpty, true);
    mainWindow.saveAsDefault();
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    // A write that was held back is not a failed one, so there is nothing to warn about.
    EXPECT_EQ(settings.takeWriteWarning(), "");
    settings.setCurrentlyLoading(false);

    settings.setFolder(folder.path() / "missing");
    // The text is compared in full, with a carriage return between its lines and the system's own
    // reason after "Cause:". The missing folder is not created to make the write succeed.
    EXPECT_EQ(settings.trysave(),
              "Warning: could not save the settings to " +
                  (folder.path() / "missing" / "settings.dat").string() +
                  "\rCause: No such file or directory\rThe settings file was left as it was.");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

// On a disk that is full, the settings file keeps its earlier content whole, no temporary is left
// beside it, and the window gets one warning for a run of failed writes.
TEST_F(SettingsFileTest, FullDiskKeepsTheEarlierFileAndWarnsOnce) {
    const test_files::SmallTmpfs disk;
    // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
    settings.setFolder(disk.path());
    const std::filesystem::path file = disk.path() / "settings.dat";
    settings.trysave();
    // Saved while there is still room, this is the content that the failed writes must leave
    // untouched.
    const std::string earlier = readText(file);
    ASSERT_TRUE(earlier.starts_with("CustomSavePath\r\n"));
    EXPECT_EQ(settings.takeWriteWarning(), "");

    disk.fill();
    const std::string warning = "Warning: could not save the settings to " + file.string() +
                                "\rCause: No space left on device\rThe settings file was left as it was.";
    settings.setOption(SettingsOption::WorldNameEmpty, true);
    EXPECT_EQ(readText(file), earlier);
    // Taking the warning also clears it. The second failed write, from saveAsDefault, belongs to
    // the same run of failures and so gives no new one.
    EXPECT_EQ(settings.takeWriteWarning(), warning);
    mainWindow.saveAsDefault();
    EXPECT_EQ(settings.takeWriteWarning(), "");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(disk.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The names are sorted because directory order is not fixed. Only the file that fills the disk
    // and the settings file may be left; a temporary would show up as a third name.
    EXPECT_EQ(names, (std::vector<std::string>{"filler", "settings.dat"}));

    // Room again: the next write goes through, and a later failure is reported anew.
    std::filesystem::remove(disk.path() / "filler");
    settings.setOption(SettingsOption::WorldNameNoParsing, true);
    // The first of these options was set while the disk was full. Its change stayed in the model,
    // so the next successful write brings it to the file together with the new one.
    EXPECT_NE(readText(file).find("worldNameEmpty\r\nworldNameNoParsing\r\n"), std::string::npos);
    disk.fill();
    // The successful write in between ended the earlier run, so this failure warns again. Getting
    // the text back from trysave does not use it up: takeWriteWarning still hands it out
    // afterwards.
    EXPECT_EQ(settings.trysave(), warning);
    EXPECT_EQ(settings.takeWriteWarning(), warning);
}

TEST_F(SettingsFileTest, CustomSavesFolderLosesItsQuotesAndIsWritten) {
    settings.selectSavePathOption(SavePathOption::Custom);
    // Custom is selected before any path was given, so the save path is empty and does not fall
    // back to a default folder.
    EXPECT_EQ(settings.getSavePath(), "");
    settings.setCustomSavePath("\"/srv/\"saves/");
    EXPECT_EQ(settings.getSavePath(), "/srv/saves/");
    // Thirty characters reach just into the next key: 14 for CustomSavePath, 2 for its line end,
    // 11 for the path, 2 more for the line end, and the D of DefaultSettings.
    EXPECT_EQ(readText(settingsFile()).substr(0, 30), "CustomSavePath\r\n/srv/saves/\r\nD");
}

TEST(SaveLocation, DefaultFoldersComeFromTheEnvironmentWithHomeStandingIn) {
    const auto with = [](const char* app, const char* local) {
        // The inner function copies the two pointers, so it stays usable after this call returns;
        // the literals they point to last for the whole program.
        return [=](const char* name) { return environmentOf(name, app, local, "/home/u"); };
    };
    EXPECT_EQ(defaultAppSavesFolder(with("/app", "/local")), "/app/.minecraft/saves/");
    EXPECT_EQ(defaultLocalAppSavesFolder(with("/app", "/local")), "/local/.minecraft/saves/");
    // An empty variable counts as missing. The app folder falls back to HOME, while the local one
    // tries APPDATA first and HOME after that: with "/app" and an empty local value it gives
    // /app/.minecraft/saves/.
    EXPECT_EQ(defaultAppSavesFolder(with("", "")), "/home/u/.minecraft/saves/");
    EXPECT_EQ(defaultLocalAppSavesFolder(with("/app", "")), "/app/.minecraft/saves/");
    // Null stands for unset variables here, and the result is the same as for empty ones.
    EXPECT_EQ(defaultLocalAppSavesFolder(with(nullptr, nullptr)), "/home/u/.minecraft/saves/");

    SettingsWindowModel settings(with("/app", "/local"));
    const std::pair<SavePathOption, const char*> choices[] = {
        {SavePathOption::AppData, "/app/.minecraft/saves/"},
        {SavePathOption::LocalAppData, "/local/.minecraft/saves/"},
        {SavePathOption::Custom, ""},
        {SavePathOption::None, ""}};
    // One model goes through all the options in turn, so a path from an earlier choice must not
    // remain when Custom, with no path set, or None is selected.
    for (auto [option, path] : choices) {
        settings.selectSavePathOption(option);
        EXPECT_EQ(settings.getSavePath(), path);
    }
}

} // namespace
} // namespace ravelin
