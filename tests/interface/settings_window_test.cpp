// The settings window and the main window's start-up on the offscreen platform: control names
// and captions, changes written at once, the history shared with the main window's custom path
// box, "Clear all files", "Restart", and the world list read from a saves folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <memory>

#include "forms/form1.h"
#include "forms/form5.h"
#include "forms/main_window_host.h"
#include "settings_test_files.h"
#include "world_builder.h"

namespace ravelin::forms {
namespace {

namespace fs = std::filesystem;
using test_files::readText;
using test_files::writeText;

// Searches the whole child tree by object name and type. When nothing matches it records a failure
// and returns null; ADD_FAILURE is used because the fatal assertions only work in functions
// returning void. A call whose result is dropped therefore still checks that the control exists.
template <typename Widget> Widget* find(const QWidget* parent, const char* name) {
    auto* widget = parent->findChild<Widget*>(name);
    if (widget == nullptr) ADD_FAILURE() << "no " << name;
    return widget;
}

// Copies the entries in display order, so one comparison covers count, order and duplicates, and a
// mismatch prints both lists.
QStringList itemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// GoogleTest builds a new fixture for each test, so each starts with its own folder and no
// windows. A test prepares files first and then calls open(), because the windows pick up settings
// and worlds while they are being set up.
class SettingsWindowTest : public ::testing::Test {
  protected:
    // The saves folder under APPDATA lies in the test's folder; it exists unless a test removes it.
    SettingsWindowTest() { fs::create_directories(appSaves()); }
    ~SettingsWindowTest() override {
        // The main window was handed a plain pointer to the settings window, so it has to go
        // first.
        form1.reset();
        form5.reset();
    }

    fs::path appSaves() const { return folder.path() / "app" / ".minecraft" / "saves"; }
    fs::path settingsFile() const { return folder.path() / "settings.dat"; }
    // The folder is captured as a string by value, so the returned function doesn't depend on the
    // fixture. Variables other than APPDATA read as empty, which keeps the environment of the
    // machine running the tests out of the results.
    EnvironmentLookup environment() const {
        return [app = (folder.path() / "app").string()](const char* name) {
            return std::string(name) == "APPDATA" ? app : std::string();
        };
    }
    // The settings window, then a main window linked to it, with the files in the test's folder.
    void open() {
        // To call open() twice in one test, reset form1 beforehand: this assignment destroys the
        // previous settings window, to which an existing main window would still point.
        form5 = std::make_unique<Form5>(nullptr, environment());
        // Must come before the main window is made, which otherwise would start with settings from
        // another folder than the test's.
        form5->model().setFolder(folder.path());
        form1 = std::make_unique<Form1>(nullptr, form5.get());
        form1->show();
    }
    // click() works on a button in a hidden window, so most tests never show the settings window;
    // on a disabled button it would do nothing.
    void press(const char* button) const { find<QPushButton>(form5.get(), button)->click(); }

