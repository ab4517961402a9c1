// Form5: the advanced interface settings window ("Ravelin G Advanced Interface Settings").

#include "forms/form5.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include <filesystem>

#include "forms/folder_chooser.h"
#include "forms/widget_factory.h"
#include "jobs/clear_all_files.h"

namespace ravelin::forms {

namespace {

// Connects the settings controls to a SettingsWindowModel in both directions. User signals run
// through change(), which alters the model, calls refresh(), signals the main window and shows any
// pending write warning. refresh() reads the model and writes its values with the control's
// signals blocked, so an update is not taken for a user's change. Clearing files and restarting do
// not go through change(): one asks first and then works on the folder, the other saves and emits
// a signal.
void syncText(QLineEdit* edit, const std::string& text) {
    const QString wanted = toQString(text);
    if (edit->text() == wanted) return;
    const QSignalBlocker blocker(edit);
    edit->setText(wanted);
}

void syncCheck(QAbstractButton* button, bool checked) {
    if (button->isChecked() == checked) return;
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}

// The texts keep the carriage returns of the original messages; the toolkit breaks lines at line
// feeds.
QString displayed(const std::string& text) {
    QString shown = toQString(text);
    shown.replace('\r', '\n');
    return shown;
}

} // namespace

// The warning is taken from the model and shown in a box that deletes itself when closed. show()
// returns at once, so the box must live on the heap and the caller carries on while it is open.
void showSettingsWarning(QWidget* parent, SettingsWindowModel& settings) {
    const std::string warning = settings.takeWriteWarning();
    if (warning.empty()) return;
    auto* box =
        new QMessageBox(QMessageBox::Warning, "Ravelin G", displayed(warning), QMessageBox::Ok, parent);
    box->setObjectName("settingswarning");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

Form5::Form5(QWidget* parent, const EnvironmentLookup& environment)
    : QWidget(parent, Qt::Window), model_(environment) {
    setObjectName("Form5");
    setWindowTitle("Ravelin G Advanced Interface Settings");
    // Yes and No are the two buttons offered, so any result other than No counts as consent.
    // setQuestion() can replace this callback.
    ask_ = [this](const QString& text) {
        return QMessageBox::warning(this, "Ravelin G", text, QMessageBox::Yes | QMessageBox::No) !=
               QMessageBox::No;
    };
    chooseFolder_ = [this](const QString& start) { return chooseFolderIn(this, start); };
    // The order matters: bindControls() connects through the member pointers, which are null until
    // the controls exist, and refresh() writes to the same controls.
    buildControls();
    bindControls();
    // The size it opens with is the smallest.
    setMinimumSize(kWidth, kHeight);
    resize(kWidth, kHeight);
    refresh();
}

void Form5::bindControls() {
    const std::pair<QRadioButton*, SavePathOption> locations[] = {
        {appData_, SavePathOption::AppData},
        {localAppData_, SavePathOption::LocalAppData},
        {custom_, SavePathOption::Custom}};
    // clicked is emitted for the user's action and not by setChecked(), so the selection written
    // by refresh() does not run this handler.
    for (auto [button, option] : locations)
        connect(button, &QRadioButton::clicked, this,
                [this, option] { change([&] { model_.selectSavePathOption(option); }); });
    connect(customSavePath_, &QLineEdit::textEdited, this,
            [this](const QString& text) { change([&] { model_.setCustomSavePath(toStdString(text)); }); });
    // The index doubles as the SettingsOption value, here and in refresh(), so the order of
    // options_ must match that enumeration.
    for (std::size_t i = 0; i < kSettingsOptionCount; ++i) {
        connect(options_[i], &QCheckBox::clicked, this, [this, i](bool ticked) {
            change([&] { model_.setOption(static_cast<SettingsOption>(i), ticked); });
        });
    }
    // A click, and a selection made with the keys, copy the entry into the input box.
    connect(history_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        change([&] { model_.clickHistoryEntry(history_->row(item)); });
    });
    // A mouse click on another row emits both this signal and itemClicked, so the same entry is
    // copied twice, while a click on the current row emits itemClicked alone. Row -1 means that no
    // row is current and is skipped.
    connect(history_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) change([&] { model_.clickHistoryEntry(row); });
    });
    connect(history_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        change([&] { model_.doubleClickHistoryEntry(history_->row(item)); });
    });
    connect(historyInput_, &QLineEdit::textEdited, this,
            [this](const QString& text) { change([&] { model_.editHistoryInput(toStdString(text)); }); });
}

