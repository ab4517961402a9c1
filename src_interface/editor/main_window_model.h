#pragma once
// The main window without its widgets: the layer editor with the stack, the default layer text
// that new entries get, the job options shown below the stack and the copies of them that the
// settings file is written from.

#include <functional>
#include <string>
#include <string_view>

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
};

} // namespace ravelin
