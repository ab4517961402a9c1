#include "settings/main_window_settings.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "editor/control_items.h"
#include "settings/custom_path_history.h"
#include "settings/default_files.h"
#include "settings/save_location.h"
#include "settings/settings_file.h"

namespace ravelin {

namespace {

bool equalNoCase(std::string_view a, std::string_view b) {
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

// A map name never holds a slash of either kind or a double quote: it becomes part of file names.
std::string withoutNameBreakers(std::string name) {
    std::erase_if(name, [](char c) { return c == '\\' || c == '/' || c == '"'; });
    return name;
}

} // namespace

MainWindowSettings::MainWindowSettings(MainWindowModel& mainWindow, SettingsWindowModel& settings)
    : main_(mainWindow), settings_(settings) {
    settings_.attach(main_);
    main_.setSettingsWriter([this] { settings_.trysave(); });
    main_.setSettingsLinks({
        .getSavePath = [this] { return settings_.getSavePath(); },
        .defaultSaveLocation = [this] { return settings_.savePathOption() == SavePathOption::AppData; },
        .trysavecustommap = [this] { trysavecustommap(); },
    });
    main_.editor().setWorldHandlers({
        .worldListClicked = [this](LayerEditor& editor) { worldListClicked(editor); },
        .customPathChanged = [this](LayerEditor& editor) { customPathChanged(editor); },
        .mapNameChanged = [this](LayerEditor& editor) { mapNameChanged(editor); },
        .fillEmptyMapName = [this](LayerEditor& editor) { fillEmptyMapName(editor); },
    });
}

MainWindowSettings::~MainWindowSettings() {
    main_.editor().setWorldHandlers({});
    main_.setSettingsLinks({});
    main_.setSettingsWriter({});
    settings_.detach(main_);
}

NamingOptions MainWindowSettings::namingOptions() const {
    return {.noSnooping = noSnooping_,
            .nameEmpty = settings_.option(SettingsOption::WorldNameEmpty),
            .nameNoSnooping = settings_.option(SettingsOption::WorldNameNoSnooping),
            .nameNoParsing = settings_.option(SettingsOption::WorldNameNoParsing),
            .nameNoServerPrefix = settings_.option(SettingsOption::WorldNameNoServerPrefix)};
}

void MainWindowSettings::loadStartUpFiles() {
    loaddefaultmapformat();
    loadnosnooping();
    loaddefaultoptions();
    loadsettingsfile();
}

void MainWindowSettings::loaddefaultmapformat() {
    main_.jobOptions().mapFormat = ravelin::loaddefaultmapformat(
        settings_.fileInFolder(kDefaultMapFormatFileName), static_cast<int>(items::kMapFormats.size()));
}

void MainWindowSettings::loadnosnooping() {
    if (!ravelin::loadnosnooping(settings_.fileInFolder(kNoSnoopingFileName))) return;
    noSnooping_ = true;
    // Ticked under the loading flag, so that the ticks do not write the settings file.
    settings_.setCurrentlyLoading(true);
    settings_.setOption(SettingsOption::WorldNameNoSnooping, true);
    settings_.setOption(SettingsOption::WorldFolderNoSnooping, true);
    settings_.setCurrentlyLoading(false);
}

void MainWindowSettings::loaddefaultoptions() {
    main_.setDefaultLayer(
        ravelin::loaddefaultoptions(settings_.fileInFolder(kDefaultSettingsFileName), kBuiltInDefaultLayer));
}

void MainWindowSettings::loadsettingsfile() {
    ravelin::loadsettingsfile(settings_.fileInFolder(kSettingsFileName), settings_, main_);
}

std::string MainWindowSettings::loadworldfolders() {
    const WorldListOptions listOptions{.folderNoSnooping =
                                           settings_.option(SettingsOption::WorldFolderNoSnooping),
                                       .folderAlpha = settings_.option(SettingsOption::WorldFolderAlpha)};
    WorldListing listing = ravelin::loadworldfolders(settings_.getSavePath(), listOptions, namingOptions());
    // After a failed listing no name is taken from the disk for the rest of the run.
    if (!listing.warning.empty()) noSnooping_ = true;
    main_.editor().setWorldItems(std::move(listing.items));
    return std::move(listing.warning);
}

std::string MainWindowSettings::checkcustomname(const std::string& folder) const {
    return ravelin::checkcustomname(folder, namingOptions());
}

std::string MainWindowSettings::checkservername(const std::string& folder) const {
    return ravelin::checkservername(folder, namingOptions());
}

void MainWindowSettings::trysavecustommap() {
    if (settings_.option(SettingsOption::CustomPathNoSaving)) return;
    const LayerControls& controls = main_.editor().controls();
    if (!controls.customWorldSelected()) return;
    const std::string& path = controls.text(Field::CustomPath);
    std::vector<std::string>& items = main_.customPathItems();
    // The position past the last entry reads as empty, so an empty path is never added.
    if (path.empty()) return;
    // A path that leads nowhere would only be offered again to fail again.
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) return;
    if (std::any_of(items.begin(), items.end(),
                    [&](const std::string& item) { return equalNoCase(item, path); }))
        return;
    items.push_back(path);
    settings_.history().append(path);
}

std::string MainWindowSettings::customPathName(std::string path) const {
    // A path chosen with its closing separator names the folder before it.
    while (path.size() > 1 && endsWithSeparator(path))
        path.pop_back();
    return isNetworkPath(path) ? checkservername(path) : checkcustomname(path);
}

void MainWindowSettings::worldListClicked(LayerEditor& editor) {
    const LayerControls& controls = editor.controls();
    if (controls.customWorldSelected()) {
        editor.setCustomPathEnabled(true);
        // The name of the world chosen before must not stay: the renderer names its status and
        // statistics file after the map name, and would overwrite that world's file.
        editor.setText(Field::MapName, customPathName(controls.text(Field::CustomPath)));
    } else {
        editor.setCustomPathEnabled(false);
        editor.setText(Field::MapName, checkcustomname(savesFolderWithSeparator(settings_.getSavePath()) +
                                                       controls.worldText()));
    }
    if (!editor.loadLock().isSet()) editor.writeleveloptions();
}

void MainWindowSettings::customPathChanged(LayerEditor& editor) {
    const std::string& typed = editor.controls().text(Field::CustomPath);
    std::string path = withoutDoubleQuotes(typed);
    // Taking the quotes out is itself a change of the box, which runs this handler again.
    if (path != typed) {
        editor.setText(Field::CustomPath, std::move(path));
        return;
    }
    // A path that ends with a separator is still being typed.
    if (endsWithSeparator(path)) return;
    editor.setText(Field::MapName, customPathName(std::move(path)));
    editor.writeleveloptions();
}

void MainWindowSettings::mapNameChanged(LayerEditor& editor) {
    const std::string& typed = editor.controls().text(Field::MapName);
    std::string name = withoutNameBreakers(typed);
    if (name != typed) {
        editor.setText(Field::MapName, std::move(name));
        return;
    }
    editor.writeleveloptions();
}

void MainWindowSettings::fillEmptyMapName(LayerEditor& editor) {
    const LayerControls& controls = editor.controls();
    if (controls.customWorldSelected()) return;
    editor.setText(Field::MapName,
                   checkcustomname(savesFolderWithSeparator(settings_.getSavePath()) + controls.worldText()));
}

} // namespace ravelin
