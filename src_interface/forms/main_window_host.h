#pragma once
// The program's windows: the settings window, loaded once for the whole run, and the main window,
// which the settings window's "Restart" replaces by a fresh one. The fresh main window runs its
// whole start-up again (default files, settings file, world list, one default stack entry) while
// the settings window keeps its state.

#include <QObject>

#include <filesystem>
#include <memory>

#include "platform/platform.h"
#include "settings/save_location.h"

namespace ravelin::forms {

class Form1;
class Form5;

class MainWindowHost : public QObject {
    Q_OBJECT

  public:
    // `programs`: the folder of the renderer and the post processor when it is not the working folder.
    explicit MainWindowHost(const EnvironmentLookup& environment = interface_platform::environmentValue,
                            std::filesystem::path programs = {});
    ~MainWindowHost() override;

    Form5& settingsWindow() { return *form5_; }
    Form1& mainWindow() { return *form1_; }
    // Loads the first main window and shows it.
    void show();
    // Replaces the main window by a fresh one at the same place.
    void restart();

  private:
    std::filesystem::path programs_;
    std::unique_ptr<Form5> form5_;
    // Destroyed before the settings window it is linked to.
    std::unique_ptr<Form1> form1_;
};

} // namespace ravelin::forms
