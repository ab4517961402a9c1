/*
 * Holds the interface settings in memory and rewrites the settings file as they change. A setter
 * stores its value first and then calls `trysave`, which builds the whole text from this object
 * and the attached main window. History edits go through `history_` together with the main
 * window's path list, and those that move, delete or duplicate an entry write only when `history_`
 * reports success. While the loading flag is set or no main window is attached, changes stay in
 * memory only.
 */
#include "settings/settings_window_model.h"

#include "editor/main_window_model.h"
#include "settings/settings_file.h"

namespace ravelin {

SettingsWindowModel::SettingsWindowModel(const EnvironmentLookup& environment)
    : defaultAppPath_(defaultAppSavesFolder(environment)),
      defaultLocalAppPath_(defaultLocalAppSavesFolder(environment)) {}

std::filesystem::path SettingsWindowModel::fileInFolder(std::string_view name) const {
    return folder_.empty() ? std::filesystem::path(name) : folder_ / name;
}

// The comparison matters when a new main window attaches before the old one is destroyed: the late
// detach must not unlink the new one.
void SettingsWindowModel::detach(const MainWindowModel& mainWindow) {
    if (main_ == &mainWindow) main_ = nullptr;
}

void SettingsWindowModel::selectSavePathOption(SavePathOption option) {
    savePathOption_ = option;
    trysave();
}

// The enum value is the index here and in `kSettingsOptions`, so reordering only one of them would
// store a tick under another option's key.
void SettingsWindowModel::setOption(SettingsOption option, bool ticked) {
    options_[static_cast<std::size_t>(option)] = ticked;
    trysave();
}

void SettingsWindowModel::setChoice(KeptChoice choice, bool on) {
    choices_[static_cast<std::size_t>(choice)] = on;
    trysave();
}

bool SettingsWindowModel::takeSavesFolderWarningTurn() {
    if (savesFolderWarned_ || choice(KeptChoice::NoSavesFolderWarning)) return false;
    savesFolderWarned_ = true;
    return true;
}

void SettingsWindowModel::setCustomSavePath(std::string path) {
    customSavePath_ = withoutDoubleQuotes(std::move(path));
    trysave();
}

std::vector<std::string>* SettingsWindowModel::mainPathList() const {
    return main_ != nullptr ? &main_->customPathItems() : nullptr;
}

void SettingsWindowModel::clickHistoryEntry(int index) {
    history_.click(index, mainPathList());
}

void SettingsWindowModel::doubleClickHistoryEntry(int index) {
    const std::vector<std::string>* items = mainPathList();
    // The bound is that of the main window's list, since the entry is read from there and not from
    // `history_`.
    if (items == nullptr || index < 0 || index >= static_cast<int>(items->size())) return;
    // Picking an item of the custom path box sets its text, which runs the box's handler.
    main_->editor().setText(Field::CustomPath, (*items)[static_cast<std::size_t>(index)]);
}

void SettingsWindowModel::editHistoryInput(std::string text) {
    history_.editInput(std::move(text), mainPathList());
}

void SettingsWindowModel::historyMoveUp() {
    if (history_.moveUp(mainPathList())) trysave();
}

void SettingsWindowModel::historyMoveDown() {
    if (history_.moveDown(mainPathList())) trysave();
}

void SettingsWindowModel::historyDelete() {
    if (history_.remove(mainPathList())) trysave();
}

void SettingsWindowModel::historyDuplicate() {
    if (history_.duplicate(mainPathList())) trysave();
}

std::string SettingsWindowModel::trysave() {
    if (loading_ || main_ == nullptr) return {};
    const std::filesystem::path file = fileInFolder(kSettingsFileName);
    const std::string reason = writeSettingsFile(file, settingsFileText(*this, *main_));
    if (reason.empty()) {
        lastWarning_.clear();
        return {};
    }
    std::string warning = settingsWriteWarning(file, reason);
    // With the same failure twice in a row, the second warning equals `lastWarning_` and is not
    // queued again, though it is still returned. A successful write clears `lastWarning_`, so the
    // same failure afterwards is queued anew.
    if (warning != lastWarning_) unshownWarning_ = warning;
    lastWarning_ = warning;
    return warning;
}

std::string SettingsWindowModel::getSavePath() const {
    // The three tests of the option buttons, a later match overriding an earlier one.
    std::string path;
    if (savePathOption_ == SavePathOption::AppData) path = defaultAppPath_;
    if (savePathOption_ == SavePathOption::LocalAppData) path = defaultLocalAppPath_;
    // The custom folder is returned as entered, possibly without a closing separator;
    // `MainWindowSettings` adds one before appending a world's name.
    if (savePathOption_ == SavePathOption::Custom) path = customSavePath_;
    return path;
}

} // namespace ravelin