void Form5::refresh() {
    syncText(defaultApp_, model_.defaultAppPath());
    syncText(defaultLocalApp_, model_.defaultLocalAppPath());
    syncText(customSavePath_, model_.customSavePath());
    // With no location selected, no button may show as selected.
    const SavePathOption location = model_.savePathOption();
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted for
    // None before the buttons are synced. Otherwise it stays on: going from AppData to Custom,
    // unchecking appData_ has no effect at first, and checking custom_ then clears it.
    for (QRadioButton* button : {appData_, localAppData_, custom_})
        button->setAutoExclusive(location != SavePathOption::None);
    syncCheck(appData_, location == SavePathOption::AppData);
    syncCheck(localAppData_, location == SavePathOption::LocalAppData);
    syncCheck(custom_, location == SavePathOption::Custom);
    for (std::size_t i = 0; i < kSettingsOptionCount; ++i)
        syncCheck(options_[i], model_.option(static_cast<SettingsOption>(i)));

    const CustomPathHistory& history = model_.history();
    // Blocks the list until the end of the function. Removing rows or setting the current one can
    // emit currentRowChanged, whose handler would change the model and enter refresh() again.
    const QSignalBlocker blocker(history_);
    const std::vector<std::string>& entries = history.entries();
    // Surplus rows are removed from the end and deleted, since takeItem() gives up ownership. The
    // loop below then rewrites only rows whose text differs and appends the missing ones.
    while (history_->count() > static_cast<int>(entries.size()))
        delete history_->takeItem(history_->count() - 1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString text = toQString(entries[i]);
        const int row = static_cast<int>(i);
        if (row >= history_->count()) {
            history_->addItem(text);
        } else if (history_->item(row)->text() != text) {
            history_->item(row)->setText(text);
        }
    }
    // The selection is set after the rows match the entries, so the index refers to the right
    // item; -1 leaves none selected.
    history_->setCurrentRow(history.selectedIndex());
    syncText(historyInput_, history.input());
}

void Form5::closeEvent(QCloseEvent* event) {
    // Closing only hides the window; it stays loaded with its state.
    event->ignore();
    hide();
}

void Form5::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Passes on the growth beyond the opening size: 800 by 478 gives 120 by 100.
    layout_.apply(size() - QSize(kWidth, kHeight));
}

void Form5::browseCustomSavePath() {
    const QString chosen = chooseFolder_(toQString(model_.customSavePath()));
    // An empty answer means that no folder was chosen, and the current path stays as it was.
    if (chosen.isEmpty()) return;
    // A saves folder is written with its closing separator, as the default ones are.
    change([&] { model_.setCustomSavePath(toStdString(chosen) + "/"); });
}

void Form5::clearAllFilesClicked() {
    if (!ask_(displayed(clearAllFilesQuestion()))) return;
    // The folder is worked out only after a Yes. An empty model folder stands for the current
    // working directory, written as ".".
    const std::filesystem::path folder =
        model_.folder().empty() ? std::filesystem::path(".") : model_.folder();
    clearAllFiles(folder);
}

void Form5::restartClicked() {
    // Saving comes before the signal, so that a receiver called directly by emit finds the save
    // already attempted. The warning does not wait for an answer, and restartRequested goes out
    // even when there is one to show.
    model_.trysave();
    showSettingsWarning(this, model_);
    emit restartRequested();
}

} // namespace ravelin::forms
