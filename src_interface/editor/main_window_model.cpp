/*
 * Carries out the main window's option buttons: those that change a saved value end in the
 * settings writer, while the reset rewrites the selected entry through the editor.
 */
#include "editor/main_window_model.h"

namespace ravelin {

void MainWindowModel::saveAdvancedOptions() {
    savedJobOptions_ = jobOptions_;
    writeSettings();
}

void MainWindowModel::saveAsDefault() {
    defaultLayer_ = editor_.stack().selectedText();
    writeSettings();
}

void MainWindowModel::clearDefaultSettings() {
    defaultLayer_ = std::string(kBuiltInDefaultLayer);
    writeSettings();
}

void MainWindowModel::resetToDefault() {
    editor_.resetleveloptions();
    editor_.stack().setSelectedText(defaultLayer_);
    // setSelectedText() runs no handler, so the editor has to be loaded here before it writes the
    // entry back.
    editor_.stack().handleSelection();
    editor_.writeleveloptions();
}

void MainWindowModel::writeSettings() const {
    if (writeSettings_) writeSettings_();
}

} // namespace ravelin
