// The interface's working folder: the user's own for an installed interface, else the program
// folder when it can be written and is not on the PATH.

#include "platform/working_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "world_builder.h"

namespace ravelin::interface_platform {
namespace {

namespace fs = std::filesystem;

// The map moves into the returned lambda, which owns its values and stays usable after this call.
// An unset name gives an empty string, so unset and empty look alike to the code that asks.
Lookup environmentOf(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) {
        const auto found = values.find(name);
        return found == values.end() ? std::string() : found->second;
    };
}

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "x";
}

// An install tree as `cmake --install` makes it: the programs in bin, the textures in
// share/ravelin-g.
fs::path installTree(const fs::path& prefix) {
    for (const char* program : {"Ravelin_G", "ravelin_g_renderer", "ravelin_g_post_processor"})
        touch(prefix / "bin" / program);
    touch(prefix / "share" / "ravelin-g" / "texture.png");
    touch(prefix / "share" / "ravelin-g" / "WLF.png");
    return prefix / "bin";
}

// The program folder of a build or an unpacked folder: programs and textures side by side.
fs::path programFolder(const fs::path& folder) {
    for (const char* file : {"Ravelin_G", "ravelin_g_renderer", "texture.png", "WLF.png"})
        touch(folder / file);
    return folder;
}

TEST(WorkingFolder, InstalledAlwaysWorksInTheUsersOwnFolder) {
    struct Case {
        const char* what;
        fs::path program;
        ProgramFolderFacts facts;
        std::map<std::string, std::string> environment;
        fs::path folder;
        fs::path programs;
    };
    const std::map<std::string, std::string> both = {{"XDG_DATA_HOME", "/home/ann/data"},
                                                     {"HOME", "/home/ann"}};
    const fs::path own = "/home/ann/data/ravelin-g";
    const Case cases[] = {
        {"portable", "/srv/ravelin", {false, true, false}, both, "/srv/ravelin", ""},
        {"installed, cannot write beside itself", "/usr/bin", {true, false, true}, both, own, "/usr/bin"},
        {"installed, could write beside itself",
         "/root/.local/bin",
         {true, true, false},
         both,
         own,
         "/root/.local/bin"},
        {"portable, cannot be written",
         "/media/cd/ravelin",
         {false, false, false},
         both,
         own,
         "/media/cd/ravelin"},
        {"portable, on the PATH", "/home/ann/ravelin", {false, true, true}, both, own, "/home/ann/ravelin"},
        {"installed, HOME",
         "/usr/bin",
         {true, false, true},
         {{"HOME", "/home/ann"}},
         "/home/ann/.local/share/ravelin-g",
         "/usr/bin"},
        {"relative XDG_DATA_HOME is ignored",
         "/usr/bin",
         {true, false, true},
         {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ann"}},
         "/home/ann/.local/share/ravelin-g",
         "/usr/bin"},
        {"no home, not on the PATH", "/opt/ravelin", {true, false, false}, {}, "/opt/ravelin", ""},
        {"no home, on the PATH: left as it was", "/usr/bin", {true, false, true}, {}, "", "/usr/bin"},
        {"program folder unknown", "", {false, true, false}, both, "", ""},
    };
    for (const Case& c : cases) {
        const WorkingFolder choice = chooseWorkingFolder(c.program, c.facts, environmentOf(c.environment));
        EXPECT_EQ(choice.folder, c.folder) << c.what;
        EXPECT_EQ(choice.programs, c.programs) << c.what;
    }
}

TEST(WorkingFolder, InstallTreeIsInstalledAndBuildOrUnpackedFoldersAreNot) {
    test_support::TempFolder root;
    // Made by root in a temporary folder: writable, and installed all the same.
    const fs::path installed = installTree(root.path() / "prefix");
    EXPECT_TRUE(folderWritable(installed));
    EXPECT_TRUE(installedProgramFolder(installed));

    // A build folder: its program folder holds the textures, and its parent the build's cache.
    const fs::path build = programFolder(root.path() / "build" / "release" / "bin");
    touch(root.path() / "build" / "release" / "CMakeCache.txt");
    EXPECT_FALSE(installedProgramFolder(build));
    // A build folder with the install's data folder beside it stays a build folder.
    touch(root.path() / "build" / "release" / "share" / "ravelin-g" / "texture.png");
    EXPECT_FALSE(installedProgramFolder(build));
    fs::remove(build / "texture.png");
    EXPECT_FALSE(installedProgramFolder(build));

    // An unpacked folder: programs and textures side by side.
    EXPECT_FALSE(installedProgramFolder(programFolder(root.path() / "unpacked" / "ravelin-g")));
    // The install's data folder beside an unpacked folder does not make it installed.
    const fs::path mixed = installTree(root.path() / "mixed");
    touch(mixed / "texture.png");
    EXPECT_FALSE(installedProgramFolder(mixed));
    // Programs without their data folder are no install.
    fs::remove_all(root.path() / "prefix" / "share");
    EXPECT_FALSE(installedProgramFolder(installed));
    EXPECT_FALSE(installedProgramFolder(""));
}

TEST(WorkingFolder, FoldersOfThePathAreFoundAsTheFileSystemResolvesThem) {
    test_support::TempFolder root;
    const fs::path bin = root.path() / "bin";
    fs::create_directories(bin);
    fs::create_directory_symlink(bin, root.path() / "link");
    const std::string folder = bin.string();
    struct Case {
        std::string path;
        bool onPath;
    };
    const Case cases[] = {
        {folder, true},
        {"/usr/bin:" + folder + ":/bin", true},
        {"/usr/bin:" + folder + "/", true},
        {(root.path() / "link").string(), true},
        {(root.path() / "other" / ".." / "bin").string(), true},
        {"/usr/bin:/bin", false},
        {"", false},
        {"::.", false},
        {folder + "x", false},
        {root.path().string(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(folderOnPath(bin, c.path), c.onPath) << c.path;
    // Relative entries name no folder of their own, also when they lead to it from here.
    const fs::path previous = fs::current_path();
    fs::current_path(bin);
    EXPECT_FALSE(folderOnPath(bin, ".:"));
    fs::current_path(previous);
}

// The start itself: the working folder it enters, and where a job script then goes.
TEST(WorkingFolder, StartEntersTheUsersFolderForAnInstallAndForAFolderOnThePath) {
    test_support::TempFolder root;
    const fs::path data = root.path() / "data";
    const fs::path installed = installTree(root.path() / "prefix");
    const fs::path portable = programFolder(root.path() / "portable");
    const fs::path previous = fs::current_path();
    struct Case {
        const char* what;
        fs::path program;
        std::string path;
        fs::path folder;
        fs::path programs;
    };
    const Case cases[] = {
        {"installed", installed, "/usr/bin", data / "ravelin-g", installed},
        {"installed, on the PATH", installed, installed.string() + ":/usr/bin", data / "ravelin-g",
         installed},
        {"portable", portable, "/usr/bin", portable, ""},
        {"portable, on the PATH", portable, "/usr/bin:" + portable.string(), data / "ravelin-g", portable},
    };
    for (const Case& c : cases) {
        const WorkingFolder entered = enterWorkingFolder(
            c.program,
            environmentOf({{"XDG_DATA_HOME", data.string()}, {"HOME", "/nonexistent"}, {"PATH", c.path}}));
        EXPECT_EQ(entered.folder, c.folder) << c.what;
        EXPECT_EQ(entered.programs, c.programs) << c.what;
        EXPECT_EQ(fs::current_path(), fs::canonical(c.folder)) << c.what;
        // A job script goes into the current folder: never into one of the PATH.
        EXPECT_FALSE(folderOnPath(fs::current_path(), c.path)) << c.what;
        fs::current_path(previous);
    }
}

TEST(WorkingFolder, UsersFolderThatCannotBeMadeLeavesAFolderOfThePathAlone) {
    test_support::TempFolder root;
    const fs::path installed = installTree(root.path() / "prefix");
    const fs::path blocked = root.path() / "file";
    touch(blocked);
    const fs::path previous = fs::current_path();
    fs::current_path(root.path());
    // XDG_DATA_HOME names a file: the user's folder cannot be made in it.
    const WorkingFolder entered = enterWorkingFolder(
        installed, environmentOf({{"XDG_DATA_HOME", blocked.string()}, {"PATH", installed.string()}}));
    EXPECT_EQ(entered.folder, fs::path());
    EXPECT_EQ(entered.programs, installed);
    EXPECT_EQ(fs::current_path(), fs::canonical(root.path()));
    fs::current_path(previous);
}

TEST(WorkingFolder, WritableIsTriedWithAFileThatIsRemovedAgain) {
    test_support::TempFolder folder;
    EXPECT_TRUE(folderWritable(folder.path()));
    // An empty folder afterwards shows that the trial file is gone.
    EXPECT_TRUE(fs::is_empty(folder.path()));
    // A folder that does not exist counts as not writable.
    EXPECT_FALSE(folderWritable(folder.path() / "missing"));
    // /proc takes no new files, whoever asks.
    EXPECT_FALSE(folderWritable("/proc"));
}

} // namespace
} // namespace ravelin::interface_platform
