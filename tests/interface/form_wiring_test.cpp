// The Qt windows bound to their models: control names, captions and items; control changes that
// rewrite the selected stack entry; selections that load an entry; widths, panels and pickers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "editor/block_table.h"
#include "editor/control_items.h"
#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/form3.h"

namespace ravelin::forms {
namespace {

// Googletest builds a fresh fixture for each test, so a test starts with its own main window and
// no changes from another. Controls are reached by object name, not through members of the form,
// which makes those names part of what the tests hold fixed.
class FormWiringTest : public ::testing::Test {
  protected:
    // The window has to be shown: isVisible is false for a control whose window is hidden, so the
    // tests that expect a panel to appear would fail without it.
    void SetUp() override {
        window = std::make_unique<Form1>();
        window->show();
    }

    // The search goes through all descendants and matches type as well as name, so a control of
    // another widget class counts as missing. ADD_FAILURE records the miss but does not stop the
    // test, and null is returned; a caller that uses the result needs the name to exist.
    template <typename Widget> Widget* find(const QWidget* parent, const char* name) const {
        auto* widget = parent->findChild<Widget*>(name);
        if (widget == nullptr) ADD_FAILURE() << "no " << name;
        return widget;
    }
    template <typename Widget> Widget* find(const char* name) const {
        return find<Widget>(window.get(), name);
    }

    // The entry's whole text: the list shows its summary, and the text on hover.
    QString entry(int row) const { return find<QListWidget>("stacklist")->item(row)->toolTip(); }
    // The parent matters because names recur between windows: Command3 is "Insert new" in the main
    // window but confirms the choice in both pickers. Note that click does nothing on a disabled
    // button.
    void press(const QWidget* parent, const char* button) const {
        find<QPushButton>(parent, button)->click();
    }
    void press(const char* button) const { press(window.get(), button); }

