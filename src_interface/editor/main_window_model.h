#pragma once
// The main window without its widgets: the layer editor with the stack, the default layer text
// that new entries get, the job options shown below the stack and the copies of them that the
// settings file is written from.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/job_options.h"
#include "editor/layer_editor.h"

namespace ravelin {

// The default layer when no default file or settings file gives one (legacy form: folder World1).
inline constexpr std::string_view kBuiltInDefaultLayer = "world 1 normal north";

class MainWindowModel {
  public:
    MainWindowModel() = default;
    MainWindowModel(const MainWindowModel&) = delete;
    MainWindowModel& operator=(const MainWindowModel&) = delete;

    LayerEditor& editor() { return editor_; }
    const LayerEditor& editor() const { return editor_; }

    // The default layer text (`defaultset`).
    const std::string& defaultLayer() const { return defaultLayer_; }
    void setDefaultLayer(std::string text) { defaultLayer_ = std::move(text); }

    // The job options as shown, and the copies that the settings file stores.
    JobOptions& jobOptions() { return jobOptions_; }
    const JobOptions& jobOptions() const { return jobOptions_; }
    JobOptions& savedJobOptions() { return savedJobOptions_; }
    const JobOptions& savedJobOptions() const { return savedJobOptions_; }

    // Writes the settings file from the current state (`trysave`); none until the settings file
    // is handled.
    void setSettingsWriter(std::function<void()> writer) { writeSettings_ = std::move(writer); }
    // `trysave`: writes the settings file through the writer, if one is set.
    void trysave() const { writeSettings(); }

    // The settings window's answers that a render job needs, wired with the settings window: the
    // saves folder (`getSavePath`), whether the default application-data location is selected
    // (`oppathappdata`), and `trysavecustommap`, which remembers the custom path of the layer in
    // the editor. Unwired, the saves folder is empty, the default location counts as selected and
    // nothing is remembered.
    struct SettingsLinks {
        std::function<std::string()> getSavePath;
        std::function<bool()> defaultSaveLocation;
        std::function<void()> trysavecustommap;
    };
    void setSettingsLinks(SettingsLinks links) { settingsLinks_ = std::move(links); }
    std::string getSavePath() const { return settingsLinks_.getSavePath ? settingsLinks_.getSavePath() : ""; }
    bool defaultSaveLocation() const {
        return !settingsLinks_.defaultSaveLocation || settingsLinks_.defaultSaveLocation();
    }
    void trysavecustommap() const {
        if (settingsLinks_.trysavecustommap) settingsLinks_.trysavecustommap();
    }

    // The item list of the custom path box (`txtcustompath`): the custom path history as the main
    // window lists it. The settings window keeps the same entries in a list of its own.
    std::vector<std::string>& customPathItems() { return customPathItems_; }
    const std::vector<std::string>& customPathItems() const { return customPathItems_; }

    // The stack part of the start-up, with the default layer.
    void startUp() { editor_.startUp(defaultLayer_); }

    // "Insert new": the default layer as a new last entry.
    void insertNew() { editor_.stack().insertNew(defaultLayer_); }
    // "Save Advanced options": refresh the saved copies from the shown job options, then write the
    // settings file.
    void saveAdvancedOptions();
    // "Save as default": the selected entry becomes the default layer; the settings are written.
    void saveAsDefault();
    // "Clear default settings": the built-in default layer; the settings are written.
    void clearDefaultSettings();
    // "Reset to default": the selected entry becomes the default layer as the editor writes it.
    void resetToDefault();

  private:
    void writeSettings() const;

    LayerEditor editor_;
    std::string defaultLayer_{kBuiltInDefaultLayer};
    JobOptions jobOptions_;
    JobOptions savedJobOptions_;
    std::function<void()> writeSettings_;
    SettingsLinks settingsLinks_;
    std::vector<std::string> customPathItems_;
};

} // namespace ravelin
