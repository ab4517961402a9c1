// Form1: the main window ("Ravelin G").
// The main window's part in render jobs: the "Render" button, the hidden "Clear all files" button,
// the post processor's start-up test and the title label's double click that swaps the mirroring
// controls.

#include "forms/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QListWidget>
#include <QMessageBox>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "forms/folder_chooser.h"
#include "forms/form4.h"
#include "forms/form5.h"
#include "forms/widget_factory.h"
#include "jobs/clear_all_files.h"
#include "jobs/job_files.h"
#include "jobs/output_naming.h"
#include "jobs/post_processing.h"
#include "jobs/render_job_runner.h"
#include "jobs/script_start.h"
#include "jobs/time_of_day.h"

namespace ravelin::forms {

namespace {

// Runs an action on a double click of the watched widget.
class DoubleClickFilter : public QObject {
  public:
    DoubleClickFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            action_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> action_;
};

// Message texts separate their lines with a carriage return; labels break at line feeds.
QString messageText(const std::string& text) {
    QString shown = toQString(text);
    shown.replace('\r', '\n');
    return shown;
}

// The job files lie in the working folder (entered at start: platform/working_folder.h).
std::filesystem::path workingFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : folder;
}

} // namespace

void Form1::buildJobControls() {
    ask_ = [this](const QString& text) {
        return QMessageBox::warning(this, "Ravelin G", text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    showJobWarning_ = [this](const QString& text) { QMessageBox::warning(this, "Ravelin G", text); };
    chooseFolder_ = [this](const QString& start) { return chooseFolderIn(this, start); };
    startScript_ = [](const std::filesystem::path& script, const std::filesystem::path& folder,
                      JobProcess* process) { return startScriptDetached(script, folder, process); };
    // "Clear all files" on the main window is never shown; the settings window has its own.
    clearAllFiles_ = makeButton(this, "Command12", "Clear all files", {0, 0, 100, 24});
    clearAllFiles_->hide();
    connect(clearAllFiles_, &QPushButton::clicked, this, &Form1::Command12_Click);
    connect(this, &Form1::renderRequested, this, &Form1::Command5_Click);
    if (auto* title = findChild<QLabel*>("Label14"))
        title->installEventFilter(new DoubleClickFilter(this, [this] { Label14_DblClick(); }));
}

void Form1::checkpostprocessor() {
    ravelin::checkpostprocessor(model_.jobOptions(), programs_.empty() ? workingFolder() : programs_);
}

bool Form1::mirroringListShown() const {
    return !mirroring_->isHidden();
}

void Form1::Label14_DblClick() {
    for (QWidget* control : {static_cast<QWidget*>(rotation_), findChild<QWidget*>("lblcomborotation"),
                             static_cast<QWidget*>(mirroring_), findChild<QWidget*>("lblcombomirroring"),
                             static_cast<QWidget*>(mirror_)})
        if (control != nullptr) control->setVisible(control->isHidden());
    togglePanel(Panel::Removed);
}

Form4* Form1::progressWindow() {
    if (form4_ == nullptr) {
        form4_ = new Form4(workingFolder(), this);
        connect(form4_, &Form4::mainWindowRequested, this, &Form1::showAtItsPlace);
        // "Do not close when finished" is kept in the settings file from job to job.
        if (form5_ != nullptr) {
            SettingsWindowModel& kept = form5_->model();
            form4_->setDontClose(kept.choice(KeptChoice::KeepProgressWindow), [this, &kept](bool ticked) {
                kept.setChoice(KeptChoice::KeepProgressWindow, ticked);
                showSettingsWarning();
            });
        }
    }
    return form4_;
}

void Form1::hideKeepingItsPlace() {
    keptPlace_ = pos();
    hide();
}

void Form1::showAtItsPlace() {
    // A window manager may place a window anew each time it is shown again: the main window comes
    // back where the user left it.
    if (keptPlace_) move(*keptPlace_);
    show();
}

void Form1::closeEvent(QCloseEvent* event) {
    // Ends the whole program. A restart replaces the main window without closing it.
    QWidget::closeEvent(event);
    QApplication::quit();
}

bool Form1::StartedJob::runs() const {
    if (process.group > 0) return scriptStillRunning(process);
    std::error_code error;
    return logging && std::filesystem::exists(script.parent_path() / jobLogName(number), error);
}

bool Form1::jobStillRunning() const {
    return std::any_of(startedJobs_.begin(), startedJobs_.end(),
                       [](const StartedJob& job) { return job.runs(); });
}

void Form1::Command5_Click() {
    // The new job takes another number, but both may write maps of the same names.
    if (jobStillRunning() && !ask_(messageText(jobStillRunningQuestion()))) return;
    std::erase_if(startedJobs_, [](const StartedJob& job) { return !job.runs(); });

    RenderJobHooks hooks;
    hooks.hideMainWindow = [this] { hideKeepingItsPlace(); };
    hooks.showMainWindow = [this] { showAtItsPlace(); };
    hooks.confirm = [this](const std::string& question) { return ask_(messageText(question)); };
    hooks.openProgressWindow = [this](int jobNumber, int totalJob) {
        progressWindow()->watch(jobNumber, totalJob);
        return true;
    };
    StartedJob started;
    hooks.startScript = [this, &started](const std::filesystem::path& script,
                                         const std::filesystem::path& folder) {
        started.script = script;
        return startScript_(script, folder, &started.process);
    };
    started.logging = !model_.jobOptions().disableLogging;
    const std::tm now = localTimeNow();
    const RenderJobOutcome outcome = runRenderJob(
        model_,
        {workingFolder(), formatTimeOfDay(now), mirroringListShown(), programs_, formatDateTimeStamp(now)},
        hooks);
    if (outcome.end == RenderJobOutcome::End::Started) {
        started.number = outcome.jobNumber;
        startedJobs_.push_back(started);
        // Named by the progress window's last line: the maps when the job goes well, the kept log
        // when a task fails.
        if (started.logging) {
            progressWindow()->watcher().setMaps(outcome.maps);
            progressWindow()->watcher().setKeptLog(outcome.keptLog);
        }
    }
    refresh();
    for (const std::string& warning : outcome.warnings)
        showJobWarning_(messageText(warning));
    // The settings stored at the end of a started job.
    showSettingsWarning();
}

void Form1::browseCustomPath() {
    const QString chosen = chooseFolder_(customPath_->currentText());
    if (chosen.isEmpty()) return;
    change([&] { model_.editor().setText(Field::CustomPath, toStdString(chosen)); });
}

void Form1::browseOutputFile() {
    const QString chosen = chooseFolder_(outputFile_->text());
    if (chosen.isEmpty()) return;
    // A chosen folder is a folder: the maps go inside it under their own names.
    model_.jobOptions().outputFile = outputFieldText(toStdString(chosen) + "/");
    refreshJobOptions();
}

void Form1::browseWebMapFolder() {
    const QString chosen = chooseFolder_(webMapFolder_->text());
    if (chosen.isEmpty()) return;
    model_.jobOptions().webMapFolder = outputFieldText(toStdString(chosen));
    refreshJobOptions();
}

void Form1::Command12_Click() {
    if (QMessageBox::warning(this, "Ravelin G", messageText(clearAllFilesQuestion()),
                             QMessageBox::Yes | QMessageBox::No) == QMessageBox::No)
        return;
    clearAllFiles(workingFolder());
}

} // namespace ravelin::forms
