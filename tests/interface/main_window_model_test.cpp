// The default layer buttons, the saved job options, and the window's widths and panels.

#include <gtest/gtest.h>

#include "editor/main_window_model.h"
#include "editor/window_layout.h"

namespace ravelin {
namespace {

// Presses the main window's default layer and job option buttons on the bare model and compares
// the stack's texts, the default layer and what reached the settings writer. The fixture gives the
// editor its worlds, installs a writer that counts its calls and copies the saved job options, and
// then starts the model up. The button tests work on that state. The last two tests need no
// fixture and check the window's widths and its option panels.
class MainWindowModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        model.editor().setWorldItems({"World1", "World2", "Custom"});
        model.setSettingsWriter([this] {
            ++writes;
            written = model.savedJobOptions();
        });
        model.startUp();
    }

    MainWindowModel model;
    int writes = 0;
    JobOptions written;
};

TEST_F(MainWindowModelTest, OnlySaveAdvancedOptionsStoresChangedJobOptions) {
    model.jobOptions().verbosity = 2;
    model.jobOptions().outputFile = "maps/";
    model.jobOptions().disablePostProcessor = 2;
    model.saveAsDefault();
    EXPECT_EQ(writes, 1);
    // The write happens, but it carries the job options as last saved: the three changes made
    // above live only in jobOptions() until saveAdvancedOptions() takes them over.
    EXPECT_EQ(written, JobOptions{});

    model.saveAdvancedOptions();
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(written, model.jobOptions());
    EXPECT_EQ(written.outputFile, "maps/");
}

TEST_F(MainWindowModelTest, SaveAsDefaultThenInsertNewAppendsAnEqualEntry) {
    model.editor().setChoice(Choice::Style, 5);
    model.saveAsDefault();
    model.insertNew();
    ASSERT_EQ(model.editor().stack().size(), 2U);
    EXPECT_EQ(model.editor().stack().entries()[1], model.editor().stack().entries()[0]);
    EXPECT_EQ(model.defaultLayer(), "folder \"World1\" name \"\" isometric north automirror ");
}

TEST_F(MainWindowModelTest, ClearDefaultThenResetGivesTheBuiltInLayer) {
    model.editor().setText(Field::MapName, "mine");
    model.saveAsDefault();
    model.clearDefaultSettings();
    EXPECT_EQ(model.defaultLayer(), kBuiltInDefaultLayer);
    EXPECT_EQ(writes, 2);
    model.resetToDefault();
    // The cleared default is a short text without a folder or a name; loading it into the selected
    // entry rewrites it in the editor's full form.
    EXPECT_EQ(model.editor().stack().selectedText(), "folder \"World1\" name \"\" normal north automirror ");
    EXPECT_EQ(model.editor().controls().index(Choice::World), 0);
}

TEST_F(MainWindowModelTest, ResetToDefaultChangesOnlyTheSelectedEntry) {
    model.editor().stack().append("folder \"World2\" name \"second\" night ");
    model.editor().stack().select(1);
    // A copy, not a reference: a reference would follow the entry and compare it with itself.
    const std::string first = model.editor().stack().entries()[0];
    model.resetToDefault();
    EXPECT_EQ(model.editor().stack().entries()[0], first);
    EXPECT_EQ(model.editor().stack().entries()[1], "folder \"World1\" name \"\" normal north automirror ");
}

TEST(WindowLayout, SwitchesBetweenTheTwoWidths) {
    EXPECT_EQ(toggledWidthTwips(kDesignWidthTwips), kCompactWidthTwips);
    EXPECT_EQ(toggledWidthTwips(kCompactWidthTwips), kWideWidthTwips);
    // The change-over lies between 6000 and 6001 twips, so a width that is neither of the two
    // still gets a target: 6000 widens, 6001 narrows.
    EXPECT_EQ(toggledWidthTwips(6000), kWideWidthTwips);
    EXPECT_EQ(toggledWidthTwips(6001), kCompactWidthTwips);
    EXPECT_EQ(toggledWidthTwips(kWideWidthTwips), kCompactWidthTwips);
    EXPECT_EQ(twipsToPixels(kCompactWidthTwips), 350);
    EXPECT_EQ(twipsToPixels(kWideWidthTwips), 840);
    EXPECT_EQ(twipsToPixels(kPanelTopTwips), 272);
}

TEST(WindowLayout, ShowsAtMostOnePanel) {
    OptionPanels panels;
    panels.toggle(Panel::Location);
    EXPECT_TRUE(panels.isShown(Panel::Location));
    panels.toggle(Panel::Removed);
    EXPECT_FALSE(panels.isShown(Panel::Location));
    EXPECT_TRUE(panels.isShown(Panel::Removed));
    // Toggling the shown panel hides it and does not bring back the one it had replaced.
    panels.toggle(Panel::Removed);
    for (Panel p : {Panel::Location, Panel::Unusual, Panel::Removed})
        EXPECT_FALSE(panels.isShown(p));
}

} // namespace
} // namespace ravelin
