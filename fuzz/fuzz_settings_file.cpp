// libFuzzer target for the interface's settings file and its default files. The input is read
// as "settings.dat" into a settings window and a main window, as at start-up; it is also each of
// the default files, read by their readers. What the settings writer writes its reader must take
// back whole: the text written after reading the input, read into fresh windows and written
// again, must come out the same. One state is left out by design: a history loaded before the
// "do not load" flag was read. The writer puts the flag first, so reading its text loads no
// history (as the reader is meant to).

#include "editor/main_window_model.h"
#include "fuzz_interface_folder.h"
#include "settings/default_files.h"
#include "settings/main_window_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_window_model.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace ravelin;

std::string noEnvironment(const char*) { return "/nowhere"; }

// Reads the folder's settings file into fresh windows and returns what the writer makes of them.
std::string readAndWrite() {
    SettingsWindowModel settings(noEnvironment);
    settings.setFolder(fuzzing::privateFolder());
    MainWindowModel mainWindow;
    MainWindowSettings links{mainWindow, settings};
    links.loadsettingsfile();
    return settingsFileText(settings, mainWindow);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::makePrivateFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzzing::privateFolder();
    fuzzing::writeWhole(folder / std::string(kDefaultSettingsFileName), data, size);
    fuzzing::writeWhole(folder / std::string(kDefaultMapFormatFileName), data, size);
    (void)loaddefaultoptions(folder / std::string(kDefaultSettingsFileName), "built in");
    const int format = loaddefaultmapformat(folder / std::string(kDefaultMapFormatFileName), 3);
    if (format < 0 || format > 2) std::abort();

    const auto settingsFile = folder / std::string(kSettingsFileName);
    fuzzing::writeWhole(settingsFile, data, size);
    const std::string once = readAndWrite();
    if (once.find("\r\nCustomPathNoLoading\r\n") != std::string::npos) return 0;
    fuzzing::writeWhole(settingsFile, reinterpret_cast<const std::uint8_t*>(once.data()), once.size());
    const std::string twice = readAndWrite();
    if (twice != once) std::abort();
    return 0;
}
