// Form4: the progress window ("Ravelin G Log").

#include "forms/form4.h"

#include <QCloseEvent>
#include <QColor>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

#include "forms/widget_factory.h"
#include "jobs/time_of_day.h"
#include "platform/desktop_open.h"

namespace ravelin::forms {

// Runs one change on the watcher and then refresh(), so the controls, the timer and the window's
// visibility follow from the watcher's state instead of being set by each handler.
template <typename Change> void Form4::change(Change&& apply) {
    apply();
    refresh();
}

Form4::Form4(std::filesystem::path folder, QWidget* parent)
    : QWidget(parent, Qt::Window), watcher_(std::move(folder)) {
    setObjectName("Form4");
    setWindowTitle("Ravelin G Log");
    setMinimumSize(kWidth, kHeight);
    resize(kWidth, kHeight);

    // The job number and the number of tasks, set by the job starter; never shown.
    renderjob_ = makeLineEdit(this, "renderjob", {0, 0, 40, 20});
    totaljob_ = makeLineEdit(this, "totaljob", {0, 0, 40, 20});
    renderjob_->hide();
    totaljob_->hide();

    progresslist_ = new QListWidget(this);
    progresslist_->setObjectName("progresslist");
    progresslist_->setGeometry(8, 8, 344, 190);
    // A failure line carries the renderer's whole message: it wraps instead of running off.
    progresslist_->setWordWrap(true);
    // Lays the items out again on a resize, so wrapped lines refit the new width.
    progresslist_->setResizeMode(QListView::Adjust);
    progresslist_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbltask_ = makeLabel(this, "lbltask", "", {8, 204, 344, 20});
    lblpercentage_ = makeLabel(this, "lblpercentage", "", {8, 226, 80, 20});
    lblpercentagetask_ = makeLabel(this, "lblpercentagetask", "", {92, 226, 260, 20});
    checkdontclose_ = makeCheckBox(this, "checkdontclose", "Do not close when finished", {8, 252, 344, 22});
    auto* hide = makeButton(this, "Command1", "Hide until finished", {8, 282, 168, 28});
    auto* back = makeButton(this, "Command2", "Return to main screen", {184, 282, 168, 28});
    openMap_ = makeButton(this, "cmdopenmap", "Open map", {8, 316, 168, 28});
    openFolder_ = makeButton(this, "cmdopenfolder", "Open folder", {184, 316, 168, 28});
    open_ = [](const std::filesystem::path& path) { return interface_platform::openWithDesktop(path); };
    // Enlarged, the log takes the room; the rest stays below it.
    using F = GrowingLayout::Follow;
    // Each add() records the control's geometry as it is now, so these calls must follow the
    // placing above and come before any enlargement.
    layout_.add(progresslist_, F::GrowWide | F::GrowTall);
    // The casts give the braced list one element type; the three pointer types differ and would
    // not deduce.
    for (QWidget* control : {static_cast<QWidget*>(lbltask_), static_cast<QWidget*>(lblpercentagetask_),
                             static_cast<QWidget*>(checkdontclose_)})
        layout_.add(control, F::MoveDown | F::GrowWide);
    layout_.add(lblpercentage_, F::MoveDown);
    layout_.add(hide, F::MoveDown);
    layout_.add(back, F::MoveDown | F::MoveRight);
    layout_.add(openMap_, F::MoveDown);
    layout_.add(openFolder_, F::MoveDown | F::MoveRight);

    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    timer_->setInterval(1000);

    watcher_.setMainWindowShower([this] { emit mainWindowRequested(); });
    connect(timer_, &QTimer::timeout, this, &Form4::tick);
    // Runs for a user's tick only, as refresh() blocks the signal when it sets the box itself.
    // Until setDontClose() has supplied a keeper, only the watcher learns of the change.
    connect(checkdontclose_, &QCheckBox::toggled, this, [this](bool ticked) {
        watcher_.setDontClose(ticked);
        if (keepDontClose_) keepDontClose_(ticked);
    });
    connect(hide, &QPushButton::clicked, this, [this] { change([this] { watcher_.hideUntilFinished(); }); });
    connect(back, &QPushButton::clicked, this, [this] { change([this] { watcher_.returnToMainScreen(); }); });
    connect(openMap_, &QPushButton::clicked, this, &Form4::openMap);
    connect(openFolder_, &QPushButton::clicked, this, &Form4::openFolder);
    refresh();
}

void Form4::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The extra room is measured from the starting size, not from the last one, so repeated
    // resizes do not add up. At 460 x 454 it is 100 x 100: the log grows from 344 x 190 to 444 x
    // 290, and "Open folder" moves from (184, 316) to (284, 416).
    layout_.apply(size() - QSize(kWidth, kHeight));
}

void Form4::watch(int jobNumber, int totalJob) {
    change([&] { watcher_.watch(jobNumber, totalJob); });
}

void Form4::setDontClose(bool ticked, std::function<void(bool)> keep) {
    keepDontClose_ = std::move(keep);
    change([&] { watcher_.setDontClose(ticked); });
}

