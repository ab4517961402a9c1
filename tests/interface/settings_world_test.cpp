// World names and the world list: the naming rules for local folders and network paths, the
// listing of the saves folder with its Alpha entries and its fallback, the handlers of the world
// list, the custom path box and the map name box, and remembering custom paths.

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/main_window_model.h"
#include "platform/file_exists.h"
#include "settings/main_window_settings.h"
#include "settings/settings_window_model.h"
#include "settings/world_list.h"
#include "settings/world_naming.h"
#include "settings_test_files.h"
#include "world_builder.h"

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using test_files::writeText;
using Items = std::vector<std::string>;

// A saves folder with worlds that hold level.dat in several spellings, one without, and a file.
class SavesFolderTest : public ::testing::Test {
  protected:
    SavesFolderTest() {
        // An empty second string marks a world without a level file: "empty" gets its folder and
        // nothing in it. The three spellings let the tests show that the search ignores case.
        for (const auto& [world, levelFile] :
             {std::pair{"beta", "level.dat"}, std::pair{"Alpha", "LEVEL.DAT"},
              std::pair{"World1", "Level.dat"}, std::pair{"empty", ""}}) {
            fs::create_directories(saves() / world);
            if (*levelFile != '\0') writeText(saves() / world / levelFile, "x");
        }
        // A folder named level.dat is no file.
        fs::create_directories(saves() / "dirty" / "level.dat");
        writeText(saves() / "notes.txt", "x");
    }
    fs::path saves() const { return folder.path() / "saves"; }
    // The closing separator lets tests append a world name directly, as in savesText() + "beta".
    std::string savesText() const { return saves().string() + "/"; }

    // As a base class member, this folder exists before the members of a derived fixture are built
    // and is removed after they are gone.
    test_support::TempFolder folder;
};

TEST_F(SavesFolderTest, FileSearchFindsNamesWithoutRegardToCaseAndPatterns) {
    using interface_platform::FileSearch;
    using interface_platform::searchFiles;
    // The file on disk is LEVEL.DAT, so an exact comparison would miss it here.
    EXPECT_EQ(searchFiles((saves() / "Alpha" / "level.dat").string()), FileSearch::Found);
    EXPECT_EQ(searchFiles((saves() / "empty" / "level.dat").string()), FileSearch::NotFound);
    EXPECT_EQ(searchFiles((saves() / "dirty" / "level.dat").string()), FileSearch::NotFound);
    EXPECT_EQ(searchFiles((saves() / "missing" / "level.dat").string()), FileSearch::NotFound);
    // A path that runs through a plain file is an ordinary miss, not a failed search.
    EXPECT_EQ(searchFiles((saves() / "notes.txt" / "level.dat").string()), FileSearch::NotFound);
    EXPECT_EQ(searchFiles((saves() / "NOTES.*").string()), FileSearch::Found);
    EXPECT_EQ(searchFiles((saves() / "n?tes.tx?").string()), FileSearch::Found);
    // The pattern looks at the saves folder itself and does not descend: the level.dat files lie
    // one folder deeper, so nothing matches.
    EXPECT_EQ(searchFiles((saves() / "*.dat").string()), FileSearch::NotFound);
    // With the closing separator no file name is left to search for, which counts as not found
    // although the folder exists.
    EXPECT_EQ(searchFiles(savesText()), FileSearch::NotFound);
    // A search that fails (a link that loops) counts as found for FileExists.
    fs::create_symlink(folder.path() / "loop", folder.path() / "loop");
    EXPECT_EQ(searchFiles((folder.path() / "loop" / "level.dat").string()), FileSearch::Failed);
    // FileExists therefore answers false for a definite miss, while a search that could not be
    // carried out answers true.
    EXPECT_TRUE(interface_platform::FileExists((folder.path() / "loop" / "level.dat").string()));
    EXPECT_FALSE(interface_platform::FileExists((saves() / "empty" / "level.dat").string()));

    // The pattern must cover the whole name: "a*b*c" fits "aXbYc" but not "aXbYcd", where the "d"
    // is left over. A "*" may stand for nothing, so it fits the empty name, while "?" needs
    // exactly one character.
    const std::tuple<const char*, const char*, bool> patterns[] = {{"renderJob*", "RENDERJOB12.LOG", true},
                                                                   {"*", "", true},
                                                                   {"a*b*c", "aXbYc", true},
                                                                   {"a*b*c", "aXbYcd", false},
                                                                   {"?", "", false},
                                                                   {"*.log", "a.log.png", false},
                                                                   {"**x", "abx", true},
                                                                   {"a?c", "abc", true},
                                                                   {"abc", "ab", false}};
    for (auto [pattern, name, matches] : patterns)
        EXPECT_EQ(interface_platform::matchesNoCase(pattern, name), matches) << pattern << " " << name;
}

