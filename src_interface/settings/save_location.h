#pragma once
// Where the game's saves folder is: one of three locations chosen in the settings window.
//
// The two default locations are the game's own saves folder under the application-data folders:
// "$APPDATA/.minecraft/saves/" and "$LOCALAPPDATA/.minecraft/saves/". Where a variable is not set
// (or empty, as on Linux), the game's folder in the home folder stands in: "$HOME/.minecraft/saves/".
// Both end with a separator, so a world folder's path is the saves folder followed by its name.

#include <functional>
#include <string>
#include <string_view>

namespace ravelin {

// The option buttons `oppathappdata`, `oppathlocalappdata` and `oppathcustom`; None when none of
// them is selected.
enum class SavePathOption { None, AppData, LocalAppData, Custom };

// The value of `SavePathOption` in the settings file: "appPath", "localAppPath", "custom"; "" for None.
std::string_view savePathOptionWord(SavePathOption option);
// The option a value names; None for any other text.
SavePathOption savePathOptionOf(std::string_view word);

// Reads an environment variable; "" when it is not set.
using EnvironmentLookup = std::function<std::string(const char* name)>;

// The default saves folder under APPDATA (`txtdefapp`) and under LOCALAPPDATA (`txtdeflocalapp`).
std::string defaultAppSavesFolder(const EnvironmentLookup& environment);
std::string defaultLocalAppSavesFolder(const EnvironmentLookup& environment);

// The saves folder as a world's path is built from: a folder typed without its trailing separator
// gets one, so that the folder followed by a world's name is that world's path. An empty text
// stays empty (no saves folder).
std::string savesFolderWithSeparator(std::string folder);

} // namespace ravelin
