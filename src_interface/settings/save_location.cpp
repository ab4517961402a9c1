/*
 * Builds the default saves folders from environment variables, closes a folder path with a
 * separator, and translates the save path choice to and from its word in the settings file. Both
 * directions of that translation share one table, the switch in savePathOptionWord.
 */
#include "settings/save_location.h"

namespace ravelin {

namespace {

constexpr std::string_view kGameSavesFolder = "/.minecraft/saves/";

std::string savesFolderUnder(const std::string& base) {
    return base + std::string(kGameSavesFolder);
}

} // namespace

std::string savesFolderWithSeparator(std::string folder) {
    // Either kind of separator counts as closing: "C:\saves\" stays as it is, while "C:\saves"
    // becomes "C:\saves/".
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

std::string_view savePathOptionWord(SavePathOption option) {
    switch (option) {
    case SavePathOption::AppData:
        return "appPath";
    case SavePathOption::LocalAppData:
        return "localAppPath";
    case SavePathOption::Custom:
        return "custom";
    case SavePathOption::None:
        break;
    }
    return {};
}

SavePathOption savePathOptionOf(std::string_view word) {
    // None is not tried here; an empty or unknown word falls through to it.
    for (SavePathOption option :
         {SavePathOption::AppData, SavePathOption::LocalAppData, SavePathOption::Custom})
        if (word == savePathOptionWord(option)) return option;
    return SavePathOption::None;
}

std::string defaultAppSavesFolder(const EnvironmentLookup& environment) {
    const std::string appData = environment("APPDATA");
    return savesFolderUnder(appData.empty() ? environment("HOME") : appData);
}

std::string defaultLocalAppSavesFolder(const EnvironmentLookup& environment) {
    const std::string localAppData = environment("LOCALAPPDATA");
    // With only HOME=/home/a set, both defaults are "/home/a/.minecraft/saves/".
    return localAppData.empty() ? defaultAppSavesFolder(environment) : savesFolderUnder(localAppData);
}

} // namespace ravelin
