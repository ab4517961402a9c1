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
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <memory>

#include <csignal>

#include <unistd.h>

#include "forms/form1.h"
#include "forms/form4.h"
#include "forms/job_finished_window.h"
#include "job_reaper.h"
#include "jobs/script_start.h"
#include "jobs_test_support.h"
#include "world_builder.h"

namespace ravelin::forms {
namespace {

namespace fs = std::filesystem;
using jobs_test::writeWhole;

// Searches the whole tree below parent. A name that is not found is recorded as a failure but
// still returns null, and the callers that use the result at once would then crash. Where a widget
// is expected to be absent, the tests call findChild themselves.
template <typename Widget> Widget* find(const QWidget* parent, const char* name) {
    auto* widget = parent->findChild<Widget*>(name);
    if (widget == nullptr) ADD_FAILURE() << "no " << name;
    return widget;
}

// The label must exist, since the pointer from find() is used without a check.
QString text(const QWidget* parent, const char* label) {
    return find<QLabel>(parent, label)->text();
}

// No event loop runs here, so the one-second timer does not fire; the test calls tick() itself and
// decides when the window looks at the log.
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

    // Two "Rendering" lines put the job at its second task, and the progress file holds that
    // task's own percentage.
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

    // With task 2 of 4 under way one task is done, so the job stands at 1 / 4 = 25%. The 37.5% of
    // the current task is not added to that, which would give 34%, and is shown cut down to 37%.
    window.tick();
    EXPECT_EQ(find<QListWidget>(&window, "progresslist")->count(), 3);
    EXPECT_EQ(text(&window, "lbltask"), "Task 2 of 4 ");
    EXPECT_EQ(text(&window, "lblpercentage"), "25%");
    EXPECT_EQ(text(&window, "lblpercentagetask"), "(Current task: 37%)");

