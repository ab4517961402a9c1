#pragma once
// The advanced interface settings window (`Form5`, "Ravelin G Advanced Interface Settings"): the
// saves folder, the world list and world name options, the custom path history, "Clear all
// files" and "Restart". A view of a SettingsWindowModel; every change is written to the settings
// file at once. Closing the window only hides it: it is loaded once and outlives the main windows
// that a restart replaces. Enlarged, the window gives the extra room to the history list.

#include <QWidget>

#include <array>
#include <functional>

#include "forms/growing_layout.h"
#include "settings/settings_window_model.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace ravelin::forms {

// Shows the warning of a failed settings write that has not been shown yet, if there is one: a
// message box named "settingswarning", not waited for, so that typing goes on behind it.
void showSettingsWarning(QWidget* parent, SettingsWindowModel& settings);

class Form5 : public QWidget {
    Q_OBJECT

  public:
    explicit Form5(QWidget* parent = nullptr,
                   const EnvironmentLookup& environment = interface_platform::environmentValue);

    SettingsWindowModel& model() { return model_; }
    // Brings every control in line with the model, without running any change handler.
    void refresh();

    // Asks a Yes/No question; true for Yes. A message box unless a test puts in its own answer.
    using Question = std::function<bool(const QString& text)>;
    void setQuestion(Question ask) { ask_ = std::move(ask); }
    // Asks for a folder, starting at the given one; an empty text when none was chosen. A folder
    // dialog unless a test puts in its own choice.
    using FolderChooser = std::function<QString(const QString& start)>;
    void setFolderChooser(FolderChooser choose) { chooseFolder_ = std::move(choose); }

  signals:
    // "Restart": the settings are written; the main window is to be replaced by a fresh one.
    void restartRequested();
    // A change that reaches the main window: its custom path list or its custom path.
    void mainWindowChanged();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The window's height as it loads (5670 twips): the hidden state lies below it.
    static constexpr int kHeight = 378;
    static constexpr int kWidth = 680;

    void buildControls();
    void bindControls();
    void clearAllFilesClicked();
    // "Browse…" beside the custom saves folder: the chosen folder fills the box as typing would.
    void browseCustomSavePath();
    void restartClicked();
    // Runs a change on the model, then shows its outcome here and in the main window.
    template <typename Change> void change(Change&& apply) {
        apply();
        refresh();
        emit mainWindowChanged();
        showSettingsWarning(this, model_);
    }

    SettingsWindowModel model_;
    Question ask_;
    FolderChooser chooseFolder_;
    GrowingLayout layout_;

    QRadioButton* appData_ = nullptr;
    QRadioButton* localAppData_ = nullptr;
    QRadioButton* custom_ = nullptr;
    QLineEdit* defaultApp_ = nullptr;
    QLineEdit* defaultLocalApp_ = nullptr;
    QLineEdit* customSavePath_ = nullptr;
    std::array<QCheckBox*, kSettingsOptionCount> options_{};
    QListWidget* history_ = nullptr;
    QLineEdit* historyInput_ = nullptr;
};

} // namespace ravelin::forms