    // Declared before the windows, so it is destroyed after them and its path stays valid for as
    // long as they live.
    test_support::TempFolder folder;
    std::unique_ptr<Form5> form5;
    std::unique_ptr<Form1> form1;
};

TEST_F(SettingsWindowTest, ControlsCarryTheirNamesAndCaptions) {
    open();
    EXPECT_EQ(form5->windowTitle(), "Ravelin G Advanced Interface Settings");
    // open() shows the main window only; the settings window exists but stays hidden until asked
    // for.
    EXPECT_FALSE(form5->isVisible());
    EXPECT_EQ(form5->height(), 378);
    // The two leading spaces belong to the captions, and the comparison is exact.
    const std::pair<const char*, const char*> checks[] = {
        {"worldfoldernosnooping", "  Do not load world folders"},
        {"worldfolderalpha", "  Show Alpha world folders"},
        {"worldnameempty", "  Do not use folder name as world name"},
        {"worldnamenosnooping", "  Do not check for the existence of level.dat"},
        {"worldnamenoparsing", "  Do not parse IP periods to dashes"},
        {"worldnamenoserverprefix", "  Do not use server name prefix"},
        {"custompathnoloading", "  Do not load custom path history"},
        {"custompathnosaving", "  Do not save new paths to custom path history"}};
    for (auto [name, caption] : checks)
        EXPECT_EQ(find<QCheckBox>(form5.get(), name)->text(), caption) << name;
    const std::pair<const char*, const char*> buttons[] = {
        {"Command1", "Clear all files"}, {"Command3", "Move up"},   {"Command4", "Move down"},
        {"Command5", "Delete"},          {"Command7", "Duplicate"}, {"Command2", "Close"},
        {"Command6", "Restart"}};
    for (auto [name, caption] : buttons)
        EXPECT_EQ(find<QPushButton>(form5.get(), name)->text(), caption) << name;
    const std::pair<const char*, const char*> labels[] = {
        {"Label1", "Override Minecraft save folder settings"},
        {"Label6", "World name generation"},
        {"Label7", "Custom path history"},
        {"Label2", "Changes are saved immediately."},
        {"Label3", "Some require a restart to apply."}};
    for (auto [name, caption] : labels)
        EXPECT_EQ(find<QLabel>(form5.get(), name)->text(), caption) << name;
    // The three path choices carry no caption of their own, so an empty text is the expected value
    // here.
    for (const char* name : {"oppathappdata", "oppathlocalappdata", "oppathcustom"})
        EXPECT_EQ(find<QRadioButton>(form5.get(), name)->text(), "") << name;
    EXPECT_TRUE(find<QRadioButton>(form5.get(), "oppathappdata")->isChecked());
    auto* defaultApp = find<QLineEdit>(form5.get(), "txtdefapp");
    // The displayed default ends in a slash that the path built by appSaves() lacks, hence the
    // added "/".
    EXPECT_EQ(defaultApp->text().toStdString(), appSaves().string() + "/");
    EXPECT_TRUE(defaultApp->isReadOnly());
    EXPECT_TRUE(find<QLineEdit>(form5.get(), "txtdeflocalapp")->isReadOnly());
    // The results are dropped on purpose: find() itself fails the test when one of these is
    // missing.
    find<QListWidget>(form5.get(), "custompathlist");
    find<QLineEdit>(form5.get(), "custompathinput");
    find<QLineEdit>(form5.get(), "customsavepath");
}

TEST_F(SettingsWindowTest, SettingsButtonShowsTheWindowAndClosingHidesIt) {
    open();
    find<QPushButton>(form1.get(), "Command14")->click();
    EXPECT_TRUE(form5->isVisible());
    // Closing must only hide the window, since the fixture owns it and the next lines show and use
    // it again.
    form5->close();
    EXPECT_FALSE(form5->isVisible());
    form5->show();
    press("Command2");
    EXPECT_FALSE(form5->isVisible());
}

TEST_F(SettingsWindowTest, EveryChangeIsWrittenAtOnce) {
    open();
    // Opening the windows alone writes nothing; the first change creates the file.
    EXPECT_FALSE(fs::exists(settingsFile()));
    find<QCheckBox>(form5.get(), "worldfolderalpha")->click();
    // The line breaks on both sides make this match a whole line, not part of a longer one.
    EXPECT_NE(readText(settingsFile()).find("\r\nworldFolderAlpha\r\n"), std::string::npos);
    find<QRadioButton>(form5.get(), "oppathcustom")->click();
    // Typed key by key, so the field's filtering applies: of the twelve characters the double
    // quote is dropped and eleven remain.
    QTest::keyClicks(find<QLineEdit>(form5.get(), "customsavepath"), "/srv/\"saves/");
    EXPECT_EQ(find<QLineEdit>(form5.get(), "customsavepath")->text(), "/srv/saves/");
    // A find() result of 0 means the file begins with this text: a key on one line, its value on
    // the next.
    EXPECT_EQ(readText(settingsFile()).find("CustomSavePath\r\n/srv/saves/\r\nDefaultSettings\r\n"), 0U);
    EXPECT_NE(readText(settingsFile()).find("SavePathOption\r\ncustom\r\n"), std::string::npos);
    EXPECT_FALSE(find<QRadioButton>(form5.get(), "oppathappdata")->isChecked());
}

TEST_F(SettingsWindowTest, HistoryIsSharedWithTheCustomPathBox) {
    // Written before open() so that both windows start from it. The line after the key holds the
    // number of entries, here 2, followed by one path per line.
    writeText(settingsFile(), "CustomPathList\r\n2\r\n/srv/first\r\n/srv/second\r\n");
    open();
    auto* list = find<QListWidget>(form5.get(), "custompathlist");
    auto* box = find<QComboBox>(form1.get(), "txtcustompath");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(itemsOf(box), (QStringList{"/srv/first", "/srv/second"}));

    // With no row selected there is no entry to edit, so the typed character must not stay in the
    // field.
    QTest::keyClicks(find<QLineEdit>(form5.get(), "custompathinput"), "x");
    EXPECT_EQ(find<QLineEdit>(form5.get(), "custompathinput")->text(), "") << "no entry selected";
    list->setCurrentRow(0);
    // Selecting a row from code doesn't emit itemClicked, so the signal is sent by hand to act as
    // the user's click.
    emit list->itemClicked(list->item(0));
    EXPECT_EQ(find<QLineEdit>(form5.get(), "custompathinput")->text(), "/srv/first");
    press("Command7");
    // The copy goes to the end instead of beside its source: duplicating row 0 of two entries
    // gives row 2.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), "/srv/first");
    EXPECT_EQ(itemsOf(box), (QStringList{"/srv/first", "/srv/second", "/srv/first"}));
    EXPECT_NE(readText(settingsFile()).find("CustomPathList\r\n3\r\n"), std::string::npos);

    // A double click hands the entry to the main window; both the box and the model behind it must
    // take it.
    emit list->itemDoubleClicked(list->item(1));
    EXPECT_EQ(box->currentText(), "/srv/second");
    EXPECT_EQ(form1->model().editor().controls().text(Field::CustomPath), "/srv/second");

    list->setCurrentRow(1);
    emit list->itemClicked(list->item(1));
    press("Command5");
    // Only the selected row 1 is removed. The two equal paths around it both stay, so the history
    // does not merge duplicates.
    EXPECT_EQ(itemsOf(box), (QStringList{"/srv/first", "/srv/first"}));
}

TEST_F(SettingsWindowTest, BrowseFillsTheCustomSavesFolderAsTypingWould) {
    open();
    const fs::path chosen = folder.path() / "other saves";
    fs::create_directories(chosen / "Mine");
    writeText(chosen / "Mine" / "level.dat", "");
    // Replaces the folder dialog, which would wait for a user. The returned path has no trailing
    // slash; the field and the file are expected to show one added.
    form5->setFolderChooser([&](const QString&) { return QString::fromStdString(chosen.string()); });
    auto* browse = find<QPushButton>(form5.get(), "browsecustomsavepath");
    EXPECT_EQ(browse->text(), QString::fromUtf8("Browse\u2026"));
    browse->click();
    EXPECT_EQ(find<QLineEdit>(form5.get(), "customsavepath")->text().toStdString(), chosen.string() + "/");
    EXPECT_NE(readText(settingsFile()).find("CustomSavePath\r\n" + chosen.string() + "/\r\n"),
              std::string::npos);
    // A cancelled dialog changes nothing.
    form5->setFolderChooser([](const QString&) { return QString(); });
    // The empty string returned by the new chooser stands for a cancelled dialog, so the earlier
    // path has to survive.
    browse->click();
    EXPECT_EQ(form5->model().customSavePath(), chosen.string() + "/");
}

TEST_F(SettingsWindowTest, EnlargedTheHistoryListTakesTheRoom) {
    open();
    // Shown first so that the layout has given the controls their real geometry before it is
    // recorded.
    form5->show();
    EXPECT_EQ(form5->size(), QSize(680, 378));
    auto* list = find<QListWidget>(form5.get(), "custompathlist");
    const QRect listBefore = list->geometry();
    const QRect restartBefore = find<QPushButton>(form5.get(), "Command6")->geometry();
    const QRect leftBefore = find<QCheckBox>(form5.get(), "worldnameempty")->geometry();
    form5->resize(880, 578);
    // The window grows by 880 - 680 = 200 and 578 - 378 = 200. The list's top left corner stays
    // while its right and bottom edges move by 200; the Restart button shifts by the same amount
    // without growing, and the left column stays put.
    EXPECT_EQ(list->geometry(), listBefore.adjusted(0, 0, 200, 200));
    EXPECT_EQ(find<QPushButton>(form5.get(), "Command6")->geometry(), restartBefore.translated(200, 200));
    EXPECT_EQ(find<QCheckBox>(form5.get(), "worldnameempty")->geometry(), leftBefore);
}

TEST_F(SettingsWindowTest, PathRememberedByAJobShowsInTheHistory) {
    open();
    auto* worlds = find<QComboBox>(form1.get(), "comboworldfolders");
    // The saves folder exists but is empty, so the list holds a single entry, which the next line
    // activates as a user would.
    ASSERT_EQ(worlds->count(), 1);
    emit worlds->activated(0);
    const QString mine = QString::fromStdString((folder.path() / "mine").string());
    fs::create_directories(folder.path() / "mine");
    QTest::keyClicks(find<QComboBox>(form1.get(), "txtcustompath")->lineEdit(), mine);
    // Calls the model directly instead of running a job; refresh() then brings the widgets in line
    // with the model.
    form1->model().trysavecustommap();
    form1->refresh();
    auto* list = find<QListWidget>(form5.get(), "custompathlist");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), mine);
    EXPECT_EQ(itemsOf(find<QComboBox>(form1.get(), "txtcustompath")), QStringList{mine});
}