TEST_F(SavesFolderTest, LocalNamesFollowTheOptions) {
    const std::string beta = savesText() + "beta";
    EXPECT_EQ(checkcustomname(beta, {}), "beta");
    EXPECT_EQ(checkcustomname(savesText() + "Alpha", {}), "Alpha");
    // By default the name is given only if the folder holds a level.dat. "empty" exists and World3
    // does not, yet both give the same text.
    EXPECT_EQ(checkcustomname(savesText() + "empty", {}), kLevelDatNotFound);
    EXPECT_EQ(checkcustomname(savesText() + "World3", {}), kLevelDatNotFound);
    // Either option skips the look at the disk, so the last part of the path is returned even for
    // a folder that does not exist.
    EXPECT_EQ(checkcustomname(savesText() + "World3", {.nameNoSnooping = true}), "World3");
    EXPECT_EQ(checkcustomname(savesText() + "World3", {.noSnooping = true}), "World3");
    EXPECT_EQ(checkcustomname(beta, {.nameEmpty = true}), "");
    EXPECT_EQ(checkcustomname("plain", {.noSnooping = true}), "plain");
    // Backslashes separate folders here too, though the file system under test does not treat them
    // so.
    EXPECT_EQ(checkcustomname("C:\\games\\saves\\Mine", {.noSnooping = true}), "Mine");
    fs::create_symlink(folder.path() / "loop", folder.path() / "loop");
    // The looping link makes the search fail instead of miss, and that has a text of its own,
    // apart from kLevelDatNotFound.
    EXPECT_EQ(checkcustomname((folder.path() / "loop").string(), {}), kFolderNotFound);
}

TEST(WorldNaming, NetworkPathsGetTheServerNameInFront) {
    const std::string survival = "\\\\192.168.0.5\\games\\saves\\Survival";
    // The result is the server name, "_" and the last part of the path. Dots become "-" in the
    // server name only, so "World.Two" keeps its dot, and nameNoParsing leaves the server's dots
    // as well. nameEmpty drops the world's part but leaves "192-168-0-5_", unless the prefix is
    // switched off too. A path that is only a server name gets no "_", and nameEmpty empties it
    // entirely.
    const std::tuple<std::string, NamingOptions, std::string> cases[] = {
        {survival, {}, "192-168-0-5_Survival"},
        {survival, {.nameNoServerPrefix = true}, "Survival"},
        {survival, {.nameNoParsing = true}, "192.168.0.5_Survival"},
        {survival, {.nameEmpty = true}, "192-168-0-5_"},
        {survival, {.nameEmpty = true, .nameNoServerPrefix = true}, ""},
        {"//host.example/share/World.Two", {}, "host-example_World.Two"},
        {"\\\\my.host", {}, "my-host"},
        {"\\\\my.host", {.nameNoParsing = true}, "my.host"},
        {"\\\\my.host", {.nameEmpty = true}, ""},
        // The later of the first "\" and the first "/" ends the server name.
        {"\\\\srv/share\\w", {}, "srv/share_w"},
        {"/\\a.b\\c", {}, "a-b_c"},
    };
    for (const auto& [path, options, name] : cases) {
        EXPECT_TRUE(isNetworkPath(path));
        EXPECT_EQ(checkservername(path, options), name) << path;
    }
    // Two leading separators of either kind make a network path, as "/\a.b\c" shows above. One is
    // not enough, and a text of a single character must be handled too.
    EXPECT_FALSE(isNetworkPath("/srv/saves"));
    EXPECT_FALSE(isNetworkPath("\\"));
}

