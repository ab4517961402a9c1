/*
 * Checks the listing of files below a folder on small trees built for each test: which folders are
 * entered, which names are kept, in what order they come and what the list holds after a failure.
 * The fixture builds one tree for most tests, while the order test builds its own and compares
 * without sorting. The mask test calls the matcher directly and needs no files.
 */
#include "world/discovery/file_listing.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace ravelin {
namespace {

using testing::TemporaryWorkingFolder;
using testing::writeFile;

// Works on a copy, so tests can compare contents without depending on the order of the walk.
std::vector<std::string> sorted(std::vector<std::string> list) {
    std::sort(list.begin(), list.end());
    return list;
}

class FileListing : public ::testing::Test {
  protected:
    void SetUp() override {
        // The excluded names appear at the top and again below "sub", to show that depth does not
        // matter. DIM-1 and dim-1, like region and Region, are separate folders only on a file
        // system that distinguishes case.
        for (const char* file : {"w/level.dat", "w/a/b/c.a.b.dat", "w/a/top.dat", "w/deep/er/est/f",
                                 "w/DIM-1/n.dat", "w/region/r.0.0.mcr", "w/sub/region/x", "w/sub/DIM-1/y",
                                 "w/dim-1/lower.dat", "w/Region/upper.dat"}) {
            writeFile(folder.path() / file, "x");
        }
        root = (folder.path() / "w").string();
    }
    TemporaryWorkingFolder folder;
    std::string root;
};

TEST_F(FileListing, WalksEveryFolderButNetherAndRegionFolders) {
    // The old entry must vanish, as the listing replaces the list and does not append to it.
    std::vector<std::string> list{"left over"};
    EXPECT_TRUE(listFiles(root, "*", true, list));
    EXPECT_EQ(sorted(list),
              sorted({root + "/level.dat", root + "/a/b/c.a.b.dat", root + "/a/top.dat",
                      root + "/deep/er/est/f", root + "/dim-1/lower.dat", root + "/Region/upper.dat"}));
}

TEST_F(FileListing, WithoutRecursionOnlyTheFolderItself) {
    std::vector<std::string> list;
    EXPECT_TRUE(listFiles(root, "*", false, list));
    EXPECT_EQ(list, std::vector<std::string>{root + "/level.dat"});
}

TEST_F(FileListing, TheStartFolderMayBeARegionFolder) {
    std::vector<std::string> list;
    // The exclusion holds for folders met during the walk, not for the one it starts from.
    EXPECT_TRUE(listFiles(root + "/region", "*", true, list));
    EXPECT_EQ(list, std::vector<std::string>{root + "/region/r.0.0.mcr"});
}

TEST_F(FileListing, MaskSelectsNames) {
    std::vector<std::string> list;
    EXPECT_TRUE(listFiles(root + "/a", "*.dat", true, list));
    EXPECT_EQ(sorted(list), sorted({root + "/a/top.dat"})); // folder "b" does not match the mask
}

TEST_F(FileListing, MissingFolderOrFileCannotBeSearched) {
    std::vector<std::string> list{"left over"};
    // A failed search clears the list too, so no caller can take old entries for a result.
    EXPECT_FALSE(listFiles(root + "/missing", "*", true, list));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(listFiles(root + "/level.dat", "*", true, list));
    // An empty path is a failure and does not stand for the current folder.
    EXPECT_FALSE(listFiles("", "*", true, list));
    EXPECT_TRUE(list.empty());
}

TEST_F(FileListing, EmptyFolder) {
    std::filesystem::create_directories(folder.path() / "empty");
    std::vector<std::string> list{"left over"};
    // A folder without files is a success with an empty list, unlike a folder that is missing.
    EXPECT_TRUE(listFiles((folder.path() / "empty").string(), "*", true, list));
    EXPECT_TRUE(list.empty());
}

// A link back up the tree would make the walk endless; a pipe would block whoever opens it.
TEST_F(FileListing, LinkedFoldersAreNotEnteredAndOnlyRegularFilesListed) {
    std::filesystem::create_directory_symlink(folder.path() / "w", folder.path() / "w/a/loop");
    std::filesystem::create_symlink(folder.path() / "w/level.dat", folder.path() / "w/linked.dat");
    ASSERT_EQ(::mkfifo((folder.path() / "w/pipe").c_str(), 0600), 0);
    std::vector<std::string> list;
    EXPECT_TRUE(listFiles(root, "*", true, list));
    EXPECT_EQ(std::count(list.begin(), list.end(), root + "/linked.dat"), 1);
    EXPECT_EQ(std::count(list.begin(), list.end(), root + "/pipe"), 0);
    // The six files of the plain walk and linked.dat, which is listed under its own name because
    // it leads to a regular file. Nothing comes from below "loop".
    EXPECT_EQ(list.size(), 7u);
}

// The order must not depend on the file system: names compare with letters folded to upper case
// ('_' then sorts after every letter), names equal but for case by their bytes; a folder's files come
// before its subfolders', and the subfolders are walked last name first.
TEST(FileListingOrder, FoldsCaseWithinEachFolderWhateverTheCreationOrder) {
    TemporaryWorkingFolder folder;
    for (const char* file : {"o/c.b.1.dat", "o/1a/2/c.2.1a.dat", "o/C.a.2.dat", "o/Z/y.dat", "o/c.10.z.dat",
                             "o/a", "o/region/r.0.0.mcr", "o/_x", "o/1a/k/c.-e.1a.dat", "o/B", "o/c.1.dat",
                             "o/Z/X.dat", "o/b", "o/1a/c.1a.0.dat", "o/Ab", "o/aA", "o/a-b"}) {
        writeFile(folder.path() / file, "x");
    }
    const std::string root = (folder.path() / "o").string();
    std::vector<std::string> expected;
    // "a-b" precedes "aA" because '-' sorts before the letters, and "B" precedes "b" by its byte,
    // 66 against 98. '_' is 95 and 'Z' is 90, so "_x" follows all the names with letters. Among
    // the folders Z comes before 1a, and within 1a, k before 2.
    for (const char* file :
         {"a", "a-b", "aA", "Ab", "B", "b", "c.1.dat", "c.10.z.dat", "C.a.2.dat", "c.b.1.dat", "_x",
          "Z/X.dat", "Z/y.dat", "1a/c.1a.0.dat", "1a/k/c.-e.1a.dat", "1a/2/c.2.1a.dat"}) {
        expected.push_back(root + "/" + file);
    }
    std::vector<std::string> list;
    EXPECT_TRUE(listFiles(root, "*", true, list));
    EXPECT_EQ(list, expected);
}

TEST(MaskMatching, Wildcards) {
    struct Row {
        const char* name;
        const char* mask;
        bool matches;
    };
    // '*' stands for any run of characters, even none, and '?' for exactly one, so "10" does not
    // fit a single '?'. The mask must cover the whole name. For "abxbc" and "a*bc" the matcher
    // must not settle for the first b: the star has to take "bx".
    const Row rows[] = {
        {"anything", "*", true},
        {"", "*", true},
        {"c.1.2.dat", "*.dat", true},
        {"c.1.2.mcr", "*.dat", false},
        {"r.0.0.mcr", "r.?.?.mcr", true},
        {"r.10.0.mcr", "r.?.?.mcr", false},
        {"abc", "a*c", true},
        {"abxbc", "a*bc", true},
        {"ab", "a*bc", false},
        {"abc", "abc", true},
        {"abcd", "abc", false},
        {"abc", "**c", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " ~ " + row.mask);
        EXPECT_EQ(matchesMask(row.name, row.mask), row.matches);
    }
}

} // namespace
} // namespace ravelin
