// The windows' part in render jobs, on the offscreen platform: the progress window bound to its
// watcher, and on the main window the Render button, the post processor check at start-up and the
// title label's double click.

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
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "forms/form1.h"
#include "forms/form4.h"
#include "jobs_test_support.h"
#include "world_builder.h"

namespace ravelin::forms {
namespace {

namespace fs = std::filesystem;
using jobs_test::writeWhole;

template <typename Widget> Widget* find(const QWidget* parent, const char* name) {
    auto* widget = parent->findChild<Widget*>(name);
    if (widget == nullptr) ADD_FAILURE() << "no " << name;
    return widget;
}

QString text(const QWidget* parent, const char* label) {
    return find<QLabel>(parent, label)->text();
}

TEST(ProgressWindow, FollowsTheJobLogAndReturnsToTheMainWindowAtTheEnd) {
    test_support::TempFolder folder;
    Form4 window(folder.path(), nullptr);
    QSignalSpy mainRequested(&window, &Form4::mainWindowRequested);
    EXPECT_EQ(window.windowTitle(), "Ravelin G Log");
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(find<QLineEdit>(&window, "renderjob")->text(), "Text1");
    EXPECT_EQ(find<QCheckBox>(&window, "checkdontclose")->text(), "Do not close when finished");
    EXPECT_EQ(find<QPushButton>(&window, "Command1")->text(), "Hide until finished");
    EXPECT_EQ(find<QPushButton>(&window, "Command2")->text(), "Return to main screen");

    writeWhole(folder.path() / "renderJob3.log", "Starting at 10:00:00 \nRendering a \nRendering b \n");
    writeWhole(folder.path() / "renderJob3progress.log", "37.500000");
    window.watch(3, 4);
    EXPECT_FALSE(window.isHidden());
    EXPECT_EQ(find<QLineEdit>(&window, "renderjob")->text(), "3");
    EXPECT_EQ(find<QLineEdit>(&window, "totaljob")->text(), "4");
    auto* timer = window.findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);

    window.tick();
    EXPECT_EQ(find<QListWidget>(&window, "progresslist")->count(), 3);
    EXPECT_EQ(text(&window, "lbltask"), "Task 2 of 4 ");
    EXPECT_EQ(text(&window, "lblpercentage"), "25%");
    EXPECT_EQ(text(&window, "lblpercentagetask"), "(Current task: 37%)");