TEST_F(SavesFolderTest, ListsWorldsThatHoldLevelDatByName) {
    const WorldListing listing = loadworldfolders(savesText(), {}, {});
    // The order ignores case: by plain character codes "World1" would come before "beta". "empty"
    // and "dirty" are left out because neither holds a file named level.dat, and "Custom" closes
    // the list.
    EXPECT_EQ(listing.items, (Items{"Alpha", "beta", "World1", "Custom"}));
    EXPECT_TRUE(listing.warning.empty());

    // The Alpha entries come first, whether such folders exist or not; a real World1 shows twice.
    EXPECT_EQ(loadworldfolders(savesText(), {.folderAlpha = true}, {}).items,
              (Items{"World1", "World2", "World3", "World4", "World5", "Alpha", "beta", "World1", "Custom"}));
    // The Alpha entries are fixed names, so they remain when the folder is not read, while Alpha,
    // beta and the second World1 disappear.
    EXPECT_EQ(loadworldfolders(savesText(), {.folderNoSnooping = true, .folderAlpha = true}, {}).items,
              (Items{"World1", "World2", "World3", "World4", "World5", "Custom"}));
    EXPECT_EQ(loadworldfolders(savesText(), {.folderNoSnooping = true}, {}).items, Items{"Custom"});
    // Without the closing separator the folder lists the same worlds.
    for (const std::string& typed : {savesText(), saves().string()}) {
        EXPECT_EQ(loadworldfolders(typed, {}, {}).items, (Items{"Alpha", "beta", "World1", "Custom"}))
            << typed;
        // nameNoSnooping concerns the proposed names only; the listing still checks each folder
        // for its level.dat, so "empty" stays out.
        EXPECT_EQ(loadworldfolders(typed, {}, {.nameNoSnooping = true}).items,
                  (Items{"Alpha", "beta", "World1", "Custom"}))
            << typed;
    }
}

TEST_F(SavesFolderTest, MissingSavesFolderGivesTheWarningAndTheFallback) {
    // A folder that does not exist, an empty path and a plain file all count as a failed listing.
    for (const std::string& path : {savesText() + "missing/", std::string(), savesText() + "notes.txt"}) {
        const WorldListing listing = loadworldfolders(path, {.folderAlpha = true}, {});
        // What is left are the entries that need no disk: World1 to World5 because folderAlpha is
        // set, then "Custom".
        EXPECT_EQ(listing.items, (Items{"World1", "World2", "World3", "World4", "World5", "Custom"}));
        // The lines of the warning are parted by "\r" alone, and the path appears exactly as it
        // was given, even when it is empty.
        EXPECT_EQ(listing.warning,
                  "Warning: Could not load the list of world folders from the minecraft saves folder.\r"
                  "Attempted to open: " +
                      path +
                      "\rPlease check the folder's permissions and the saves folder setting.\rPlease change "
                      "the settings "
                      "regarding world folder loading and/or world name generation at the Advanced Interface "
                      "Settings");
    }
}

TEST(SharedWorlds, ListsTheWorldsThatHoldLevelDat) {
    const fs::path worlds = RAVELIN_SHARED_WORLDS;
    // The folder is fixed when the tests are built and may be absent on this machine, in which
    // case the test is skipped.
    if (!fs::is_directory(worlds)) GTEST_SKIP() << "no shared worlds";
    const WorldListing listing = loadworldfolders(worlds.string() + "/", {}, {});
    Items expected;
    for (const fs::directory_entry& entry : fs::directory_iterator(worlds))
        if (entry.is_directory() && fs::exists(entry.path() / "level.dat"))
            expected.push_back(entry.path().filename().string());
    std::sort(expected.begin(), expected.end());
    expected.emplace_back("Custom");
    // At least one world besides "Custom" is needed, or a folder without worlds would pass without
    // showing anything.
    ASSERT_GE(expected.size(), 2U);
    EXPECT_EQ(listing.items, expected);
}

