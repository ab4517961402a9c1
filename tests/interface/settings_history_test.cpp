// The custom path history: its two parallel lists, the input box that edits the selected entry,
// the four buttons, and which of them write the settings file.

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/main_window_model.h"
#include "settings/main_window_settings.h"
#include "settings/settings_window_model.h"
#include "settings_test_files.h"
#include "world_builder.h"

namespace ravelin {
namespace {

using Items = std::vector<std::string>;

// Runs the history operations on a settings model and a main window model, with no window open,
// and compares both lists after each step. The link object joins the models, so an operation
// called on the settings side also changes the main window's path items. A test fills the lists,
// selects an entry by clicking its index, runs operations and then asks wrote() whether
// settings.dat has appeared in the temporary folder. As wrote() removes the file, its answer
// covers only the time since the last call.
class HistoryTest : public ::testing::Test {
  protected:
    // The members exist before this body runs, links included, so startUp() already finds the two
    // models joined.
    HistoryTest() {
        settings.setFolder(folder.path());
        mainWindow.editor().setWorldItems({"Custom"});
        mainWindow.startUp();
    }
    // Both lists hold the paths, as reading the settings file leaves them.
    void fill(const Items& paths) {
        for (const std::string& path : paths) {
            settings.history().append(path);
            mainWindow.customPathItems().push_back(path);
        }
    }
    const Items& entries() const { return settings.history().entries(); }
    int selected() const { return settings.history().selectedIndex(); }
    // Whether the last operation wrote the settings file; forgets the file.
    bool wrote() const {
        const std::filesystem::path file = folder.path() / "settings.dat";
        const bool written = std::filesystem::exists(file);
        std::filesystem::remove(file);
        return written;
    }
    void expectBothLists(const Items& paths) const {
        EXPECT_EQ(entries(), paths);
        EXPECT_EQ(mainWindow.customPathItems(), paths);
    }

    test_support::TempFolder folder;
    // The lookup ignores the name it is asked for, which keeps the tests independent of the
    // machine's environment.
    SettingsWindowModel settings{[](const char*) { return std::string(); }};
    MainWindowModel mainWindow;
    // Must stay below the two models: it takes references to both, and being declared last it is
    // destroyed first.
    MainWindowSettings links{mainWindow, settings};
};

TEST_F(HistoryTest, MoveUpAndDownSwapBothListsAndFollowTheEntry) {
    fill({"/a", "/b", "/c"});
    settings.clickHistoryEntry(2);
    EXPECT_EQ(settings.history().input(), "/c");
    // Index 2 changes places with index 1 and the selection becomes 1, so the move down below acts
    // on /c again without another click.
    settings.historyMoveUp();
    expectBothLists({"/a", "/c", "/b"});
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(settings.history().input(), "/c");
    EXPECT_TRUE(wrote());
    settings.historyMoveDown();
    expectBothLists({"/a", "/b", "/c"});
    EXPECT_EQ(selected(), 2);
    EXPECT_TRUE(wrote());
}

TEST_F(HistoryTest, MovesAtTheEndsDoNothingAndWithoutSelectionOnlyWrite) {
    fill({"/a", "/b"});
    settings.clickHistoryEntry(0);
    settings.historyMoveUp();
    EXPECT_FALSE(wrote()) << "Move up on the first entry writes nothing";
    settings.clickHistoryEntry(1);
    settings.historyMoveDown();
    EXPECT_FALSE(wrote()) << "Move down on the last entry writes nothing";

    settings.history().clear();
    mainWindow.customPathItems().clear();
    // The outcome matches a move down on the last entry, not the unselected case on a filled list
    // below, which does write.
    settings.historyMoveDown();
    EXPECT_FALSE(wrote()) << "empty list, nothing selected";
    fill({"/a", "/b"});
    settings.historyMoveUp();
    EXPECT_TRUE(wrote());
    settings.historyMoveDown();
    EXPECT_TRUE(wrote());
    settings.historyDelete();
    EXPECT_TRUE(wrote());
    settings.historyDuplicate();
    EXPECT_TRUE(wrote());
    expectBothLists({"/a", "/b"});
}

TEST_F(HistoryTest, DuplicateThenDoubleClickPicksTheCopyInTheMainWindow) {
    fill({"/srv/first", "/srv/second"});
    settings.clickHistoryEntry(0);
    settings.historyDuplicate();
    expectBothLists({"/srv/first", "/srv/second", "/srv/first"});
    // Only the history gets this entry, so index 3 has no counterpart in the main window's three
    // items and the double click leaves the path box empty.
    settings.history().append("/only/here");
    settings.doubleClickHistoryEntry(3);
    EXPECT_EQ(mainWindow.editor().controls().text(Field::CustomPath), "");
    settings.doubleClickHistoryEntry(2);
    EXPECT_EQ(mainWindow.editor().controls().text(Field::CustomPath), "/srv/first");
    EXPECT_EQ(mainWindow.editor().stack().selectedText(),
              "custom \"/srv/first\" name \"Level.dat NOT FOUND\" normal north automirror ");
}

TEST_F(HistoryTest, DeleteRemovesTheSelectedEntryFromBoth) {
    fill({"/a", "/b", "/c"});
    settings.clickHistoryEntry(1);
    settings.historyDelete();
    expectBothLists({"/a", "/c"});
    // The selection is dropped instead of passing to /c, so another delete needs a new click
    // first.
    EXPECT_EQ(selected(), -1);
    EXPECT_TRUE(wrote());
}

TEST_F(HistoryTest, InputEditsTheSelectedEntryOnlyOnceItIsFinished) {
    fill({"/a", "/b"});
    settings.editHistoryInput("/typed");
    EXPECT_EQ(settings.history().input(), "") << "no entry selected";
    settings.clickHistoryEntry(1);
    // Text ending in a backslash stays in the box but does not reach the entry yet. Once more text
    // follows, the quotes are removed and both lists take the result.
    settings.editHistoryInput("/srv/new\\");
    EXPECT_EQ(settings.history().input(), "/srv/new\\");
    expectBothLists({"/a", "/b"});
    settings.editHistoryInput("/srv/\"new\"\\x");
    EXPECT_EQ(settings.history().input(), "/srv/new\\x");
    expectBothLists({"/a", "/srv/new\\x"});
    EXPECT_FALSE(wrote()) << "the edit reaches the file with the next write";
}

TEST_F(HistoryTest, OperationThatMeetsAShorterMainListStopsButStillWrites) {
    fill({"/a", "/b"});
    // Index 2 now exists in the history alone. Moving it up would have to swap items 2 and 1 in
    // both lists, so neither list changes.
    settings.history().append("/c");
    settings.clickHistoryEntry(2);
    settings.historyMoveUp();
    EXPECT_EQ(entries(), (Items{"/a", "/b", "/c"}));
    EXPECT_EQ(mainWindow.customPathItems(), (Items{"/a", "/b"}));
    EXPECT_TRUE(wrote());
    settings.historyDelete();
    EXPECT_EQ(entries().size(), 3U);
    EXPECT_TRUE(wrote());
}

} // namespace
} // namespace ravelin
