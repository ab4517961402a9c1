// The interface's working folder: the program folder when it can be written, else the user's own.

#include "platform/working_folder.h"

#include <gtest/gtest.h>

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

TEST(WorkingFolder, ProgramFolderWhenWritableElseTheUsersOwn) {
    struct Case {
        const char* what;
        fs::path program;
        bool writable;
        std::map<std::string, std::string> environment;
        fs::path folder;
        fs::path programs;
    };
    const std::map<std::string, std::string> both = {{"XDG_DATA_HOME", "/home/ann/data"},
                                                     {"HOME", "/home/ann"}};
    // A non-empty last column means the working folder moved to the user's own and tells where the
    // programs stayed. With XDG_DATA_HOME "data" the value is not absolute, so HOME decides and
    // gives "/home/ann/.local/share/ravelin-g". Without any home the unwritable "/usr/bin" is
    // still the answer, and an unknown program folder gives empty paths even though a home is set.
    const Case cases[] = {
        {"portable", "/srv/ravelin", true, both, "/srv/ravelin", ""},
        {"installed, XDG_DATA_HOME", "/usr/bin", false, both, "/home/ann/data/ravelin-g", "/usr/bin"},
        {"installed, HOME",
         "/usr/bin",
         false,
         {{"HOME", "/home/ann"}},
         "/home/ann/.local/share/ravelin-g",
         "/usr/bin"},
        {"relative XDG_DATA_HOME is ignored",
         "/usr/bin",
         false,
         {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ann"}},
         "/home/ann/.local/share/ravelin-g",
         "/usr/bin"},
        {"no home at all", "/usr/bin", false, {}, "/usr/bin", ""},
        {"program folder unknown", "", false, both, "", ""},
    };
    for (const Case& c : cases) {
        const WorkingFolder choice = chooseWorkingFolder(c.program, c.writable, environmentOf(c.environment));
        EXPECT_EQ(choice.folder, c.folder) << c.what;
        EXPECT_EQ(choice.programs, c.programs) << c.what;
    }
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