// The main window with its world handlers wired to a settings window.
class WorldHandlersTest : public SavesFolderTest {
  protected:
    // The tests work on the temporary saves folder, and settings.dat goes to its parent. The
    // Custom option has to be chosen for the custom path to count, since AppData leads to another
    // folder.
    WorldHandlersTest() {
        settings.setFolder(folder.path());
        settings.setCurrentlyLoading(true);
        settings.selectSavePathOption(SavePathOption::Custom);
        settings.setCustomSavePath(savesText());
        settings.setCurrentlyLoading(false);
    }
    // The world list is filled first because the main window's start reads the default layer,
    // which chooses World1 from that list. It is not part of the constructor, so that a test can
    // change settings beforehand. The empty text means that the listing gave no warning.
    void startUp() {
        EXPECT_EQ(links.loadworldfolders(), "");
        mainWindow.startUp();
    }
    LayerEditor& editor() { return mainWindow.editor(); }
    const std::string& mapName() { return editor().controls().text(Field::MapName); }
    std::string entry() { return editor().stack().selectedText(); }

    // The lookup answers each name with an empty string, which keeps the real environment out of
    // these settings.
    SettingsWindowModel settings{[](const char*) { return std::string(); }};
    MainWindowModel mainWindow;
    // Declared last because it is built from the two models above: it is constructed after them
    // and destroyed before them.
    MainWindowSettings links{mainWindow, settings};
};

TEST_F(WorldHandlersTest, ChoosingAWorldProposesItsFolderName) {
    startUp();
    EXPECT_EQ(editor().controls().worldItems, (Items{"Alpha", "beta", "World1", "Custom"}));
    // Reading the default layer chooses World1, which proposes its folder name.
    EXPECT_EQ(entry(), "folder \"World1\" name \"World1\" normal north automirror ");
    // The number is a position in the list counted from 0: 0 is Alpha, 1 beta, 2 World1 and 3
    // "Custom".
    editor().clickWorld(1);
    EXPECT_EQ(mapName(), "beta");
    EXPECT_FALSE(editor().controls().customPathEnabled);
    EXPECT_EQ(entry(), "folder \"beta\" name \"beta\" normal north automirror ");
    editor().clickWorld(3);
    EXPECT_TRUE(editor().controls().customPathEnabled);
    // "Custom" keeps no name of the world chosen before: the empty path names no world folder.
    EXPECT_EQ(entry(), "custom \"\" name \"Level.dat NOT FOUND\" normal north automirror ");
}

// The map name names the renderer's status and statistics file: whenever the world choice changes,
// the name follows the new choice, so that no job writes under the name of the world chosen before.
TEST_F(WorldHandlersTest, ChoosingCustomNamesTheMapAfterTheCustomPath) {
    struct Case {
        const char* name;
        std::string path;
        bool nameNoSnooping;
        std::string mapName;
    };
    // With an empty path the option decides between the "not found" text and an empty name.
    // "Alpha/" still gives "Alpha", because the closing separator is ignored when "Custom" is
    // chosen. The network path is named from its text alone.
    const Case cases[] = {
        {"empty path", "", false, std::string(kLevelDatNotFound)},
        {"empty path, no disk checks", "", true, ""},
        {"world folder", savesText() + "Alpha", false, "Alpha"},
        {"world folder with its closing separator", savesText() + "Alpha/", false, "Alpha"},
        {"folder without level.dat", savesText() + "empty", false, std::string(kLevelDatNotFound)},
        {"network path", "//192.168.0.5/games/saves/Survival", false, "192-168-0-5_Survival"},
    };
    startUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, since the option would otherwise carry over from the case
        // before.
        settings.setOption(SettingsOption::WorldNameNoSnooping, c.nameNoSnooping);
        editor().clickWorld(3);
        editor().setText(Field::CustomPath, c.path);
        // Going to beta and back proves that the choice itself works out the name. Without this
        // detour the name could simply be left from typing the path.
        editor().clickWorld(1);
        ASSERT_EQ(mapName(), "beta");
        editor().clickWorld(3);
        EXPECT_EQ(mapName(), c.mapName);
        EXPECT_EQ(entry(), "custom \"" + c.path + "\" name \"" + c.mapName + "\" normal north automirror ");
    }
    // A saved entry keeps its own name when it is read back.
    editor().stack().setSelectedText("custom \"" + savesText() + "Alpha\" name \"Mine\" normal north ");
    // The path in this entry would propose "Alpha", so "Mine" shows that reading an entry does not
    // run the naming again.
    editor().stack().handleSelection();
    EXPECT_EQ(mapName(), "Mine");
}