    // Hiding the window does not ask for the main window; that request comes once, when the job
    // ends.
    find<QPushButton>(&window, "Command1")->click();
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(mainRequested.count(), 0);
    // The log's removal is the sign that the job is over. The next tick stops the timer and sets
    // the totals to the end.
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
    // No log is written before this call, so the first tick already finds the job ended.
    window.watch(0, 1);
    find<QCheckBox>(&window, "checkdontclose")->setChecked(true);
    find<QPushButton>(&window, "Command1")->click();
    window.tick(); // no log: the job is over
    EXPECT_FALSE(window.isHidden());
    EXPECT_EQ(mainRequested.count(), 0);
    // With the box ticked the end of the job leaves the window open, so the request for the main
    // window comes from closing it.
    window.close();
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(mainRequested.count(), 1);
}

TEST(ProgressWindow, FailedJobShowsItsFailuresInRedAndStaysOpen) {
    test_support::TempFolder folder;
    Form4 window(folder.path(), nullptr);
    QSignalSpy mainRequested(&window, &Form4::mainWindowRequested);
    writeWhole(folder.path() / "renderJob0.log", "Starting at 10:00:00 \n");
    window.watch(0, 2);
    // The kept log is given as a bare file name and is looked up in the window's folder.
    window.watcher().setKeptLog("renderJob0failed-20240102-100000.log");
    writeWhole(folder.path() / "renderJob0failed-20240102-100000.log",
               "Starting at 10:00:00 \nRendering a \nFailed: task 1, Rendering a: no image was made; a.txt: "
               "Error: World not found!\nPost Processing a \nFailed: task 2, Post Processing a: skipped\n");
    // The kept log is in place before the running log goes, so the tick that notices the end can
    // already read the failures from it.
    fs::remove(folder.path() / "renderJob0.log");
    window.tick();
    auto* list = find<QListWidget>(&window, "progresslist");
    // One reason, the five lines of the kept log and the closing line that names the log make 7.
    // The two "Failed:" lines therefore stand at rows 3 and 5, and row 2 is the plain "Rendering
    // a".
    ASSERT_EQ(list->count(), 7);
    // The reason first, in view, then the log's lines.
    EXPECT_EQ(list->item(0)->text(), "Reason: World not found! (task 1, Rendering a)");
    EXPECT_EQ(list->item(0)->foreground().color(), QColor(Qt::red));
    // indexAt() takes a point in the visible part of the list, so row 0 near its corner shows that
    // the list has not scrolled down to the newest line.
    EXPECT_EQ(list->indexAt(QPoint(4, 4)).row(), 0);
    EXPECT_EQ(list->item(3)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(list->item(5)->foreground().color(), QColor(Qt::red));
    EXPECT_NE(list->item(2)->foreground().color(), QColor(Qt::red));
    // The last line names the log the job kept, in red as the failures it holds.
    EXPECT_TRUE(list->item(6)->text().startsWith("Log kept in /"));
    EXPECT_TRUE(list->item(6)->text().endsWith("/renderJob0failed-20240102-100000.log"));
    EXPECT_EQ(list->item(6)->foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(text(&window, "lbltask").contains(" finished with 2 failed task(s) at "));
    EXPECT_FALSE(window.isHidden());
    EXPECT_EQ(mainRequested.count(), 0);
}

TEST(ProgressWindow, EnlargedTheLogTakesTheRoom) {
    test_support::TempFolder folder;
    Form4 window(folder.path(), nullptr);
    // Shown first, so that the sizes compared are those of a window that has been laid out.
    window.show();
    EXPECT_EQ(window.size(), QSize(360, 354));
    EXPECT_EQ(window.minimumSize(), QSize(360, 354));
    auto* list = find<QListWidget>(&window, "progresslist");
    const QRect listBefore = list->geometry();
    const QRect buttonBefore = find<QPushButton>(&window, "Command2")->geometry();
    // The window grows by 560 - 360 = 200 across and 654 - 354 = 300 down. The list takes all of
    // that as size, while the button keeps its size and moves by the same amounts.
    window.resize(560, 654);
    EXPECT_EQ(list->geometry(), listBefore.adjusted(0, 0, 200, 300));
    EXPECT_EQ(find<QPushButton>(&window, "Command2")->geometry(), buttonBefore.translated(200, 300));
}

// The main window started in a working folder of its own.
class MainWindowJobTest : public ::testing::Test {
  protected:
    // Form1 is made without a folder and works in the current one, so the process moves into the
    // temporary folder before any window exists.
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(folder.path());
    }
    // The order matters: the jobs end while their folder still exists, the window goes next, and
    // the process leaves the folder before the folder member is destroyed.
    void TearDown() override {
        waitForJobs();
        window.reset();
        fs::current_path(previous);
    }
    // Makes a window with its warnings collected instead of shown. A test can reset the window and
    // call this again to act out a second start of the program in the same folder; the warnings
    // and job ids gathered so far stay.
    void start() {
        window = std::make_unique<Form1>();
        window->setJobWarning([this](const QString& text) { jobWarnings << text; });
        // Started as the window starts them; the test keeps their ids to wait for their end.
        window->setScriptStarter([this](const fs::path& script, const fs::path& where, JobProcess* process) {
            const bool started = startScriptDetached(script, where, process);
            // Recorded whether or not the start succeeded; waitForJobs() passes over entries
            // without a group.
            startedJobs.push_back(*process);
            return started;
        });
        window->show();
    }
    // The saves folder of the tests is empty: the layer takes a world of the working folder as its
    // custom world, chosen as the user chooses it.
    void chooseCustomWorld() {
        const fs::path world = folder.path() / "World";
        // An empty level.dat is enough for the folder to be taken as a world.
        fs::create_directories(world);
        writeWhole(world / "level.dat", "");
        // The path is captured by value, because the chooser stays set on the window after this
        // function has returned.
        window->setFolderChooser([world](const QString&) { return QString::fromStdString(world.string()); });
        auto* worlds = find<QComboBox>(window.get(), "comboworldfolders");
        // Changing the index from code does not emit activated(), so the signal is sent by hand.
        // The last entry of the list is the custom world.
        emit worlds->activated(worlds->count() - 1);
        find<QPushButton>(window.get(), "browsecustompath")->click();
    }
    // Waits until every process of the jobs started so far has ended, so that no job outlives its
    // folder or the test.
    void waitForJobs() {
        // Only a positive group number names processes that can be waited for. The list is emptied
        // afterwards, so the further call from TearDown() has nothing left to wait for.
        for (const JobProcess& job : startedJobs)
            if (job.group > 0) jobs_test::JobReaper::reapGroup(job.group);
        startedJobs.clear();
    }

    // Made first and gone last: the jobs' processes come to the test when their parents end.
    jobs_test::JobReaper reaper;
    // Declared before the window, so it is destroyed after it and the window does not outlive its
    // files.
    test_support::TempFolder folder;
    fs::path previous;
    std::unique_ptr<Form1> window;
    // Filled by the handler set in start(); an empty list at the end of a test means that the
    // window refused no job.
    QStringList jobWarnings;
    // Filled by the script starter and emptied by waitForJobs().
    std::vector<JobProcess> startedJobs;
};

// The check runs when the window is made, so the file added in the middle of the test is noticed
// only by a new window. An empty file will do, as it is looked for and not run.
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
    // isHidden() tells the widget's own state, so a hidden parent cannot make these checks pass or
    // fail by accident.
    for (const char* name : lists)
        EXPECT_TRUE(find<QWidget>(window.get(), name)->isHidden()) << name;
    EXPECT_FALSE(find<QWidget>(window.get(), "checkmirror")->isHidden());

    // The first double click shows the four list controls and the panel and hides the check box;
    // the second has to undo all of it.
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
    chooseCustomWorld();
    auto* mapName = find<QLineEdit>(window.get(), "txtmapname");
    // Choosing the world has already filled in a map name proposed from its folder, and typing
    // without clearing would add to that name.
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
    // The job runs in processes of its own, so the log can be checked only after they have ended.
    // Its absence then shows that the script ran to its end and removed it.
    waitForJobs();
    EXPECT_FALSE(fs::exists(folder.path() / "renderJob0.log"));
    EXPECT_TRUE(jobWarnings.isEmpty()) << jobWarnings.join("\n").toStdString();

    // "Return to main screen" brings the main window back.
    find<QPushButton>(window->progressWindow(), "Command2")->click();
    EXPECT_FALSE(window->isHidden());
}

TEST_F(MainWindowJobTest, WebMapOptionFollowsItsControlsAndReachesTheJob) {
    start();
    chooseCustomWorld();
    auto* webMap = find<QCheckBox>(window.get(), "checkwebmap");
    auto* webFolder = find<QLineEdit>(window.get(), "txtwebmapfolder");
    EXPECT_FALSE(webMap->isChecked());
    webMap->click();
    EXPECT_TRUE(window->model().jobOptions().webMap);
    // Typed, the folder loses its double quotes, as the output field does.
    QTest::keyClicks(webFolder, "web \"x");
    EXPECT_EQ(window->model().jobOptions().webMapFolder, "web x");
    EXPECT_EQ(webFolder->text(), "web x");
    // This chooser replaces the one set by chooseCustomWorld(). Unlike the output field, the web
    // map folder takes the chosen path without adding a slash.
    const QString chosen = QString::fromStdString((folder.path() / "atlas").string());
    window->setFolderChooser([&](const QString&) { return chosen; });
    find<QPushButton>(window.get(), "browsewebmapfolder")->click();
    EXPECT_EQ(webFolder->text(), chosen);
    EXPECT_EQ(window->model().jobOptions().webMapFolder, chosen.toStdString());

    find<QPushButton>(window.get(), "Command5")->click();
    const std::string script = jobs_test::readWhole(folder.path() / "renderJob0.sh");
    // The line break in the searched text pins the folder as the last argument on its line of the
    // script.
    EXPECT_NE(script.find("'tiles' '" + chosen.toStdString() + "'\n"), std::string::npos) << script;
    waitForJobs();
    EXPECT_FALSE(fs::exists(folder.path() / "renderJob0.log"));
    EXPECT_TRUE(jobWarnings.isEmpty()) << jobWarnings.join("\n").toStdString();
}

TEST_F(MainWindowJobTest, CustomWorldWithoutAPathIsRefusedWithTheReason) {
    start();
    auto* worlds = find<QComboBox>(window.get(), "comboworldfolders");
    // The custom entry is selected but its path is left empty, which the window has to notice
    // before it writes anything.
    emit worlds->activated(worlds->count() - 1);
    find<QPushButton>(window.get(), "Command5")->click();
    EXPECT_EQ(jobWarnings,
              QStringList{"Warning: the job was not started.\nLayer 1 of the stack uses the world "
                          "\"Custom\", but its custom path is empty: type the world's folder, or "
                          "choose a world from the list."});
    EXPECT_FALSE(window->isHidden());
    // Searched for among the children, because progressWindow() hands out a window even when no
    // job has been started.
    EXPECT_EQ(window->findChild<Form4*>(), nullptr);
    EXPECT_FALSE(fs::exists(folder.path() / "renderJob0.sh"));
    EXPECT_FALSE(fs::exists(folder.path() / "renderJob0.log"));
}

TEST_F(MainWindowJobTest, CustomPathHoldingSeveralWorldsIsRefusedBeforeTheJobStarts) {
    start();
    const fs::path saves = folder.path() / "saves";
    // Made out of order on purpose: the warning has to list the worlds sorted by name, as World A,
    // World B, World C.
    for (const char* world : {"World B", "World A", "World C"}) {
        fs::create_directories(saves / world);
        writeWhole(saves / world / "level.dat", "");
    }
    window->setFolderChooser([saves](const QString&) { return QString::fromStdString(saves.string()); });
    auto* worlds = find<QComboBox>(window.get(), "comboworldfolders");
    emit worlds->activated(worlds->count() - 1);
    find<QPushButton>(window.get(), "browsecustompath")->click();
    find<QPushButton>(window.get(), "Command5")->click();
    EXPECT_EQ(jobWarnings, QStringList{"Warning: the job was not started.\nError: " +
                                       QString::fromStdString(saves.string()) +
                                       " holds several worlds: World A, World B, World C; give one of them"});
    // A refused job leaves no trace: the main window stays, no progress window is made, and
    // neither script nor log is written, so number 0 remains free.
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(window->findChild<Form4*>(), nullptr);
    EXPECT_FALSE(fs::exists(folder.path() / "renderJob0.sh"));
    EXPECT_FALSE(fs::exists(folder.path() / "renderJob0.log"));
}

TEST_F(MainWindowJobTest, RenderWhileAJobOfThisWindowRunsAsksFirst) {
    start();
    chooseCustomWorld();
    QStringList asked;
    // Captured by reference, so changing it later changes the reply to the next question.
    bool answer = false;
    window->setQuestion([&](const QString& question) {
        asked << question;
        return answer;
    });
    // Started but never run: the job's log stays, so the job counts as running.
    int started = 0;
    // Nothing is run, so nothing removes the log that is written when the job is set up. The empty
    // process record leaves that log as the one sign of a running job.
    window->setScriptStarter([&](const fs::path&, const fs::path&, JobProcess* process) {
        *process = {};
        ++started;
        return true;
    });
    auto* render = find<QPushButton>(window.get(), "Command5");
    render->click();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(window->jobStillRunning());
    render->click();
    EXPECT_EQ(asked, QStringList{"A job is still running; its maps may be overwritten by the new one. Start "
                                 "another job?"});
    // Answered no, the second press starts nothing and writes no script.
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(fs::exists(folder.path() / "renderJob1.sh"));
    // Answered yes, the job starts beside the first one and takes the next number, 1.
    answer = true;
    render->click();
    EXPECT_EQ(started, 2);
    // The numbering is as before: the first job's log keeps its number taken.
    EXPECT_TRUE(fs::exists(folder.path() / "renderJob1.sh"));
    // Both over: no question.
    fs::remove(folder.path() / "renderJob0.log");
    // Both logs have to go, since either one alone would count as a job still running and bring
    // the question back.
    fs::remove(folder.path() / "renderJob1.log");
    asked.clear();
    render->click();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(started, 3);
}

TEST_F(MainWindowJobTest, RunningShellOfAJobWithoutLoggingCountsAsRunning) {
    start();
    chooseCustomWorld();
    // Without a log there is no file to tell whether the job runs, so the window has to go by the
    // job's processes.
    window->model().jobOptions().disableLogging = true;
    // The job started as the window starts it, with a script that outlasts the test's checks; its
    // shell may replace itself with that last command.
    window->setScriptStarter([&](const fs::path& script, const fs::path& where, JobProcess* process) {
        // Overwrites the script the window has just written. With exec the shell becomes sleep
        // itself, so the check cannot depend on a shell being there; the 30 seconds limit how long
        // the process can last if the test stops early.
        writeWhole(script, "exec sleep 30\n");
        const bool started = startScriptDetached(script, where, process);
        startedJobs.push_back(*process);
        return started;
    });
    find<QPushButton>(window.get(), "Command5")->click();
    // Asserted, because front() on an empty vector is undefined.
    ASSERT_EQ(startedJobs.size(), 1U);
    const JobProcess job = startedJobs.front();
    // A group of 0 would turn the kill() below on the test's own process group.
    ASSERT_GT(job.group, 0);
    EXPECT_FALSE(fs::exists(folder.path() / "renderJob0.log"));
    EXPECT_TRUE(window->jobStillRunning());
    // A negative number sends the signal to the whole group, so the script and anything it started
    // end together.
    ASSERT_EQ(::kill(-job.group, SIGTERM), 0);
    // Ended but not yet reaped: over all the same.
    ASSERT_TRUE(jobs_test::JobReaper::waitUntilEnded(job.group));
    EXPECT_FALSE(window->jobStillRunning());
    // Now the processes are reaped and their ids are gone; the answer must be the same as before.
    waitForJobs();
    EXPECT_FALSE(window->jobStillRunning());
}

TEST_F(MainWindowJobTest, BrowseButtonsFillTheirBoxesAsTypingWould) {
    start();
    const fs::path world = folder.path() / "Picked World";
    fs::create_directories(world / "region");
    writeWhole(world / "level.dat", "");
    QString chosen = QString::fromStdString(world.string());
    // Captured by reference: the later changes to chosen, and clearing it for a cancelled dialog,
    // need no new chooser.
    window->setFolderChooser([&](const QString&) { return chosen; });
    auto* worlds = find<QComboBox>(window.get(), "comboworldfolders");
    auto* browse = find<QPushButton>(window.get(), "browsecustompath");
    EXPECT_EQ(browse->text(), QString::fromUtf8("Browse\u2026"));
    emit worlds->activated(worlds->count() - 1);
    ASSERT_TRUE(browse->isEnabled());
    browse->click();
    EXPECT_EQ(find<QComboBox>(window.get(), "txtcustompath")->currentText(), chosen);
    // As typed: the map name is proposed from the folder.
    EXPECT_EQ(find<QLineEdit>(window.get(), "txtmapname")->text(), "Picked World");

    // The folder does not exist yet and is accepted all the same. The slash added to the output
    // field marks it as a folder: .../maps becomes .../maps/.
    chosen = QString::fromStdString((folder.path() / "maps").string());
    find<QPushButton>(window.get(), "browseoutputfile")->click();
    EXPECT_EQ(find<QLineEdit>(window.get(), "txtoutputfile")->text(), chosen + "/");
    EXPECT_EQ(window->model().jobOptions().outputFile, chosen.toStdString() + "/");
    // Cancelled: nothing changes.
    chosen.clear();
    find<QPushButton>(window.get(), "browseoutputfile")->click();
    EXPECT_EQ(window->model().jobOptions().outputFile, (folder.path() / "maps").string() + "/");
}

TEST_F(MainWindowJobTest, EnlargedWideWindowGivesTheRoomToTheStack) {
    start();
    EXPECT_EQ(window->width(), 350);
    // This button switches between the compact window, 350 wide, and the wide one, 840 wide.
    find<QPushButton>(window.get(), "Command6")->click();
    EXPECT_EQ(window->size(), QSize(840, 584));
    auto* stack = find<QListWidget>(window.get(), "stacklist");
    const QRect stackBefore = stack->geometry();
    const QRect backgroundBefore = find<QComboBox>(window.get(), "combobackground")->geometry();
    const QRect renderBefore = find<QPushButton>(window.get(), "Command5")->geometry();
    // 1040 - 840 and 784 - 584 both give 200. The stack list grows by that much each way, while
    // the controls below it only move down.
    window->resize(1040, 784);
    EXPECT_EQ(window->size(), QSize(1040, 784));
    EXPECT_EQ(stack->geometry(), stackBefore.adjusted(0, 0, 200, 200));
    EXPECT_EQ(find<QComboBox>(window.get(), "combobackground")->geometry(),
              backgroundBefore.translated(0, 200));
    EXPECT_EQ(find<QPushButton>(window.get(), "Command5")->geometry(), renderBefore.translated(0, 200));
    // Back to compact, then wide again: the starting size.
    find<QPushButton>(window.get(), "Command6")->click();
    // The enlarged size is not remembered: compact keeps the height of 584, and going wide again
    // starts from 840 x 584 with the list back in its first place.
    EXPECT_EQ(window->size(), QSize(350, 584));
    find<QPushButton>(window.get(), "Command6")->click();
    EXPECT_EQ(window->size(), QSize(840, 584));
    EXPECT_EQ(stack->geometry(), stackBefore);
}

TEST_F(MainWindowJobTest, OutputFieldDropsDoubleQuotesAsTheyAreTyped) {
    start();
    auto* field = find<QLineEdit>(window.get(), "txtoutputfile");
    // Typed key by key, so the quotes are removed while the text is growing and the letters after
    // them still land in the right place.
    QTest::keyClicks(field, "/maps/\"a b\"");
    EXPECT_EQ(field->text(), "/maps/a b");
    EXPECT_EQ(window->model().jobOptions().outputFile, "/maps/a b");
}

TEST_F(MainWindowJobTest, ClosingTheMainWindowEndsTheProgram) {
    start();
    // Qt by default ends the program when its last window closes. With the progress window still
    // open that would not happen, so the main window has to end the program itself.
    window->progressWindow()->show();
    // Queued so that it runs once exec() has started; closing the window before that would leave
    // no loop to end.
    QTimer::singleShot(0, window.get(), [this] { window->close(); });
    // Should the program not end, the loop is left with another code.
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(MainWindowJobTest, DoNotCloseIsKeptInTheSettingsFileForTheNextJobAndStart) {
    start();
    chooseCustomWorld();
    find<QPushButton>(window.get(), "Command5")->click();
    auto* keep = find<QCheckBox>(window->progressWindow(), "checkdontclose");
    EXPECT_FALSE(keep->isChecked());
    // The click alone writes the setting; neither the end of the job nor closing the program is
    // needed. The entry is a line of its own, ended by CR LF.
    keep->click();
    EXPECT_NE(jobs_test::readWhole(folder.path() / "settings.dat").find("ProgressWindowDoNotClose\r\n"),
              std::string::npos);
    // The first job has to be over, or the second press of Render would ask whether to start
    // another.
    waitForJobs();
    // The next job keeps it, and so does the next start of the program.
    find<QPushButton>(window.get(), "Command5")->click();
    EXPECT_TRUE(find<QCheckBox>(window->progressWindow(), "checkdontclose")->isChecked());
    // The box and the watcher are checked apart: the box is what the user sees, the watcher holds
    // the value for the job.
    EXPECT_TRUE(window->progressWindow()->watcher().dontClose());
    waitForJobs();
    // The old window goes before the new one is made, so the new one can know the choice only from
    // the settings file.
    window.reset();
    start();
    EXPECT_TRUE(find<QCheckBox>(window->progressWindow(), "checkdontclose")->isChecked());
    // Unticking takes the entry out of the file instead of writing an opposite value.
    find<QCheckBox>(window->progressWindow(), "checkdontclose")->click();
    EXPECT_EQ(jobs_test::readWhole(folder.path() / "settings.dat").find("ProgressWindowDoNotClose"),
              std::string::npos);
}

TEST_F(MainWindowJobTest, MainWindowComesBackWhereItStood) {
    start();
    chooseCustomWorld();
    window->move(150, 90);
    // Read back from the window, so the comparison uses the place it really took. Render hides the
    // window right after, and that is the place it must return to.
    const QPoint place = window->pos();
    find<QPushButton>(window.get(), "Command5")->click();
    ASSERT_TRUE(window->isHidden());
    // As a window manager may place a window that is shown again.
    window->move(0, 0);
    find<QPushButton>(window->progressWindow(), "Command2")->click();
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(window->pos(), place);
}

TEST_F(MainWindowJobTest, WithoutLoggingTheMainWindowStaysAndNoProgressWindowOpens) {
    start();
    chooseCustomWorld();
    find<QCheckBox>(window.get(), "checkdisablelogging")->setChecked(true);
    find<QPushButton>(window.get(), "Command5")->click();
    EXPECT_TRUE(fs::exists(folder.path() / "renderJob0.sh"));
    EXPECT_FALSE(fs::exists(folder.path() / "renderJob0.log"));
    EXPECT_FALSE(window->isHidden());
    // With logging off there is no log to follow, so no progress window is made and the main
    // window has no reason to step aside.
    EXPECT_EQ(window->findChild<Form4*>(), nullptr);
}

} // namespace
} // namespace ravelin::forms