void Form4::tick() {
    // Read before the tick, which may end the job. The finished window thus opens only from a tick
    // that began while watching; a later call on a stopped watcher opens no second one. The time
    // is also taken once, so the watcher and the headline get the same text.
    const bool watching = watcher_.timerEnabled();
    const std::string now = timeOfDay();
    change([&] { watcher_.tick(now); });
    if (watching && watcher_.finished() && watcher_.failedTasks() == 0) showFinishedWindow(now);
}

void Form4::showFinishedWindow(const std::string& time) {
    // One at a time: the last job's.
    if (finished_) finished_->close();
    // The window deletes itself on closing, and the QPointer then turns null, so finished_ never
    // dangles. As a child it also goes when this window is destroyed.
    finished_ = new JobFinishedWindow(time, watcher_.madeMaps(), open_, this);
    finished_->show();
    finished_->raise();
}

// Copies the watcher's state to the screen without changing the watcher, so it can run at any time
// and as often as needed.
void Form4::refresh() {
    renderjob_->setText(toQString(watcher_.renderjob()));
    totaljob_->setText(toQString(watcher_.totaljob()));
    const std::vector<std::string>& lines = watcher_.progresslist();
    // Surplus rows left by a longer log go from the end. takeItem() gives up ownership, hence the
    // delete. Afterwards the list has at most as many rows as there are lines, so addItem() below
    // always lands on row i: with 2 rows and 4 lines, rows 0 and 1 are compared and rows 2 and 3
    // appended.
    while (progresslist_->count() > static_cast<int>(lines.size()))
        delete progresslist_->takeItem(progresslist_->count() - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString text = toQString(lines[i]);
        const int row = static_cast<int>(i);
        if (row >= progresslist_->count()) {
            progresslist_->addItem(text);
        } else if (progresslist_->item(row)->text() != text) {
            progresslist_->item(row)->setText(text);
        }
        QListWidgetItem* item = progresslist_->item(row);
        if (ProgressWatcher::isFailureLine(lines[i]) || ProgressWatcher::isKeptLogLine(lines[i]) ||
            ProgressWatcher::isReasonLine(lines[i])) {
            item->setForeground(QColor(Qt::red));
        } else {
            // Rows are reused, so one that was red may now hold an ordinary line. The empty value
            // brings back the list's own text colour.
            item->setData(Qt::ForegroundRole, QVariant());
        }
    }
    // At the end: a failed job's reason comes first and is shown first; otherwise the last line.
    if (!lines.empty() && !watcher_.timerEnabled()) {
        if (watcher_.failedTasks() > 0) {
            progresslist_->scrollToTop();
        } else {
            progresslist_->scrollToBottom();
        }
    }
    lbltask_->setText(toQString(watcher_.lbltask()));
    lbltask_->setStyleSheet(!watcher_.timerEnabled() && watcher_.failedTasks() > 0 ? "color: red;" : "");
    lblpercentage_->setText(toQString(watcher_.lblpercentage()));
    lblpercentagetask_->setText(toQString(watcher_.lblpercentagetask()));
    if (checkdontclose_->isChecked() != watcher_.dontClose()) {
        // Without the blocker, setChecked() would fire toggled and hand the value to the keeper as
        // if the user had changed it.
        const QSignalBlocker blocker(checkdontclose_);
        checkdontclose_->setChecked(watcher_.dontClose());
    }
    // Offered once the job is over, for as long as what they open is there; a map only when this
    // job wrote it.
    std::error_code error;
    const std::filesystem::path folder = watcher_.mapFolder();
    openMap_->setEnabled(!watcher_.finalMap().empty());
    // With the error code, a folder that cannot be checked counts as absent instead of throwing.
    openFolder_->setEnabled(!folder.empty() && std::filesystem::exists(folder, error));
    // Started only when idle: start() on a running QTimer begins its interval anew, so each
    // refresh in between would put off the next tick.
    if (watcher_.timerEnabled() && !timer_->isActive()) timer_->start();
    if (!watcher_.timerEnabled() && timer_->isActive()) timer_->stop();
    // Acts only when the two states differ, so the window is raised once as it appears and not
    // pulled to the front every second.
    if (watcher_.isShown() && isHidden()) {
        show();
        raise();
    } else if (!watcher_.isShown() && !isHidden()) {
        hide();
    }
}

void Form4::openExisting(const std::filesystem::path& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error)) {
        // The path went after the button was enabled; refreshing brings the buttons up to date.
        refresh();
        return;
    }
    open_(path);
}

void Form4::openMap() {
    // Asked again at the press: the map may have gone, or been replaced by an older one, since.
    openExisting(watcher_.finalMap());
}

void Form4::openFolder() {
    openExisting(watcher_.mapFolder());
}

void Form4::closeEvent(QCloseEvent* event) {
    // Closing the window is "Return to main screen".
    watcher_.returnToMainScreen();
    // Stops the timer and hides the window. The object itself survives closing, so watch() can use
    // it for the next job.
    refresh();
    event->accept();
}

} // namespace ravelin::forms
