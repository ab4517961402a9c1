// The default files and their precedence over one another and under the settings file, and the
// buttons that save, clear and apply the default layer.

#include <gtest/gtest.h>

#include "editor/control_items.h"
#include "editor/main_window_model.h"
#include "settings/default_files.h"
#include "settings/main_window_settings.h"
#include "settings/settings_window_model.h"
#include "settings_test_files.h"
#include "world_builder.h"

namespace ravelin {
namespace {

using test_files::readText;
using test_files::writeText;

// Writes small default, marker and settings files into a fresh folder, has the linked windows read
// them, and checks which source wins. Start-up takes the default layer and map format from their
// own files, lets the settings file override them, and ticks two options if the no-snooping marker
// is there. The first two tests call the file readers directly; the later ones go through
// loadStartUpFiles() or the main window's buttons, which write the settings file at once.
class DefaultFilesTest : public ::testing::Test {
  protected:
    DefaultFilesTest() {
        settings.setFolder(folder.path());
        mainWindow.editor().setWorldItems({"World1", "World2", "Custom"});
    }
    std::filesystem::path file(std::string_view name) const { return folder.path() / name; }

    test_support::TempFolder folder;
    // Answers each environment variable with an empty text, so the results do not depend on the
    // machine's own folders.
    SettingsWindowModel settings{[](const char*) { return std::string(); }};
    MainWindowModel mainWindow;
    // Declared after both windows because it is built from them, and members are built in the
    // order of their declaration.
    MainWindowSettings links{mainWindow, settings};
};

TEST_F(DefaultFilesTest, MapFormatLineRoundsHalvesToEvenAndRefusesIndexesOutsideTheList) {
    // The number is taken from the start of the first line, rounded, and checked against a list of
    // three, indexes 0 to 2. Halves go to the even neighbour: 2.5 and 1.5 both give 2, 0.5 gives
    // 0. -1.5 becomes -2, which is outside, and so gives 0 like 3 does. "1e5" stops at the letter
    // and gives 1.
    const std::pair<const char*, int> cases[] = {
        {"1\r\n", 1}, {"2.5\r\n", 2}, {"1.5", 2},    {"0.5", 0}, {"-0.5", 0},       {"abc", 0},
        {"2abc", 2},  {" 2", 2},      {"3", 0},      {"-1", 0},  {"-2", 0},         {"-1.5", 0},
        {"", 0},      {"\r\n2", 0},   {"2\r\n0", 2}, {"1e5", 1}, {"99999999999", 0}};
    for (auto [line, index] : cases) {
        writeText(file(kDefaultMapFormatFileName), line);
        EXPECT_EQ(loaddefaultmapformat(file(kDefaultMapFormatFileName), 3), index) << '"' << line << '"';
    }
    // A missing file counts like a line without a number: the first format.
    EXPECT_EQ(loaddefaultmapformat(file("none.txt"), 3), 0);
}

TEST_F(DefaultFilesTest, DefaultLayerIsTheFirstLineOrTheBuiltInOne) {
    EXPECT_EQ(loaddefaultoptions(file(kDefaultSettingsFileName), kBuiltInDefaultLayer), kBuiltInDefaultLayer);
    // An empty file has no first line, so it gives the same result as no file.
    writeText(file(kDefaultSettingsFileName), "");
    EXPECT_EQ(loaddefaultoptions(file(kDefaultSettingsFileName), kBuiltInDefaultLayer), kBuiltInDefaultLayer);
    writeText(file(kDefaultSettingsFileName), "world 2 isometric\r\nsecond line\r\n");
    EXPECT_EQ(loaddefaultoptions(file(kDefaultSettingsFileName), kBuiltInDefaultLayer), "world 2 isometric");
    // The name is found without regard to case.
    std::filesystem::rename(file(kDefaultSettingsFileName), file("DEFAULTSETTINGS.TXT"));
    EXPECT_EQ(loaddefaultoptions(file(kDefaultSettingsFileName), kBuiltInDefaultLayer), "world 2 isometric");
}

TEST_F(DefaultFilesTest, SettingsFileOverridesTheDefaultFiles) {
    writeText(file(kDefaultSettingsFileName), "world 2 oblique\r\n");
    writeText(file(kDefaultMapFormatFileName), "1\r\n");
    links.loadStartUpFiles();
    EXPECT_EQ(mainWindow.defaultLayer(), "world 2 oblique");
    EXPECT_EQ(mainWindow.jobOptions().mapFormat, 1);
    // The default file sets the option in use but not the saved copy, so a later save of something
    // else does not carry its format into the settings file.
    EXPECT_EQ(mainWindow.savedJobOptions().mapFormat, 0);

    writeText(file(kSettingsFileName),
              "DefaultSettings\r\nworld 1 night\r\nAdvancedOptionsBatchMapFormat\r\n 2 \r\n");
    // The same files are read again, now with a settings file beside them: its layer and format
    // replace both values, and this time the saved copy follows.
    links.loadStartUpFiles();
    EXPECT_EQ(mainWindow.defaultLayer(), "world 1 night");
    EXPECT_EQ(mainWindow.jobOptions().mapFormat, 2);
    EXPECT_EQ(mainWindow.savedJobOptions().mapFormat, 2);
}

TEST_F(DefaultFilesTest, SavedNativeFormatLetsTheDefaultFileDecideAgain) {
    writeText(file(kDefaultMapFormatFileName), "2");
    // Format 0 is the first item, which the writer leaves out. With no key in the settings file,
    // the 2 from the default file stands again.
    mainWindow.jobOptions().mapFormat = 0;
    mainWindow.saveAdvancedOptions();
    links.loadStartUpFiles();
    EXPECT_EQ(mainWindow.jobOptions().mapFormat, 2);
}

TEST_F(DefaultFilesTest, NoSnoopingMarkerTicksItsOptionsWithoutWritingAndAlwaysWins) {
    // The marker works by being there; it has no content to read.
    writeText(file(kNoSnoopingFileName), "");
    writeText(file(kSettingsFileName), "worldFolderAlpha\r\n");
    links.loadStartUpFiles();
    EXPECT_TRUE(links.noSnooping());
    EXPECT_TRUE(settings.option(SettingsOption::WorldNameNoSnooping));
    EXPECT_TRUE(settings.option(SettingsOption::WorldFolderNoSnooping));
    EXPECT_TRUE(settings.option(SettingsOption::WorldFolderAlpha));
    // The options are ticked in the model, but reading must leave the settings file as it was.
    EXPECT_EQ(readText(file(kSettingsFileName)), "worldFolderAlpha\r\n");
    // The next write keeps them, also after the marker is gone.
    settings.trysave();
    const std::string written = readText(file(kSettingsFileName));
    EXPECT_NE(written.find("worldFolderNoSnooping\r\n"), std::string::npos);
    EXPECT_NE(written.find("worldNameNoSnooping\r\n"), std::string::npos);
}

TEST_F(DefaultFilesTest, SaveAsDefaultAndClearDefaultWriteTheSettingsFile) {
    // Proposed map names stay empty.
    settings.setOption(SettingsOption::WorldNameEmpty, true);
    mainWindow.startUp();
    mainWindow.editor().setChoice(Choice::Style, 3);
    mainWindow.saveAsDefault();
    // The blank before the line end belongs to the layer text and is kept in the file.
    const std::string saved = "DefaultSettings\r\nfolder \"World1\" name \"\" oblique north automirror \r\n";
    EXPECT_NE(readText(file(kSettingsFileName)).find(saved), std::string::npos);
    mainWindow.clearDefaultSettings();
    // Clearing stores the built-in layer as a text of its own; the key does not vanish from the
    // file.
    EXPECT_NE(readText(file(kSettingsFileName)).find("DefaultSettings\r\nworld 1 normal north\r\n"),
              std::string::npos);
    mainWindow.resetToDefault();
    EXPECT_EQ(mainWindow.editor().stack().selectedText(),
              "folder \"World1\" name \"\" normal north automirror ");
}

} // namespace
} // namespace ravelin