// GoogleTest takes its own options out of argv before Qt reads what is left. The application
// object has to exist before any widget is made and outlives the whole run. The tests further down
// are registered before main() starts, so they run as well.
int main(int argc, char** argv) {
    // The tests need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

namespace ravelin::forms {
namespace {

// Follows one window through two jobs: the first goes well and opens the finished window, the
// second fails and must not.
TEST(ProgressWindow, JobThatWentWellEndsWithAWindowNamingEachMap) {
    test_support::TempFolder folder;
    Form4 window(folder.path(), nullptr);
    std::vector<fs::path> opened;
    // Records the paths instead of opening them, so no viewer starts and the order of the presses
    // can be checked.
    window.setOpener([&](const fs::path& path) {
        opened.push_back(path);
        return true;
    });
    writeWhole(folder.path() / "renderJob2.log", "Starting at 10:00:00 \nRendering a \nRendering b \n");
    window.watch(2, 3);
    // The web page is listed twice, as when two tasks draw into one map. The finished window names
    // it once, which makes 2 maps out of 3 entries.
    window.watcher().setMaps({"a.png", "web/index.html", "web/index.html"});
    window.tick();
    EXPECT_EQ(window.finishedWindow(), nullptr);
    // The files are written after watch(), so they are new enough to count as made by this job.
    writeWhole(folder.path() / "a.png", "png");
    fs::create_directories(folder.path() / "web");
    writeWhole(folder.path() / "web" / "index.html", "page");
    fs::remove(folder.path() / "renderJob2.log");
    window.tick();
    // The progress window returns to the main window; the finished window says what was made.
    EXPECT_TRUE(window.isHidden());
    JobFinishedWindow* finished = window.finishedWindow();
    ASSERT_NE(finished, nullptr);
    EXPECT_FALSE(finished->isHidden());
    EXPECT_EQ(finished->windowTitle(), "Ravelin G");
    EXPECT_TRUE(text(finished, "lblfinished").startsWith("The job finished at "));
    EXPECT_TRUE(text(finished, "lblfinished").endsWith(" and made 2 maps:"));
    // The window shows absolute paths without dot parts, so the expected ones are built the same
    // way.
    const fs::path full = fs::absolute(folder.path()).lexically_normal();
    EXPECT_EQ(text(finished, "lblmap0").toStdString(), (full / "a.png").string());
    EXPECT_EQ(text(finished, "lblmap1").toStdString(), (full / "web" / "index.html").string());
    EXPECT_EQ(finished->findChild<QLabel*>("lblmap2"), nullptr);
    EXPECT_EQ(find<QPushButton>(finished, "cmdopenmap1")->text(), "Open map");
    EXPECT_EQ(find<QPushButton>(finished, "cmdopenfolder0")->text(), "Open folder");
    find<QPushButton>(finished, "cmdopenmap1")->click();
    find<QPushButton>(finished, "cmdopenfolder0")->click();
    // A map gone since is left alone.
    fs::remove(full / "a.png");
    find<QPushButton>(finished, "cmdopenmap0")->click();
    // Two entries and not three: the press for the deleted a.png opened nothing.
    EXPECT_EQ(opened, (std::vector<fs::path>{full / "web" / "index.html", full}));

    // A failed job opens none; its reasons stay in the progress window.
    writeWhole(folder.path() / "renderJob2.log", "Starting at 10:00:00 \nRendering a \n"
                                                 "Failed: task 1, Rendering a: no image was made\n");
    window.watch(2, 1);
    // This tick reads the "Failed:" line while the log is still there. No kept log is set, so
    // after the removal the failure is known only from here.
    window.tick();
    fs::remove(folder.path() / "renderJob2.log");
    // A QPointer turns null when its object is destroyed, which makes the deletion visible to the
    // test.
    const QPointer<JobFinishedWindow> earlier = finished;
    find<QPushButton>(finished, "cmdclose")->click();
    // A deferred delete is carried out by the event loop, and none runs here, so the posted event
    // is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(earlier.isNull());
    window.tick();
    // The closed window is no longer handed out, and the failed job has made no new one.
    EXPECT_EQ(window.finishedWindow(), nullptr);
    EXPECT_FALSE(window.isHidden());
}

TEST(ProgressWindow, OpenMapAndOpenFolderAtTheEndLeaveAGoneFileAlone) {
    test_support::TempFolder folder;
    Form4 window(folder.path(), nullptr);
    std::vector<fs::path> opened;
    window.setOpener([&](const fs::path& path) {
        opened.push_back(path);
        return true;
    });
    auto* openMap = find<QPushButton>(&window, "cmdopenmap");
    auto* openFolder = find<QPushButton>(&window, "cmdopenfolder");
    // find() records a null but lets the test go on; stopping here keeps the lines below from
    // using it.
    ASSERT_NE(openMap, nullptr);
    ASSERT_NE(openFolder, nullptr);
    EXPECT_EQ(openMap->text(), "Open map");
    EXPECT_EQ(openFolder->text(), "Open folder");
    // Two buttons of 168 with margins and a gap of 8 fill the width of 360: 8 + 168 + 8 + 168 + 8.
    EXPECT_EQ(openMap->geometry(), QRect(8, 316, 168, 28));
    EXPECT_EQ(openFolder->geometry(), QRect(184, 316, 168, 28));

    writeWhole(folder.path() / "renderJob1.log", "Starting at 10:00:00 \nRendering a \n");
    window.watch(1, 1);
    window.watcher().setMaps({"maps/a.png"});
    window.tick();
    // Both stay disabled while the job runs, as its map is not finished.
    EXPECT_FALSE(openMap->isEnabled());
    EXPECT_FALSE(openFolder->isEnabled());

    // A failed job leaves the map of an earlier job of that name: not this job's to open.
    fs::create_directories(folder.path() / "maps");
    writeWhole(folder.path() / "maps" / "a.png", "an earlier job's");
    // Set an hour before the log's own time, so that the file is plainly older than the job. Files
    // written within moments of each other could carry times too close to tell apart.
    fs::last_write_time(folder.path() / "maps" / "a.png",
                        fs::last_write_time(folder.path() / "renderJob1.log") - std::chrono::hours(1));
    fs::remove(folder.path() / "renderJob1.log");
    window.tick();
    EXPECT_FALSE(openMap->isEnabled());
    // The folder can be opened even though the map cannot: it exists, and its age does not count.
    EXPECT_TRUE(openFolder->isEnabled());
    // click() on a disabled button does nothing, so the opener is not reached.
    openMap->click();
    EXPECT_TRUE(opened.empty());
    // Clears away the old map, so the second run of the same job number starts without one.
    fs::remove_all(folder.path() / "maps");
    writeWhole(folder.path() / "renderJob1.log", "Starting at 10:00:00 \nRendering a \n");
    window.watch(1, 1);
    window.watcher().setMaps({"maps/a.png"});

    fs::create_directories(folder.path() / "maps");
    writeWhole(folder.path() / "maps" / "a.png", "png");
    // Keeps the window open after the job has ended well, so its two buttons can be pressed.
    find<QCheckBox>(&window, "checkdontclose")->setChecked(true);
    fs::remove(folder.path() / "renderJob1.log");
    window.tick();
    ASSERT_TRUE(openMap->isEnabled());
    ASSERT_TRUE(openFolder->isEnabled());
    openMap->click();
    openFolder->click();
    const fs::path maps = fs::absolute(folder.path()).lexically_normal() / "maps";
    // Asserted, because the lines below index the vector.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], maps / "a.png");
    EXPECT_EQ(opened[1], maps);

    // An older file of that name put in its place is none of this job's.
    const auto written = fs::last_write_time(maps / "a.png");
    fs::last_write_time(maps / "a.png", written - std::chrono::hours(1));
    // Called directly while the button is still enabled from the last refresh: the file is checked
    // again at the moment of opening, and the button is updated to match.
    window.openMap();
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_FALSE(openMap->isEnabled());
    fs::last_write_time(maps / "a.png", written);
    // A refresh alone brings the button back, without a new job or another tick.
    window.refresh();
    EXPECT_TRUE(openMap->isEnabled());

    // The map is gone: a press opens nothing and leaves the button disabled.
    fs::remove(maps / "a.png");
    window.openMap();
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_FALSE(openMap->isEnabled());
    EXPECT_TRUE(openFolder->isEnabled());
    // With the folder gone as well, opening it does nothing and its button is disabled, as
    // happened to the map's.
    fs::remove_all(maps);
    window.openFolder();
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_FALSE(openFolder->isEnabled());
}

} // namespace
} // namespace ravelin::forms
