#pragma once
// The advanced interface settings window (`Form5`) without its widgets: where the game's saves
// folder is, how world folders are listed and named, the custom path history, and the loading
// flag that keeps the settings file from being written while it is read.
//
// The window is loaded once, before the first main window, and outlives every main window that a
// restart replaces; each main window attaches itself while it lives. Every change made here writes
// the settings file at once (`trysave`); a write that fails leaves a warning for whichever window
// made the change to show.

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "settings/custom_path_history.h"
#include "settings/save_location.h"

namespace ravelin {

class MainWindowModel;

// The window's eight option check boxes, in the order in which the settings file stores them.
enum class SettingsOption {
    WorldFolderAlpha,
    WorldFolderNoSnooping,
    WorldNameEmpty,
    WorldNameNoSnooping,
    WorldNameNoParsing,
    WorldNameNoServerPrefix,
    CustomPathNoLoading,
    CustomPathNoSaving,
};
inline constexpr std::size_t kSettingsOptionCount = 8;

struct SettingsOptionInfo {
    std::string_view key;     // its flag key in the settings file
    std::string_view name;    // the check box
    std::string_view caption; // captions begin with two blanks
};
inline constexpr std::array<SettingsOptionInfo, kSettingsOptionCount> kSettingsOptions{{
    {"worldFolderAlpha", "worldfolderalpha", "  Show Alpha world folders"},
    {"worldFolderNoSnooping", "worldfoldernosnooping", "  Do not load world folders"},
    {"worldNameEmpty", "worldnameempty", "  Do not use folder name as world name"},
    {"worldNameNoSnooping", "worldnamenosnooping", "  Do not check for the existence of level.dat"},
    {"worldNameNoParsing", "worldnamenoparsing", "  Do not parse IP periods to dashes"},
    {"worldNameNoServerPrefix", "worldnamenoserverprefix", "  Do not use server name prefix"},
    {"CustomPathNoLoading", "custompathnoloading", "  Do not load custom path history"},
    {"CustomPathNoSaving", "custompathnosaving", "  Do not save new paths to custom path history"},
}};

inline const SettingsOptionInfo& infoOf(SettingsOption option) {
    return kSettingsOptions[static_cast<std::size_t>(option)];
}

// Two choices made in other windows that the settings file keeps as flags after the job options:
// "Do not close when finished" of the progress window, and "Do not show again" of the warning
// about a saves folder that cannot be listed.
enum class KeptChoice { KeepProgressWindow, NoSavesFolderWarning };
inline constexpr std::size_t kKeptChoiceCount = 2;
inline constexpr std::array<std::string_view, kKeptChoiceCount> kKeptChoiceKeys{
    "ProgressWindowDoNotClose",
    "SavesFolderWarningOff",
};

// The settings file's name, in the working folder.
inline constexpr std::string_view kSettingsFileName = "settings.dat";

class SettingsWindowModel {
  public:
    // The window's start-up: the two default saves folders are built from the environment.
    explicit SettingsWindowModel(const EnvironmentLookup& environment = interface_platform::environmentValue);
    SettingsWindowModel(const SettingsWindowModel&) = delete;
    SettingsWindowModel& operator=(const SettingsWindowModel&) = delete;

    // The folder that holds the settings file and the default files: the working folder (an
    // empty path) unless a test gives another.
    const std::filesystem::path& folder() const { return folder_; }
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    std::filesystem::path fileInFolder(std::string_view name) const;

    // The main window in use; a restart attaches the new one. Detaching another window than the
    // attached one changes nothing.
    void attach(MainWindowModel& mainWindow) { main_ = &mainWindow; }
    void detach(const MainWindowModel& mainWindow);
    MainWindowModel* mainWindow() const { return main_; }

    // `txtdefapp` and `txtdeflocalapp`: fixed, they cannot be edited.
    const std::string& defaultAppPath() const { return defaultAppPath_; }
    const std::string& defaultLocalAppPath() const { return defaultLocalAppPath_; }
    SavePathOption savePathOption() const { return savePathOption_; }
    // `customsavepath`.
    const std::string& customSavePath() const { return customSavePath_; }
    bool option(SettingsOption option) const { return options_[static_cast<std::size_t>(option)]; }
    const CustomPathHistory& history() const { return history_; }
    CustomPathHistory& history() { return history_; }

    // The loading flag (`currentlyloading`): set while the settings file is read.
    bool currentlyLoading() const { return loading_; }
    void setCurrentlyLoading(bool loading) { loading_ = loading; }

    // Changes by the user or by code; each one writes the settings file.
    void selectSavePathOption(SavePathOption option);
    void setOption(SettingsOption option, bool ticked);
    // Double quotes are removed as they are typed.
    void setCustomSavePath(std::string path);
    bool choice(KeptChoice choice) const { return choices_[static_cast<std::size_t>(choice)]; }
    void setChoice(KeptChoice choice, bool on);
    // The warning about a saves folder that cannot be listed comes once a run (a restart lists
    // the worlds again), and never once "Do not show again" was ticked. True when it is to be
    // shown now; it then counts as shown.
    bool takeSavesFolderWarningTurn();

    // The history list and its input box.
    void clickHistoryEntry(int index);
    // Selects the entry with the same index in the main window's custom path box.
    void doubleClickHistoryEntry(int index);
    // Not written to the settings file here: the edited text reaches it with the next write.
    void editHistoryInput(std::string text);
    void historyMoveUp();
    void historyMoveDown();
    void historyDelete();
    void historyDuplicate();

    // `trysave`: writes the whole settings file, unless it is being read or no main window is
    // attached. The file is replaced whole or not at all. Returns the warning of a write that
    // failed, else an empty text.
    std::string trysave();
    // The warning of a failed write that the window has not shown yet; taking it clears it. A
    // failure is reported once: writes that keep failing for the same cause (a full disk, while the
    // user types a path) wait for a write that succeeds or fails otherwise.
    std::string takeWriteWarning() { return std::exchange(unshownWarning_, {}); }
    // `getSavePath`: the saves folder of the selected location; empty when none is selected.
    std::string getSavePath() const;

  private:
    std::vector<std::string>* mainPathList() const;

    std::filesystem::path folder_;
    MainWindowModel* main_ = nullptr;
    std::string defaultAppPath_;
    std::string defaultLocalAppPath_;
    SavePathOption savePathOption_ = SavePathOption::AppData;
    std::string customSavePath_;
    std::array<bool, kSettingsOptionCount> options_{};
    std::array<bool, kKeptChoiceCount> choices_{};
    bool savesFolderWarned_ = false;
    CustomPathHistory history_;
    bool loading_ = false;
    // The warning of the last write when it failed, and the one still to be shown.
    std::string lastWarning_;
    std::string unshownWarning_;
};

} // namespace ravelin
