/*
 * Checks how resolveWorldPaths turns a world selector, a custom path and a saves folder into a
 * full path and a world name. Expected results sit in tables or literals, and the options are read
 * again after the call because resolving can change them. Files are looked up by bare name in the
 * working folder, so each test first enters a TemporaryWorkingFolder, which keeps one test's log
 * or block list out of the next. The saves folder normally comes from the options; one test leaves
 * it empty and sets environment variables instead.
 */
#include "world/discovery/world_paths.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace ravelin {
namespace {

using testing::fileExists;
using testing::fileText;
using testing::TemporaryWorkingFolder;

// Sets an environment variable for the life of the object.
class ScopedVariable {
  public:
    // A null value removes the variable, while "" sets it to an empty string. The object keeps the
    // name pointer without copying the text, so the name must outlive it; string literals do.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before the change, because setenv or unsetenv may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, perhaps after someone else had set it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    // No value means the variable did not exist, so the destructor removes it rather than leaving
    // it empty.
    std::optional<std::string> old_;
};

// The default "/s/" keeps results independent of the machine's own variables; passing "" makes the
// resolver turn to APPDATA and HOME.
RenderOptions optionsFor(int selector, const std::string& customPath = "",
                         const std::string& environment = "/s/") {
    RenderOptions options;
    options.worldSelector = selector;
    options.customPath = customPath;
    options.environment = environment;
    return options;
}

TEST(WorldPaths, NamesAndFoldersBySelector) {
    TemporaryWorkingFolder folder;
    struct Row {
        int selector;
        const char* customPath;
        const char* worldFolder;
        const char* fullPath;
        const char* worldName;
        int selectorAfter;
    };
    const Row rows[] = {
        {1, "", "World1", "/s/World1", "world-1", 1},
        {5, "", "World5", "/s/World5", "world-5", 5},
        {6, "/games/mine", "", "/games/mine", "custom", 6},
        {7, "My World", "", "/s/My World", "My World", 6},
        {0, "", "", "/s/", "world-unknown", 0},
        {8, "x", "", "/s/", "world-unknown", 8},
        {-1, "", "", "/s/", "world-unknown", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.selector);
        // Built anew for each row, since the call writes to it: selector 7 with "My World" gives
        // "/s/My World" and comes back as 6.
        RenderOptions options = optionsFor(row.selector, row.customPath);
        const WorldPaths paths = resolveWorldPaths(options);
        EXPECT_EQ(paths.savesFolder, "/s/");
        EXPECT_EQ(paths.worldFolder, row.worldFolder);
        EXPECT_EQ(paths.fullPath, row.fullPath);
        EXPECT_EQ(paths.worldName, row.worldName);
        EXPECT_EQ(options.worldSelector, row.selectorAfter);
        EXPECT_FALSE(paths.savesFolderRefused);
    }
    // With verbosity left at its default, none of the rows may create a file.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// A saves folder is joined to the world's folder as a user expects, with or without its separator;
// a trailing backslash (the game's home form) stands for one. The saves folder itself is logged as
// given.
TEST(WorldPaths, SavesFolderIsJoinedWithOneSeparator) {
    TemporaryWorkingFolder folder;
    struct Row {
        const char* environment;
        int selector;
        const char* customPath;
        const char* fullPath;
    };
    const Row rows[] = {
        {"/path", 1, "", "/path/World1"},
        {"/path/", 1, "", "/path/World1"},
        {"/path\\", 1, "", "/path/World1"},
        {"/path", 7, "MyWorld", "/path/MyWorld"},
        {"/path/", 7, "MyWorld", "/path/MyWorld"},
        {"/path\\", 7, "MyWorld", "/path/MyWorld"},
        {"/path", 6, "/elsewhere/w", "/elsewhere/w"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.environment) + " " + row.customPath);
        RenderOptions options = optionsFor(row.selector, row.customPath, row.environment);
        const WorldPaths paths = resolveWorldPaths(options);
        EXPECT_EQ(paths.savesFolder, row.environment);
        EXPECT_EQ(paths.fullPath, row.fullPath);
    }
}

TEST(WorldPaths, GivenNameOverridesEveryDerivedName) {
    TemporaryWorkingFolder folder;
    // One selector for each way of naming: numbered world, custom path, named folder and unknown.
    for (int selector : {2, 6, 7, 0}) {
        RenderOptions options = optionsFor(selector, "Derived");
        options.worldName = "Given";
        EXPECT_EQ(resolveWorldPaths(options).worldName, "Given");
    }
}

TEST(WorldPaths, SavesFolderFromTheEnvironmentVariables) {
    TemporaryWorkingFolder folder;
    {
        ScopedVariable appData("APPDATA", "/appdata");
        RenderOptions options = optionsFor(3, "", "");
        EXPECT_EQ(resolveWorldPaths(options).fullPath, "/appdata/.minecraft/saves/World3");
    }
    {
        // An empty APPDATA counts as absent, so the path is built from HOME.
        ScopedVariable appData("APPDATA", "");
        ScopedVariable home("HOME", "/home/player");
        RenderOptions options = optionsFor(7, "Named", "");
        EXPECT_EQ(resolveWorldPaths(options).fullPath, "/home/player/.minecraft/saves/Named");
    }
}

TEST(WorldPaths, OverlongSavesFolderIsRefused) {
    TemporaryWorkingFolder folder;
    // One slash, the maximum less 2 letters and a closing slash make exactly kMaxSavesFolderLength
    // characters, the longest folder accepted. Appending "x/" below goes over it by two.
    const std::string longest = "/" + std::string(kMaxSavesFolderLength - 2, 's') + "/";
    RenderOptions fits = optionsFor(1, "", longest);
    EXPECT_FALSE(resolveWorldPaths(fits).savesFolderRefused);

    RenderOptions tooLong = optionsFor(1, "", longest + "x/");
    EXPECT_TRUE(resolveWorldPaths(tooLong).savesFolderRefused);
    RenderOptions tooLongFolder = optionsFor(7, "w", longest + "x/");
    EXPECT_TRUE(resolveWorldPaths(tooLongFolder).savesFolderRefused);
    // A custom path does not lie in the saves folder.
    RenderOptions custom = optionsFor(6, "/w", longest + "x/");
    EXPECT_FALSE(resolveWorldPaths(custom).savesFolderRefused);
}

TEST(WorldPaths, WriteNoBlockList) {
    // The run makes the block list; finding the world leaves every file as it was.
    TemporaryWorkingFolder folder;
    testing::writeFile("world-2Blocks.txt", "old list");
    RenderOptions options = optionsFor(2);
    options.listAllBlocks = 1;
    EXPECT_EQ(resolveWorldPaths(options).worldName, "world-2");
    EXPECT_EQ(fileText("world-2Blocks.txt"), "old list");

    // Assigning fresh options also clears the block list flag, so it is set again.
    options = optionsFor(7, "Farm");
    options.listAllBlocks = 1;
    options.worldName = "Named";
    EXPECT_EQ(resolveWorldPaths(options).worldName, "Named");
    EXPECT_FALSE(fileExists("NamedBlocks.txt"));
    EXPECT_FALSE(fileExists("FarmBlocks.txt"));
}

TEST(WorldPaths, LogLines) {
    TemporaryWorkingFolder folder;
    RenderOptions options = optionsFor(3);
    options.verbosity = 1;
    resolveWorldPaths(options);
    // The whole file is compared, so an extra, missing or reordered line fails.
    EXPECT_EQ(fileText("problemTracker.txt"), "Preparing paths\n"
                                              "AppData environment: /s/\n"
                                              "Alpha-style world folder: World3\n"
                                              "World name: world-3\n"
                                              "Full path to world: /s/World3\n");
}

TEST(WorldPaths, NoLogWithoutVerbosity) {
    TemporaryWorkingFolder folder;
    RenderOptions options = optionsFor(3);
    resolveWorldPaths(options);
    EXPECT_FALSE(fileExists("problemTracker.txt"));
}

} // namespace
} // namespace ravelin
