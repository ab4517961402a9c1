#pragma once
// The main window's side of the interface settings: its start-up reading of the default files,
// the settings file and the world list; the handlers of the world list, the custom path box and
// the map name box, which propose map names; and remembering custom paths in the history.
//
// One lives with each main window and links it to the settings window: the settings writer
// (`trysave`), the saves folder and the history reach the main window through it.

#include <string>

#include "editor/main_window_model.h"
#include "settings/settings_window_model.h"
#include "settings/world_list.h"
#include "settings/world_naming.h"

namespace ravelin {

class MainWindowSettings {
  public:
    MainWindowSettings(MainWindowModel& mainWindow, SettingsWindowModel& settings);
    ~MainWindowSettings();
    MainWindowSettings(const MainWindowSettings&) = delete;
    MainWindowSettings& operator=(const MainWindowSettings&) = delete;

    // `checknosnooping`: set by the no-snooping file or after a failed listing; from then on the
    // world folders are not looked at.
    bool noSnooping() const { return noSnooping_; }
    NamingOptions namingOptions() const;

    // The start-up readings before the stack, in their order: `loaddefaultmapformat`,
    // `loadnosnooping`, `loaddefaultoptions`, then the settings file. Later sources override
    // earlier ones.
    void loadStartUpFiles();
    void loaddefaultmapformat();
    void loadnosnooping();
    void loaddefaultoptions();
    void loadsettingsfile();
    // Fills the world list. Returns the warning to show when the saves folder could not be
    // listed, else an empty text.
    std::string loadworldfolders();

    // The naming rules with the current options.
    std::string checkcustomname(const std::string& folder) const;
    std::string checkservername(const std::string& folder) const;
    // The name a custom path proposes: `checkservername` for a network path, else
    // `checkcustomname`; closing separators are left out.
    std::string customPathName(std::string path) const;

    // `trysavecustommap`: adds the custom path of the layer in the editor to both history lists,
    // unless saving new paths is off, the layer uses no custom path, or the path is empty, names
    // no folder that exists, or is already there (compared without regard to case).
    void trysavecustommap();

    // The editor's world handlers.
    void worldListClicked(LayerEditor& editor);
    void customPathChanged(LayerEditor& editor);
    void mapNameChanged(LayerEditor& editor);
    // At start-up, for an empty map name: the name of the selected world folder. The "Custom"
    // entry is no folder of the saves folder and proposes nothing.
    void fillEmptyMapName(LayerEditor& editor);

  private:
    MainWindowModel& main_;
    SettingsWindowModel& settings_;
    bool noSnooping_ = false;
};

} // namespace ravelin