TEST_F(SettingsWindowTest, ClearAllFilesAsksFirst) {
    open();
    QString asked;
    bool answer = false;
    // Stands in for the question dialog. Both variables are captured by reference, so the test can
    // read the text and change the reply between two presses.
    form5->setQuestion([&](const QString& text) {
        asked = text;
        return answer;
    });
    writeText(folder.path() / "renderJob3.log", "x");
    writeText(folder.path() / "keep.txt", "x");
    press("Command1");
    EXPECT_EQ(asked,
              "This will delete all files whose name start with \"renderJob\", including any files you "
              "chose not to delete or renamed as such.\nAre you sure you want to continue?");
    // The reply was no, so even a file with the matching prefix must still be there.
    EXPECT_TRUE(fs::exists(folder.path() / "renderJob3.log"));
    answer = true;
    press("Command1");
    EXPECT_FALSE(fs::exists(folder.path() / "renderJob3.log"));
    // Only names starting with "renderJob" are deleted; other files in the same folder are left
    // alone.
    EXPECT_TRUE(fs::exists(folder.path() / "keep.txt"));
}

TEST_F(SettingsWindowTest, RestartGivesAFreshMainWindowWithTheSettingsReadAgain) {
    MainWindowHost host(environment());
    // Set before show(), so that the files written to the test's folder are the ones the host
    // works with.
    host.settingsWindow().model().setFolder(folder.path());
    writeText(folder.path() / "defaultSettings.txt", "world 1 night\r\n");
    host.show();
    Form1* first = &host.mainWindow();
    find<QPushButton>(first, "Command3")->click();
    find<QPushButton>(first, "Command3")->click();
    // Three entries now, so the single entry found after the restart proves that the old stack was
    // not carried over.
    ASSERT_EQ(find<QListWidget>(first, "stacklist")->count(), 3);
    find<QCheckBox>(&host.settingsWindow(), "worldfolderalpha")->click();

    find<QPushButton>(&host.settingsWindow(), "Command6")->click();
    // The host has to be asked again, because the restart replaced the main window. From here on
    // the old pointer is only compared, never used.
    Form1* fresh = &host.mainWindow();
    EXPECT_NE(fresh, first);
    EXPECT_TRUE(fresh->isVisible());
    auto* stack = find<QListWidget>(fresh, "stacklist");
    ASSERT_EQ(stack->count(), 1);
    // The word "night" comes from the line for world 1 in defaultSettings.txt.
    EXPECT_EQ(stack->item(0)->toolTip(),
              "folder \"World1\" name \"Level.dat NOT FOUND\" normal north night automirror ");
    // The settings window kept its state; the fresh window read the written settings.
    EXPECT_TRUE(find<QCheckBox>(&host.settingsWindow(), "worldfolderalpha")->isChecked());
    // The five World entries come from the box ticked before the restart; without it an empty
    // saves folder gives just one entry.
    EXPECT_EQ(itemsOf(find<QComboBox>(fresh, "comboworldfolders")),
              (QStringList{"World1", "World2", "World3", "World4", "World5", "Custom"}));
    // The settings window must be linked to the new main window's model, or later changes would go
    // to the old one.
    EXPECT_EQ(host.settingsWindow().model().mainWindow(), &fresh->model());
}

