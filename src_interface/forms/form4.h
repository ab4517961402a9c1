#pragma once
// The progress window (`Form4`, "Ravelin G Log"), shown without being modal while a render job
// runs. A view of a ProgressWatcher: its timer polls the job's files once a second; "Hide until
// finished" hides it while the job goes on, "Return to main screen" and closing the window stop
// watching. Whenever it leaves, it asks for the main window to be shown again. Failure lines, and
// the line naming the log a failed job kept, show in red. The window can be enlarged; the log list
// takes the extra room. Below the specified buttons, "Open map" and "Open folder" show the job's
// final map (an image, or a web map's page, which opens in the browser) and its folder with the
// desktop's programs once the job is over; a file or folder that is gone is left alone, and so is
// a map that this job did not write (an older file of that name, after a failed task). A job that
// went well also opens the finished window (job_finished_window.h), which names every map it made,
// whether this window stays or not. "Do not close when finished" keeps the user's choice from job
// to job; the window hands every change to whoever keeps it (the settings file).

#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

#include "forms/growing_layout.h"
#include "forms/job_finished_window.h"
#include "jobs/progress_watcher.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace ravelin::forms {

class Form4 : public QWidget {
    Q_OBJECT

  public:
    // `folder` is where the job files lie (the working folder).
    Form4(std::filesystem::path folder, QWidget* parent);

    ProgressWatcher& watcher() { return watcher_; }
    // What the job starter does: show the window, reset it, set the job number and the number of
    // tasks, start the timer.
    void watch(int jobNumber, int totalJob);
    // One tick of the timer (`Timer1`).
    void tick();
    // Brings the controls and the window's visibility in line with the watcher.
    void refresh();
    // Hands a file or folder to the desktop's program for it; the platform's opener
    // (platform/desktop_open.h) unless a test puts in its own.
    using Opener = JobFinishedWindow::Opener;
    void setOpener(Opener open) { open_ = std::move(open); }
    // Sets "Do not close when finished" as it was kept, and where a change of it goes.
    void setDontClose(bool ticked, std::function<void(bool)> keep);
    // The finished window of the last job that went well, while it is open.
    JobFinishedWindow* finishedWindow() const { return finished_; }
    // "Open map" and "Open folder".
    void openMap();
    void openFolder();

  signals:
    // The main window is to be shown again.
    void mainWindowRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The size it opens with.
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 354;

    template <typename Change> void change(Change&& apply);
    // Opens the path when it still exists.
    void openExisting(const std::filesystem::path& path);
    void showFinishedWindow(const std::string& time);

    ProgressWatcher watcher_;
    QLineEdit* renderjob_ = nullptr;
    QLineEdit* totaljob_ = nullptr;
    QTimer* timer_ = nullptr;
    QListWidget* progresslist_ = nullptr;
    QLabel* lbltask_ = nullptr;
    QLabel* lblpercentage_ = nullptr;
    QLabel* lblpercentagetask_ = nullptr;
    QCheckBox* checkdontclose_ = nullptr;
    QPushButton* openMap_ = nullptr;
    QPushButton* openFolder_ = nullptr;
    Opener open_;
    std::function<void(bool)> keepDontClose_;
    QPointer<JobFinishedWindow> finished_;
    GrowingLayout layout_;
};

} // namespace ravelin::forms