    find<QPushButton>(&window, "Command1")->click();
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(mainRequested.count(), 0);
    fs::remove(folder.path() / "renderJob3.log");
    window.tick();
    EXPECT_TRUE(window.isHidden());
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(mainRequested.count(), 1);
    EXPECT_EQ(text(&window, "lblpercentage"), "100%");
    EXPECT_TRUE(text(&window, "lbltask").startsWith("Task 4 of 4 completed at "));
}

TEST(ProgressWindow, DoNotCloseBringsItBackAndClosingReturnsToTheMainWindow) {
    test_support::TempFolder folder;
    Form4 window(folder.path(), nullptr);
    QSignalSpy mainRequested(&window, &Form4::mainWindowRequested);
    window.watch(0, 1);
    find<QCheckBox>(&window, "checkdontclose")->setChecked(true);
    find<QPushButton>(&window, "Command1")->click();
    window.tick(); // no log: the job is over
    EXPECT_FALSE(window.isHidden());
    EXPECT_EQ(mainRequested.count(), 0);
    window.close();
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(mainRequested.count(), 1);
}

// The main window started in a working folder of its own.
class MainWindowJobTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(folder.path());
    }
    void TearDown() override {
        window.reset();
        fs::current_path(previous);
    }
    void start() {
        window = std::make_unique<Form1>();
        window->show();
    }
    // Waits until a started job has removed its log, so that it does not outlive its folder.
    void waitForJobEnd(const fs::path& log) const {
        for (int i = 0; i < 600 && fs::exists(log); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    test_support::TempFolder folder;
    fs::path previous;
    std::unique_ptr<Form1> window;
};

TEST_F(MainWindowJobTest, MissingPostProcessorGreysItsBoxAtStartUp) {
    start();
    EXPECT_EQ(find<QCheckBox>(window.get(), "checkdisablepostprocessor")->checkState(), Qt::PartiallyChecked);
    window.reset();
    writeWhole(folder.path() / "ravelin_g_post_processor", "");
    start();
    EXPECT_EQ(find<QCheckBox>(window.get(), "checkdisablepostprocessor")->checkState(), Qt::Unchecked);
    EXPECT_TRUE(find<QPushButton>(window.get(), "Command12")->isHidden());
}

TEST_F(MainWindowJobTest, TitleDoubleClickSwapsTheMirroringControlsAndTogglesTheRemovedPanel) {
    start();
    auto* title = find<QLabel>(window.get(), "Label14");
    const char* lists[] = {"comborotation", "lblcomborotation", "combomirroring", "lblcombomirroring"};
    for (const char* name : lists)
        EXPECT_TRUE(find<QWidget>(window.get(), name)->isHidden()) << name;
    EXPECT_FALSE(find<QWidget>(window.get(), "checkmirror")->isHidden());

    QTest::mouseDClick(title, Qt::LeftButton);
    for (const char* name : lists)
        EXPECT_FALSE(find<QWidget>(window.get(), name)->isHidden()) << name;
    EXPECT_TRUE(find<QWidget>(window.get(), "checkmirror")->isHidden());
    EXPECT_FALSE(find<QGroupBox>(window.get(), "frameR")->isHidden());

    QTest::mouseDClick(title, Qt::LeftButton);
    for (const char* name : lists)
        EXPECT_TRUE(find<QWidget>(window.get(), name)->isHidden()) << name;
    EXPECT_FALSE(find<QWidget>(window.get(), "checkmirror")->isHidden());
    EXPECT_TRUE(find<QGroupBox>(window.get(), "frameR")->isHidden());
}

TEST_F(MainWindowJobTest, RenderWritesTheJobShowsTheProgressWindowAndHidesTheMainWindow) {
    start();
    auto* mapName = find<QLineEdit>(window.get(), "txtmapname");
    mapName->clear();
    QTest::keyClicks(mapName, "Mine");
    find<QPushButton>(window.get(), "Command5")->click();

    EXPECT_TRUE(fs::exists(folder.path() / "renderJob0.sh"));
    ASSERT_NE(window->progressWindow(), nullptr);
    EXPECT_FALSE(window->progressWindow()->isHidden());
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(find<QLineEdit>(window->progressWindow(), "renderjob")->text(), "0");
    // No post processor in this folder: one render and no post-processing run.
    EXPECT_EQ(find<QLineEdit>(window->progressWindow(), "totaljob")->text(), "1");
    const std::string script = jobs_test::readWhole(folder.path() / "renderJob0.sh");
    EXPECT_NE(script.find("'name' 'Mine'"), std::string::npos) << script;
    waitForJobEnd(folder.path() / "renderJob0.log");

    // "Return to main screen" brings the main window back.
    find<QPushButton>(window->progressWindow(), "Command2")->click();
    EXPECT_FALSE(window->isHidden());
}

TEST_F(MainWindowJobTest, OutputFieldDropsDoubleQuotesAsTheyAreTyped) {
    start();
    auto* field = find<QLineEdit>(window.get(), "txtoutputfile");
    QTest::keyClicks(field, "/maps/\"a b\"");
    EXPECT_EQ(field->text(), "/maps/a b");
    EXPECT_EQ(window->model().jobOptions().outputFile, "/maps/a b");
}

TEST_F(MainWindowJobTest, ClosingTheMainWindowEndsTheProgram) {
    start();
    window->progressWindow()->show();
    QTimer::singleShot(0, window.get(), [this] { window->close(); });
    // Should the program not end, the loop is left with another code.
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(MainWindowJobTest, WithoutLoggingTheMainWindowStaysAndNoProgressWindowOpens) {
    start();
    find<QCheckBox>(window.get(), "checkdisablelogging")->setChecked(true);
    find<QPushButton>(window.get(), "Command5")->click();
    EXPECT_TRUE(fs::exists(folder.path() / "renderJob0.sh"));
    EXPECT_FALSE(fs::exists(folder.path() / "renderJob0.log"));
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(window->findChild<Form4*>(), nullptr);
}

} // namespace
} // namespace ravelin::forms

int main(int argc, char** argv) {
    // The tests need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