TEST_F(SettingsWindowTest, MissingSavesFolderShowsTheWarningAndTheFallback) {
    // The fixture's constructor created the folder, so it is removed before open() lists the
    // worlds.
    fs::remove_all(appSaves());
    open();
    // open() has already returned, so the warning does not block; it stays as a child of the main
    // window, where it can be found by name.
    auto* box = form1->findChild<QMessageBox*>("worldlistwarning");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Ravelin G");
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_TRUE(box->text().startsWith("Warning: Could not load the list of world folders from the minecraft "
                                       "saves folder.\nAttempted to open: " +
                                       QString::fromStdString(appSaves().string()) + "/\n"));
    EXPECT_EQ(itemsOf(find<QComboBox>(form1.get(), "comboworldfolders")), QStringList{"Custom"});
    EXPECT_TRUE(form1->settings().noSnooping());
}

TEST_F(SettingsWindowTest, MissingSavesFolderWarnsOnceARunAndNeverAfterDoNotShowAgain) {
    fs::remove_all(appSaves());
    open();
    auto* box = form1->findChild<QMessageBox*>("worldlistwarning");
    ASSERT_NE(box, nullptr);
    QCheckBox* never = box->checkBox();
    ASSERT_NE(never, nullptr);
    EXPECT_EQ(never->text(), "Do not show again");
    EXPECT_FALSE(never->isChecked());
    // A fresh main window of the same run (as "Restart" makes) lists the worlds again, silently.
    form1 = std::make_unique<Form1>(nullptr, form5.get());
    // The settings window was kept, and with it the knowledge that this run has already warned.
    EXPECT_EQ(form1->findChild<QMessageBox*>("worldlistwarning"), nullptr);
    // The next run warns again, until the box is ticked; then no run does.
    form1.reset();
    // A new settings window counts as a new run, and since the box was not ticked the warning
    // returns.
    open();
    box = form1->findChild<QMessageBox*>("worldlistwarning");
    ASSERT_NE(box, nullptr);
    // Ticking is enough: the choice is in the file at once, without closing the message, so the
    // next open() can read it.
    box->checkBox()->click();
    EXPECT_NE(test_files::readText(folder.path() / "settings.dat").find("SavesFolderWarningOff\r\n"),
              std::string::npos);
    form1.reset();
    open();
    EXPECT_EQ(form1->findChild<QMessageBox*>("worldlistwarning"), nullptr);
    EXPECT_EQ(itemsOf(find<QComboBox>(form1.get(), "comboworldfolders")), QStringList{"Custom"});
}