TEST_F(WorldHandlersTest, MissingAlphaWorldProposesLevelDatNotFound) {
    settings.setOption(SettingsOption::WorldFolderAlpha, true);
    startUp();
    // With the Alpha entries in front, position 2 is World3. No such folder exists, so the check
    // for level.dat fails.
    editor().clickWorld(2);
    EXPECT_EQ(editor().controls().worldText(), "World3");
    EXPECT_EQ(mapName(), kLevelDatNotFound);
    settings.setOption(SettingsOption::WorldNameEmpty, true);
    // The changed option takes effect with the next choice, here World2, which is missing as well
    // but now gives an empty name.
    editor().clickWorld(1);
    EXPECT_EQ(mapName(), "");
}

TEST_F(WorldHandlersTest, TypingACustomPathProposesItsName) {
    startUp();
    editor().clickWorld(3);
    editor().setText(Field::CustomPath, savesText() + "Alpha");
    EXPECT_EQ(mapName(), "Alpha");
    EXPECT_EQ(entry(), "custom \"" + savesText() + "Alpha\" name \"Alpha\" normal north automirror ");
    // A path ending with a separator changes nothing until the next character.
    editor().setText(Field::CustomPath, savesText());
    EXPECT_EQ(mapName(), "Alpha");
    // The entry keeps the old path as well as the old name, so path and name still belong
    // together.
    EXPECT_EQ(entry(), "custom \"" + savesText() + "Alpha\" name \"Alpha\" normal north automirror ");
    // Quotes are taken out of the box's own text, as they delimit the values in an entry.
    editor().setText(Field::CustomPath, savesText() + "b\"et\"a");
    EXPECT_EQ(editor().controls().text(Field::CustomPath), savesText() + "beta");
    EXPECT_EQ(mapName(), "beta");
    editor().setText(Field::CustomPath, "\\\\192.168.0.5\\games\\saves\\Survival");
    EXPECT_EQ(mapName(), "192-168-0-5_Survival");
    EXPECT_EQ(entry(),
              "custom \"\\\\192.168.0.5\\games\\saves\\Survival\" name \"192-168-0-5_Survival\" normal "
              "north automirror ");
}

TEST_F(WorldHandlersTest, MapNameLosesSlashesAndQuotes) {
    startUp();
    // The text typed is my/"best\" map; without its slash, backslash and two quotes it is "mybest
    // map".
    editor().setText(Field::MapName, "my/\"best\\\" map");
    EXPECT_EQ(mapName(), "mybest map");
    EXPECT_EQ(entry(), "folder \"World1\" name \"mybest map\" normal north automirror ");
}

TEST_F(WorldHandlersTest, RemembersNewCustomPathsOnceWithoutRegardToCase) {
    const std::string one = (folder.path() / "One").string();
    const std::string two = (folder.path() / "two").string();
    // The same folder spelled otherwise, on a file system that tells case apart.
    const std::string oneUpper = (folder.path() / "ONE").string();
    // The folders must exist, as a path that leads nowhere is not remembered. They need no
    // level.dat.
    for (const std::string& path : {one, two, oneUpper})
        fs::create_directories(path);
    startUp();
    links.trysavecustommap();
    EXPECT_TRUE(settings.history().entries().empty()) << "a folder of the list is no custom path";
    editor().clickWorld(3);
    links.trysavecustommap();
    EXPECT_TRUE(settings.history().entries().empty()) << "the empty path";
    editor().setText(Field::CustomPath, one);
    // The main window's own call reaches the same history through the links.
    mainWindow.trysavecustommap();
    // "ONE" is a different folder on this file system but counts as a repeat of "One", so the
    // first spelling stays and no entry is added.
    editor().setText(Field::CustomPath, oneUpper);
    links.trysavecustommap();
    editor().setText(Field::CustomPath, two);
    links.trysavecustommap();
    EXPECT_EQ(settings.history().entries(), (Items{one, two}));
    EXPECT_EQ(mainWindow.customPathItems(), settings.history().entries());

    // The third folder exists and is new, so only the option can keep it out of the history.
    settings.setOption(SettingsOption::CustomPathNoSaving, true);
    fs::create_directories(folder.path() / "three");
    editor().setText(Field::CustomPath, (folder.path() / "three").string());
    links.trysavecustommap();
    EXPECT_EQ(settings.history().entries().size(), 2U);
}