    std::unique_ptr<Form1> window;
};

// The items come back in index order, so one comparison covers their number, wording and order.
// The order counts because the tests choose items by index.
QStringList itemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// A string_view need not end in a null character, so its length is passed along.
QStringList listOf(std::span<const std::string_view> items) {
    QStringList list;
    for (std::string_view item : items)
        list << QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
    return list;
}

TEST_F(FormWiringTest, ControlsCarryTheirNamesCaptionsAndItems) {
    EXPECT_EQ(window->objectName(), "Form1");
    EXPECT_EQ(window->windowTitle(), "Ravelin G");
    const std::pair<const char*, const char*> buttons[] = {
        {"Command8", "Select..."},
        {"Command7", "Select..."},
        {"Command6", "Advanced options"},
        {"Command5", "Render"},
        {"Command14", "Advanced Interface Settings"},
        {"saveAdvancedMapSettings", "Save Advanced options"},
        {"toggleL", "Location"},
        {"toggleU", "Unusual"},
        {"toggleR", "Removed"},
        {"Command1", "Move up"},
        {"Command2", "Move down"},
        {"Command3", "Insert new"},
        {"Command4", "Delete"},
        {"Command13", "Duplicate"},
        {"Command10", "Save as default"},
        {"Command11", "Clear default settings"},
        {"Command9", "Reset to default"}};
    for (auto [name, caption] : buttons)
        EXPECT_EQ(find<QPushButton>(name)->text(), caption) << name;
    // The default button is the one Enter presses from a text field, which the render test below
    // relies on.
    EXPECT_TRUE(find<QPushButton>("Command5")->isDefault());

    const std::pair<const char*, const char*> checks[] = {
        {"checkeachlayer", "Render each layer individually"},
        {"checkwater", "Ignore water"},
        {"checkcave", "Cave mode"},
        {"checknether", "Nether mode"},
        {"checkend", "The End"},
        {"checknetherfloor", "Nether floor"},
        {"checkwooloscopy", "Wooloscopy"},
        {"checkbrightness", "Force brightness"},
        {"checklocfile", "Generate detailed location file"},
        {"checklocoffset", "Generate offset file"},
        {"checklocwhitespace", "Keep whitespace"},
        {"checkmapmirror", "Mirror non-oriented axis"},
        {"checkmapautomirror", "Suppress auto mirroring"},
        {"checklowramwrite", "Low ram write mode"},
        {"checkflip", "Flip"},
        {"checkrotate", "Rotate"},
        {"checkxray", "X-ray mode"},
        {"checkcake", "Cake mode"},
        {"checkupsidedown", "Upside-down mode"},
        {"checkdisablelogging", "Disable logging"},
        {"checkdisablepostprocessor", "Disable Post Processor"},
        {"checksurpressstacking", "Suppress stacking"},
        {"checksurpressdeletion", "Suppress deletion"},
        {"checksurpressautomirroring", "Suppress auto mirroring (obsolete)"},
        {"checkmirror", "Mirror left and right (obsolete)"}};
    for (auto [name, caption] : checks)
        EXPECT_EQ(find<QCheckBox>(name)->text(), caption) << name;

    const std::pair<const char*, const char*> frames[] = {{"frameL", "Advanced location settings"},
                                                          {"frameU", "Unusual map settings"},
                                                          {"frameR", "Removed map settings"}};
    for (auto [name, caption] : frames)
        EXPECT_EQ(find<QGroupBox>(name)->title(), caption) << name;

    const std::pair<const char*, std::span<const std::string_view>> lists[] = {
        {"combostyle", items::kStyles},
        {"comboorientation", items::kOrientations},
        {"blockfiltercombo", items::kBlockFilters},
        {"layerfiltercombo", items::kLayerFilters},
        {"combotime", items::kTimes},
        {"combolocchunks", items::kLocationChunks},
        {"combogranularity", items::kGranularities},
        {"combomapformat", items::kMapFormats},
        {"comboverbosity", items::kVerbosities},
        {"combomirroring", items::kMirrorings},
        {"combobackground", items::kBackgrounds},
        {"comborotation", items::kRotations}};
    for (auto [name, items] : lists)
        EXPECT_EQ(itemsOf(find<QComboBox>(name)), listOf(items)) << name;

    // The result is dropped on purpose: find itself records a failure when a field is absent or is
    // not a QLineEdit.
    for (const char* name : {"txtmapname", "blockfiltertext", "layerfiltertext", "manrangeminx",
                             "manrangemaxx", "manrangeminz", "manrangemaxz", "txtoutputfile"})
        find<QLineEdit>(name);
    // Only an editable combo box has a line edit; for any other, lineEdit() returns null and the
    // tests could not type a path into it.
    EXPECT_TRUE(find<QComboBox>("txtcustompath")->isEditable());
    EXPECT_EQ(find<QLabel>("Label14")->text(), "Ravelin G");
    // isVisible is false for a control hidden by itself and for one inside a hidden parent, so
    // these three checks hold in either case.
    EXPECT_FALSE(find<QComboBox>("comborotation")->isVisible());
    EXPECT_FALSE(find<QComboBox>("combomirroring")->isVisible());
    EXPECT_FALSE(find<QLabel>("framelocation")->isVisible());
}

TEST_F(FormWiringTest, StartsWithTheDefaultLayerAndOnlyCustomToChoose) {
    EXPECT_EQ(itemsOf(find<QComboBox>("comboworldfolders")), QStringList{"Custom"});
    EXPECT_TRUE(find<QComboBox>("txtcustompath")->isEnabled());
    ASSERT_EQ(find<QListWidget>("stacklist")->count(), 1);
    // A text written from the controls ends in a space, and the empty path and name keep their
    // quotes. The comparisons are exact, so the space belongs to the expected text.
    EXPECT_EQ(entry(0), "custom \"\" name \"\" normal north automirror ");
    EXPECT_EQ(find<QLineEdit>("manrangeminx")->text(), "0");
}

// The words stand in a fixed order whatever the order of the changes: cave is ticked first, yet it
// follows the style and the orientation, which are written before it.
TEST_F(FormWiringTest, ControlChangesRewriteTheSelectedEntry) {
    press("toggleR");
    find<QCheckBox>("checkcave")->click();
    // This name does not survive: the path typed below replaces it with its own proposal. Typing
    // the path first would leave a different name in the entry.
    QTest::keyClicks(find<QLineEdit>("txtmapname"), "My map");
    // Index 5 is written as isometric. The granularity below is written as its index, 2.
    find<QComboBox>("combostyle")->setCurrentIndex(5);
    find<QComboBox>("combogranularity")->setCurrentIndex(2);
    QTest::keyClicks(find<QComboBox>("txtcustompath")->lineEdit(), "/srv/w");
    // Typing a custom path proposes its map name; this one holds no level.dat.
    EXPECT_EQ(
        entry(0),
        "custom \"/srv/w\" name \"Level.dat NOT FOUND\" isometric north cave granularity 2 automirror ");
}

// The End's box writes its word in the Nether's place, and the two boxes untick each other.
TEST_F(FormWiringTest, TheEndBoxTakesTheNethersPlace) {
    auto* nether = find<QCheckBox>("checknether");
    auto* end = find<QCheckBox>("checkend");
    nether->click();
    EXPECT_EQ(entry(0), "custom \"\" name \"\" normal north nether automirror ");
    end->click();
    EXPECT_TRUE(end->isChecked());
    EXPECT_FALSE(nether->isChecked());
    EXPECT_EQ(entry(0), "custom \"\" name \"\" normal north end automirror ");
    // The exchange is checked in both directions. The End is ticked at this point, so this click
    // has to untick it and put nether back in the same place of the text.
    nether->click();
    EXPECT_FALSE(end->isChecked());
    EXPECT_EQ(entry(0), "custom \"\" name \"\" normal north nether automirror ");
}

TEST_F(FormWiringTest, NetherFloorBoxWritesItsWordAndUnticksNetherMode) {
    auto* nether = find<QCheckBox>("checknether");
    auto* floor = find<QCheckBox>("checknetherfloor");
    // isHidden tells only whether the widget itself was hidden, so unlike isVisible it does not
    // depend on an enclosing panel being open.
    EXPECT_FALSE(floor->isHidden());
    nether->click();
    floor->click();
    EXPECT_TRUE(floor->isChecked());
    EXPECT_FALSE(nether->isChecked());
    EXPECT_EQ(entry(0), "custom \"\" name \"\" normal north netherfloor automirror ");
    nether->click();
    EXPECT_FALSE(floor->isChecked());
    EXPECT_EQ(entry(0), "custom \"\" name \"\" normal north nether automirror ");
}

TEST_F(FormWiringTest, StackListShowsEachLayersSummaryWithTheWholeTextOnHover) {
    find<QCheckBox>("checkcave")->click();
    // The item is fetched once and read again after the time changes, so an edit must rewrite the
    // list item in place; replacing it would leave this pointer dangling.
    auto* item = find<QListWidget>("stacklist")->item(0);
    // The summary spells out the default time as day, while the whole text has no word for it.
    EXPECT_EQ(item->text(), "custom: Normal, north, day, cave");
    EXPECT_EQ(item->toolTip(), "custom \"\" name \"\" normal north cave automirror ");
    find<QComboBox>("combotime")->setCurrentIndex(2);
    EXPECT_EQ(item->text(), "custom: Normal, north, night, cave");
}

TEST_F(FormWiringTest, SelectingAnEntryLoadsIt) {
    find<QComboBox>("combostyle")->setCurrentIndex(3);
    // The new entry goes below the selected one and the selection stays on row 0, so the controls
    // still show the first layer. The new text stays as inserted until its row is selected.
    press("Command3");
    auto* stack = find<QListWidget>("stacklist");
    ASSERT_EQ(stack->count(), 2);
    EXPECT_EQ(stack->currentRow(), 0);
    EXPECT_EQ(entry(1), "world 1 normal north");

    // Selecting loads the entry and writes it back from the controls. With Custom as the only
    // world on offer, "world 1" becomes an empty custom path, and the name and automirror are
    // added.
    stack->setCurrentRow(1);
    EXPECT_EQ(find<QComboBox>("combostyle")->currentIndex(), 0);
    EXPECT_EQ(entry(1), "custom \"\" name \"\" normal north automirror ");
    stack->setCurrentRow(0);
    EXPECT_EQ(find<QComboBox>("combostyle")->currentIndex(), 3);

    // The selection moves along with the entry: style 3, oblique, goes from row 0 to row 1 and
    // remains the current one.
    press("Command2");
    EXPECT_EQ(stack->currentRow(), 1);
    EXPECT_EQ(entry(1), "custom \"\" name \"\" oblique north automirror ");
    // This deletes the selected oblique entry. The one left has to be loaded into the controls,
    // which therefore return to style 0.
    press("Command4");
    EXPECT_EQ(stack->count(), 1);
    EXPECT_EQ(find<QComboBox>("combostyle")->currentIndex(), 0);
}

TEST_F(FormWiringTest, EnterPressesRenderAndSettingsButtonAsksForTheSettingsWindow) {
    QSignalSpy render(window.get(), &Form1::renderRequested);
    QSignalSpy settings(window.get(), &Form1::advancedInterfaceSettingsRequested);
    // The saves folder of the tests is empty, so the layer's world is "Custom" without a path: the
    // job is refused and nothing is written.
    QStringList warnings;
    // The handler collects the text, so the test can count the warnings and read them without a
    // message to click away.
    window->setJobWarning([&warnings](const QString& text) { warnings << text; });
    // Return goes to a text field, not to the button, so this covers the path through the default
    // button. The signal is emitted even though the job is refused.
    QTest::keyClick(find<QLineEdit>("txtmapname"), Qt::Key_Return);
    EXPECT_EQ(render.count(), 1);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith("Warning: the job was not started.\n")) << warnings[0].toStdString();
    press("Command14");
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(render.count(), 1);
}

TEST_F(FormWiringTest, AdvancedOptionsSwitchesTheWidth) {
    EXPECT_EQ(window->width(), 350);
    press("Command6");
    EXPECT_EQ(window->width(), 840);
    press("Command6");
    EXPECT_EQ(window->width(), 350);
}

TEST_F(FormWiringTest, PanelButtonsShowOnePanelAtTheAnchor) {
    auto* location = find<QGroupBox>("frameL");
    auto* removed = find<QGroupBox>("frameR");
    // The label is invisible but still has a position, and the panels are placed there. Moving the
    // label would move them with it.
    const QPoint anchor = find<QLabel>("framelocation")->pos();
    EXPECT_EQ(anchor, QPoint(8, 272));
    EXPECT_FALSE(location->isVisible());
    press("toggleL");
    EXPECT_TRUE(location->isVisible());
    EXPECT_EQ(location->pos(), anchor);
    press("toggleR");
    EXPECT_FALSE(location->isVisible());
    EXPECT_TRUE(removed->isVisible());
    EXPECT_EQ(removed->pos(), anchor);
    // Pressing the button of the open panel closes it, whereas pressing another panel's button, as
    // above, swaps the two.
    press("toggleR");
    EXPECT_FALSE(removed->isVisible());
    EXPECT_FALSE(find<QGroupBox>("frameU")->isVisible());
}

TEST_F(FormWiringTest, LayerPickerConfirmWritesTheFilter) {
    // Only the numbers reach the picker: "70 x 5" gives the two rows 70 and 5, and the x is
    // dropped.
    QTest::keyClicks(find<QLineEdit>("layerfiltertext"), "70 x 5");
    press("Command7");
    Form2* picker = window->layerPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->windowTitle(), "Select layers");
    auto* list = find<QListWidget>(picker, "List1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "5");

    QTest::keyClicks(find<QLineEdit>(picker, "Text1"), "64");
    EXPECT_TRUE(find<QPushButton>(picker, "add1")->isDefault());
    press(picker, "add1");
    EXPECT_EQ(find<QLineEdit>(picker, "Text1")->text(), "");
    // The rows are now 70, 5 and 64. Ticking the first and pressing Command1 removes 70 and leaves
    // two.
    list->item(0)->setCheckState(Qt::Checked);
    press(picker, "Command1");
    ASSERT_EQ(list->count(), 2);
    // Changes in the picker stay there until it is confirmed, so the main window's filter is still
    // at index 0.
    EXPECT_EQ(find<QComboBox>("layerfiltercombo")->currentIndex(), 0);

    press(picker, "Command3");
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(find<QLineEdit>("layerfiltertext")->text(), "5 64 ");
    EXPECT_EQ(find<QComboBox>("layerfiltercombo")->currentIndex(), 1);
    // The entry puts the number of layers before them: 2, then 5 and 64. The text field holds the
    // layers alone.
    EXPECT_EQ(entry(0), "custom \"\" name \"\" normal north onlylayers 2 5 64 automirror ");
}

TEST_F(FormWiringTest, BlockPickerConfirmWritesTheFilter) {
    // Index 2 is written as notblocks. Confirming must keep this choice; only a filter still at
    // index 0 is seen to move to 1.
    find<QComboBox>("blockfiltercombo")->setCurrentIndex(2);
    QTest::keyClicks(find<QLineEdit>("blockfiltertext"), "3 abc");
    press("Command8");
    Form3* picker = window->blockPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), "Select blocks");
    auto* chosen = find<QListWidget>(picker, "List1");
    auto* blocks = find<QListWidget>(picker, "comboonly");
    ASSERT_EQ(chosen->count(), 1);
    EXPECT_EQ(chosen->item(0)->text(), "3 Dirt");
    ASSERT_EQ(blocks->count(), kPickerBlockCount);
    EXPECT_EQ(itemsOf(find<QComboBox>(picker, "comboonlyfilter")), listOf(kBlockCategories));

    find<QComboBox>(picker, "comboonlyfilter")->setCurrentIndex(5);
    // Block 12 is not named under this category, but its row remains, so the row number still
    // equals the block id. The chosen list gives the full name all the same.
    EXPECT_EQ(blocks->item(12)->text(), "12 ");
    blocks->item(12)->setCheckState(Qt::Checked);
    press(picker, "Command4");
    ASSERT_EQ(chosen->count(), 2);
    EXPECT_EQ(chosen->item(1)->text(), "12 Sand");
    // Adding clears the tick, so the next press of the button does not take the same block again.
    EXPECT_EQ(blocks->item(12)->checkState(), Qt::Unchecked);

    press(picker, "Command3");
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(find<QLineEdit>("blockfiltertext")->text(), "3 12 ");
    EXPECT_EQ(find<QComboBox>("blockfiltercombo")->currentIndex(), 2);
    EXPECT_EQ(entry(0), "custom \"\" name \"\" normal north notblocks 2 3 12 automirror ");
}