TEST_F(SettingsWindowTest, FailedWriteIsShownOnceByTheWindowThatMadeTheChange) {
    open();
    const fs::path missing = folder.path() / "missing";
    // This folder is never created, so writing the settings file inside it fails.
    form5->model().setFolder(missing);
    find<QCheckBox>(form5.get(), "worldfolderalpha")->click();
    auto* box = form5->findChild<QMessageBox*>("settingswarning");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Ravelin G");
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->text(), "Warning: could not save the settings to " +
                               QString::fromStdString((missing / "settings.dat").string()) +
                               "\nCause: No such file or directory\nThe settings file was left as it was.");
    // The same failure again adds no second message.
    find<QCheckBox>(form5.get(), "worldnameempty")->click();
    EXPECT_EQ(form5->findChildren<QMessageBox*>("settingswarning").size(), 1);

    // After a write that succeeds, the next failure is shown again, here by the main window.
    form5->model().setFolder(folder.path());
    // A successful write ends the run of failures, which lets the next one be reported again.
    find<QCheckBox>(form5.get(), "worldnamenoparsing")->click();
    EXPECT_NE(readText(settingsFile()).find("worldNameNoParsing"), std::string::npos);
    form5->model().setFolder(missing);
    // This button changes the settings too, so the new message must belong to the main window,
    // while the settings window still has just its first one.
    find<QPushButton>(form1.get(), "Command10")->click();
    EXPECT_NE(form1->findChild<QMessageBox*>("settingswarning"), nullptr);
    EXPECT_EQ(form5->findChildren<QMessageBox*>("settingswarning").size(), 1);
}