TEST_F(WorldHandlersTest, PathsThatLeadNowhereAreNotRemembered) {
    writeText(folder.path() / "notes.txt", "");
    startUp();
    editor().clickWorld(3);
    // A saves folder or world folder that does not exist, a file, and a mistyped path.
    for (const fs::path& path : {folder.path() / "missing" / "saves", folder.path() / "notes.txt",
                                 fs::path(savesText() + "Alpah")}) {
        editor().setText(Field::CustomPath, path.string());
        links.trysavecustommap();
    }
    EXPECT_TRUE(settings.history().entries().empty());
    EXPECT_TRUE(mainWindow.customPathItems().empty());
    // The same steps with a real world folder add an entry, which shows that the earlier refusals
    // were due to the paths.
    editor().setText(Field::CustomPath, savesText() + "Alpha");
    links.trysavecustommap();
    EXPECT_EQ(settings.history().entries(), Items{savesText() + "Alpha"});
}

TEST_F(WorldHandlersTest, SavesFolderWithoutItsSeparatorNamesItsWorlds) {
    // Typed as users type folders; also what a restart reads back from the settings file.
    settings.setCurrentlyLoading(true);
    settings.setCustomSavePath(saves().string());
    settings.setCurrentlyLoading(false);
    startUp();
    EXPECT_EQ(editor().controls().worldItems, (Items{"Alpha", "beta", "World1", "Custom"}));
    // The separator has to be supplied when folder and world are joined. Otherwise the path would
    // end in "savesWorld1", and the name would be "Level.dat NOT FOUND".
    EXPECT_EQ(entry(), "folder \"World1\" name \"World1\" normal north automirror ");
    editor().clickWorld(1);
    EXPECT_EQ(mapName(), "beta");
}

TEST_F(WorldHandlersTest, FailedListingWarnsOnceAndStopsLookingAtTheDisk) {
    // The listing is called directly because startUp() expects no warning.
    settings.setCustomSavePath(savesText() + "missing/");
    const std::string warning = links.loadworldfolders();
    EXPECT_NE(warning.find("Attempted to open: " + savesText() + "missing/\r"), std::string::npos);
    EXPECT_TRUE(links.noSnooping());
    EXPECT_EQ(editor().controls().worldItems, Items{"Custom"});
    // No such folder exists, and by default the answer would be kLevelDatNotFound. After the
    // failed listing the bare name comes back unchecked.
    EXPECT_EQ(links.checkcustomname(savesText() + "nowhere"), "nowhere");
}

TEST_F(WorldHandlersTest, SettingsLinksAnswerForJobs) {
    EXPECT_EQ(mainWindow.getSavePath(), savesText());
    EXPECT_FALSE(mainWindow.defaultSaveLocation());
    settings.selectSavePathOption(SavePathOption::AppData);
    EXPECT_TRUE(mainWindow.defaultSaveLocation());
    // The home part is empty because the fixture's lookup knows no variables, so the path starts
    // at "/.minecraft".
    EXPECT_EQ(mainWindow.getSavePath(), "/.minecraft/saves/");
    // Any file written by earlier changes is removed first, so that finding it again proves
    // trysave() wrote it.
    fs::remove(folder.path() / "settings.dat");
    mainWindow.trysave();
    EXPECT_TRUE(fs::exists(folder.path() / "settings.dat"));
}

} // namespace
} // namespace ravelin
