#pragma once
// The main window (`Form1`, "Ravelin G"): the layer editor column with its three option panels,
// and, in the wide form, the middle buttons, the render stack and the job options. The widgets are
// a view of a MainWindowModel: every user change goes to the model, and the widgets are then
// brought back in line with it. The wide form can be enlarged: the stack list takes the extra room.

#include <QPoint>
#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/layer_controls.h"
#include "editor/main_window_model.h"
#include "editor/window_layout.h"
#include "forms/growing_layout.h"
#include "jobs/script_start.h"
#include "settings/main_window_settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ravelin::forms {

class Form2;
class Form3;
class Form4;
class Form5;

class Form1 : public QWidget {
    Q_OBJECT

  public:
    // The settings window is loaded once and outlives the main windows that a restart replaces;
    // without one, the main window loads its own. `programs` is the folder of the renderer and the
    // post processor when it is not the working folder (platform/working_folder.h).
    explicit Form1(QWidget* parent = nullptr, Form5* settingsWindow = nullptr,
                   std::filesystem::path programs = {});

    MainWindowModel& model() { return model_; }
    // Brings every control in line with the model, without running any change handler.
    void refresh();
    // Switches between the compact and the wide width (`toggleAdvanced`).
    void toggleAdvanced();
    // Hides the three option panels (`hideframes`).
    void hideframes();
    // The pickers, once they have been opened.
    Form2* layerPicker() const { return form2_; }
    Form3* blockPicker() const { return form3_; }
    // The settings window (`Form5`) and the main window's side of the settings.
    Form5* settingsWindow() const { return form5_; }
    MainWindowSettings& settings() { return *settings_; }

    // "Render" (`Command5`): writes the job of the whole stack and starts it.
    void Command5_Click();
    // The hidden "Clear all files" (`Command12`).
    void Command12_Click();
    // The title label's double click: the mirroring and rotation lists and the obsolete mirror box
    // swap their visibility, then the "Removed" panel is toggled.
    void Label14_DblClick();
    // The progress window (`Form4`), created when first needed.
    Form4* progressWindow();

    // Asks a Yes/No question; true for Yes. A message box unless a test puts in its own answer.
    using Question = std::function<bool(const QString& text)>;
    void setQuestion(Question ask) { ask_ = std::move(ask); }
    // Shows a job's warning (a refused or failed job) with an OK button. A message box unless a
    // test puts in its own.
    using Warning = std::function<void(const QString& text)>;
    void setJobWarning(Warning show) { showJobWarning_ = std::move(show); }
    // Asks for a folder for a "Browse…" button; an empty text when none was chosen.
    using FolderChooser = std::function<QString(const QString& start)>;
    void setFolderChooser(FolderChooser choose) { chooseFolder_ = std::move(choose); }
    // Starts a job script without waiting; `process` receives the job's process ids, left -1 when
    // they are not known (jobs/script_start.h). The real start unless a test puts in its own.
    using ScriptStarter = std::function<bool(const std::filesystem::path& script,
                                             const std::filesystem::path& folder, JobProcess* process)>;
    void setScriptStarter(ScriptStarter start) { startScript_ = std::move(start); }
    // Whether a job started from this window still runs.
    bool jobStillRunning() const;
    // Hidden while a job is written, and shown again at the same place.
    void hideKeepingItsPlace();
    void showAtItsPlace();

  signals:
    // "Render" pressed: the job generator writes and starts a job.
    void renderRequested();
    // "Advanced Interface Settings" pressed: the settings window is shown, not modal.
    void advancedInterfaceSettingsRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Closing the main window ends the program, with every other window (form1_jobs.cpp).
    void closeEvent(QCloseEvent* event) override;

  private:
    // The height of both widths, in pixels.
    static constexpr int kWindowHeight = 584;

    void buildEditorColumn();
    void buildPanels();
    void buildMiddleColumn();
    void buildStackAndJobOptions();
    void bindEditor();
    void bindStack();
    void bindJobOptions();
    void startUp();
    void togglePanel(Panel panel);
    void showPanels();
    void openLayerPicker();
    void openBlockPicker();
    void refreshJobOptions();
    // Render jobs (form1_jobs.cpp).
    void buildJobControls();
    void checkpostprocessor();
    bool mirroringListShown() const;
    // The "Browse…" buttons: the chosen folder fills the box as typing would.
    void browseCustomPath();
    void browseOutputFile();
    void browseWebMapFolder();
    // The wide width as designed, in pixels; only the wide form can be enlarged.
    static int wideWidth() { return twipsToPixels(kWideWidthTwips); }
    // Runs a change on the model, then shows its outcome.
    template <typename Change> void change(Change&& apply) {
        apply();
        refresh();
        showSettingsWarning();
    }
    // Shows the warning of a settings write that failed during a change, if any.
    void showSettingsWarning();

    std::filesystem::path programs_;
    MainWindowModel model_;
    OptionPanels panels_;

    std::array<QCheckBox*, kCheckCount> checks_{};
    std::array<QComboBox*, kChoiceCount> choices_{};
    // The custom path is the text of the editable drop-down `txtcustompath`; the other fields are
    // text boxes.
    std::array<QLineEdit*, kFieldCount> fields_{};
    QComboBox* customPath_ = nullptr;
    QLabel* frameLocation_ = nullptr;
    std::array<QGroupBox*, kPanelCount> panelFrames_{};
    QListWidget* stackList_ = nullptr;

    QComboBox* mapFormat_ = nullptr;
    QComboBox* verbosity_ = nullptr;
    QCheckBox* disableLogging_ = nullptr;
    QCheckBox* disablePostProcessor_ = nullptr;
    QLineEdit* outputFile_ = nullptr;
    QCheckBox* suppressStacking_ = nullptr;
    QCheckBox* suppressDeletion_ = nullptr;
    QCheckBox* suppressAutoMirroring_ = nullptr;
    QCheckBox* mirror_ = nullptr;
    QComboBox* mirroring_ = nullptr;
    QComboBox* background_ = nullptr;
    QComboBox* rotation_ = nullptr;
    QCheckBox* webMap_ = nullptr;
    QLineEdit* webMapFolder_ = nullptr;
    QPushButton* render_ = nullptr;
    QPushButton* browseCustomPath_ = nullptr;
    GrowingLayout layout_;

    // The jobs started from this window: a job runs while a process of its group runs, or, when its
    // processes are not known, while its log exists.
    struct StartedJob {
        int number = -1;
        bool logging = false;
        JobProcess process;
        std::filesystem::path script;
        bool runs() const;
    };
    std::vector<StartedJob> startedJobs_;
    // Where the window stood when a job hid it.
    std::optional<QPoint> keptPlace_;
    Question ask_;
    Warning showJobWarning_;
    FolderChooser chooseFolder_;
    ScriptStarter startScript_;

    Form2* form2_ = nullptr; // children of the window, created when first opened
    Form3* form3_ = nullptr;
    Form5* form5_ = nullptr;
    Form4* form4_ = nullptr;
    QPushButton* clearAllFiles_ = nullptr;
    // Declared after the model: it unhooks itself from the model when the window goes.
    std::unique_ptr<MainWindowSettings> settings_;
};

} // namespace ravelin::forms