TEST_F(SettingsWindowTest, SharedWorldsAsCustomSavesFolderListTheirWorlds) {
    const fs::path worlds = RAVELIN_SHARED_WORLDS;
    // The worlds are optional test data; where they are absent the test is skipped rather than
    // failed.
    if (!fs::is_directory(worlds)) GTEST_SKIP() << "no shared worlds";
    writeText(settingsFile(), "CustomSavePath\r\n" + worlds.string() + "/\r\nSavePathOption\r\ncustom\r\n");
    open();
    auto* list = find<QComboBox>(form1.get(), "comboworldfolders");
    const QStringList items = itemsOf(list);
    // Fatal on purpose: without this entry the index looked up below would be -1.
    ASSERT_TRUE(items.contains("mcregion-betacraft-b1.3")) << items.join(",").toStdString();
    EXPECT_EQ(items.last(), "Custom");
    // Leaves out the last entry, "Custom", which is not a folder on disk.
    for (const QString& item : items.mid(0, items.size() - 1))
        EXPECT_TRUE(fs::exists(worlds / item.toStdString() / "level.dat")) << item.toStdString();

    const int index = static_cast<int>(items.indexOf("mcregion-betacraft-b1.3"));
    list->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so it is
    // sent by hand.
    emit list->activated(index);
    EXPECT_EQ(find<QLineEdit>(form1.get(), "txtmapname")->text(), "mcregion-betacraft-b1.3");
    EXPECT_EQ(find<QListWidget>(form1.get(), "stacklist")->item(0)->toolTip(),
              "folder \"mcregion-betacraft-b1.3\" name \"mcregion-betacraft-b1.3\" normal north automirror ");
}

} // namespace
} // namespace ravelin::forms

// The application must outlive every window.
int main(int argc, char** argv) {
    // The tests need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Created after the platform variable is set, because Qt reads it here, and after GoogleTest
    // has taken its own flags out of argv.
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
