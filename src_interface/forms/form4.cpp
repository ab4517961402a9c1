#include "forms/form4.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

#include "forms/widget_factory.h"
#include "jobs/time_of_day.h"

namespace ravelin::forms {

template <typename Change> void Form4::change(Change&& apply) {
    apply();
    refresh();
}

Form4::Form4(std::filesystem::path folder, QWidget* parent)
    : QWidget(parent, Qt::Window), watcher_(std::move(folder)) {
    setObjectName("Form4");
    setWindowTitle("Ravelin G Log");
    setFixedSize(360, 320);

    // The job number and the number of tasks, set by the job starter; never shown.
    renderjob_ = makeLineEdit(this, "renderjob", {0, 0, 40, 20});
    totaljob_ = makeLineEdit(this, "totaljob", {0, 0, 40, 20});
    renderjob_->hide();
    totaljob_->hide();

    progresslist_ = new QListWidget(this);
    progresslist_->setObjectName("progresslist");
    progresslist_->setGeometry(8, 8, 344, 190);
    lbltask_ = makeLabel(this, "lbltask", "", {8, 204, 344, 20});
    lblpercentage_ = makeLabel(this, "lblpercentage", "", {8, 226, 80, 20});
    lblpercentagetask_ = makeLabel(this, "lblpercentagetask", "", {92, 226, 260, 20});
    checkdontclose_ = makeCheckBox(this, "checkdontclose", "Do not close when finished", {8, 252, 344, 22});
    auto* hide = makeButton(this, "Command1", "Hide until finished", {8, 282, 168, 28});
    auto* back = makeButton(this, "Command2", "Return to main screen", {184, 282, 168, 28});

    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    timer_->setInterval(1000);

    watcher_.setMainWindowShower([this] { emit mainWindowRequested(); });
    connect(timer_, &QTimer::timeout, this, &Form4::tick);
    connect(checkdontclose_, &QCheckBox::toggled, this,
            [this](bool ticked) { watcher_.setDontClose(ticked); });
    connect(hide, &QPushButton::clicked, this, [this] { change([this] { watcher_.hideUntilFinished(); }); });
    connect(back, &QPushButton::clicked, this, [this] { change([this] { watcher_.returnToMainScreen(); }); });
    refresh();
}

void Form4::watch(int jobNumber, int totalJob) {
    change([&] { watcher_.watch(jobNumber, totalJob); });
}

void Form4::tick() {
    change([this] { watcher_.tick(timeOfDay()); });
}

void Form4::refresh() {
    renderjob_->setText(toQString(watcher_.renderjob()));
    totaljob_->setText(toQString(watcher_.totaljob()));
    const std::vector<std::string>& lines = watcher_.progresslist();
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
    }
    lbltask_->setText(toQString(watcher_.lbltask()));
    lblpercentage_->setText(toQString(watcher_.lblpercentage()));
    lblpercentagetask_->setText(toQString(watcher_.lblpercentagetask()));
    if (checkdontclose_->isChecked() != watcher_.dontClose()) {
        const QSignalBlocker blocker(checkdontclose_);
        checkdontclose_->setChecked(watcher_.dontClose());
    }
    if (watcher_.timerEnabled() && !timer_->isActive()) timer_->start();
    if (!watcher_.timerEnabled() && timer_->isActive()) timer_->stop();
    if (watcher_.isShown() && isHidden()) {
        show();
        raise();
    } else if (!watcher_.isShown() && !isHidden()) {
        hide();
    }
}

void Form4::closeEvent(QCloseEvent* event) {
    // Closing the window is "Return to main screen".
    watcher_.returnToMainScreen();
    refresh();
    event->accept();
}

} // namespace ravelin::forms