TEST_F(FormWiringTest, BlocksOfLaterVersionsArePickedIntoTheFilter) {
    press("Command8");
    Form3* picker = window->blockPicker();
    ASSERT_NE(picker, nullptr);
    auto* blocks = find<QListWidget>(picker, "comboonly");
    auto* category = find<QComboBox>(picker, "comboonlyfilter");
    // Each category shows its block by name; the block is checked and added there.
    const std::pair<int, int> picks[] = {{6, 29}, {7, 112}, {8, 122}};
    for (const auto& [index, id] : picks) {
        category->setCurrentIndex(index);
        // The id serves as the row number here, so it has to lie inside the list before item is
        // used.
        ASSERT_LT(id, blocks->count());
        EXPECT_EQ(blocks->item(id)->text().toStdString(),
                  std::to_string(id) + ' ' + std::string(blockName(id)));
        blocks->item(id)->setCheckState(Qt::Checked);
        press(picker, "Command4");
    }
    auto* chosen = find<QListWidget>(picker, "List1");
    // Three rounds give exactly three rows, so earlier picks are not added again when the category
    // changes.
    ASSERT_EQ(chosen->count(), 3);
    EXPECT_EQ(chosen->item(0)->text(), "29 Sticky Piston");
    EXPECT_EQ(chosen->item(1)->text(), "112 Nether Brick");
    EXPECT_EQ(chosen->item(2)->text(), "122 Dragon Egg");

    press(picker, "Command3");
    EXPECT_EQ(find<QLineEdit>("blockfiltertext")->text(), "29 112 122 ");
    EXPECT_EQ(find<QComboBox>("blockfiltercombo")->currentIndex(), 1);
    EXPECT_EQ(entry(0), "custom \"\" name \"\" normal north onlyblocks 3 29 112 122 automirror ");
}

TEST_F(FormWiringTest, SaveAdvancedOptionsCopiesTheShownJobOptions) {
    int writes = 0;
    // This writer only counts its calls.
    window->model().setSettingsWriter([&] { ++writes; });
    find<QComboBox>("combobackground")->setCurrentIndex(3);
    QTest::keyClicks(find<QLineEdit>("txtoutputfile"), "maps/");
    find<QCheckBox>("checksurpressstacking")->click();
    EXPECT_EQ(window->model().savedJobOptions(), JobOptions{});
    // Saving the defaults calls the writer too, but leaves the saved job options as they were.
    // That is the first of the two writes counted below; the next button makes the second and
    // copies the options.
    press("Command10");
    EXPECT_EQ(window->model().savedJobOptions(), JobOptions{});
    press("saveAdvancedMapSettings");
    EXPECT_EQ(writes, 2);
    const JobOptions& saved = window->model().savedJobOptions();
    EXPECT_EQ(saved.background, 3);
    EXPECT_EQ(saved.outputFile, "maps/");
    EXPECT_TRUE(saved.suppressStacking);
}

TEST_F(FormWiringTest, GreyedPostProcessorBoxShowsItsThirdState) {
    // The value 2 stands for the greyed state. It is set in the model directly, so refresh is
    // needed to bring it to the check box.
    window->model().jobOptions().disablePostProcessor = 2;
    window->refresh();
    auto* box = find<QCheckBox>("checkdisablepostprocessor");
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    box->click();
    EXPECT_EQ(window->model().jobOptions().disablePostProcessor, 1);
    box->click();
    EXPECT_EQ(window->model().jobOptions().disablePostProcessor, 0);
    // The values run 2, 1, 0, 1. An ordinary three-state box would go from unticked to partly
    // ticked here, so this last click shows that clicking does not bring the grey state back.
    box->click();
    EXPECT_EQ(window->model().jobOptions().disablePostProcessor, 1);
}

} // namespace
} // namespace ravelin::forms

// The application must outlive every window and be gone before the program's exit handlers run.
int main(int argc, char** argv) {
    // The tests need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Googletest has already taken its own flags out of argv. The platform variable must be set
    // before this line, because Qt reads it while the application is constructed.
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
