#pragma once
// The interface's settings file, `settings.dat`, in the working folder.
//
// Text, one item per line, each line ended by CR LF. The file is a sequence of key lines, in this
// order when written:
//
//   CustomSavePath        + 1 line: the custom saves folder
//   DefaultSettings       + 1 line: the default layer text
//   SavePathOption        + 1 line: "appPath", "localAppPath" or "custom" (none when no option is
//                           selected)
//   worldFolderAlpha ... CustomPathNoSaving: flags, present when ticked (no value line)
//   CustomPathList        + a count n without blanks, then n paths
//   AdvancedOptionsBatchDisableLogging, AdvancedOptionsBatchDisablePostProcessor: flags
//   AdvancedOptionsBatchMapFormat, AdvancedOptionsBatchVerbosity + 1 line: an index, when at least 1
//   AdvancedOptionsBatchOutputFile + 1 line: the output folder or file, when not empty
//   AdvancedOptionsPostProcessorSuppressStacking, ...SuppressDeletion, ...SuppressAutoMirroring,
//   AdvancedOptionsPostProcessorMirror: flags
//   AdvancedOptionsPostProcessorMirroring, ...Background, ...Rotation + 1 line: an index, when at
//   least 1
//   ProgressWindowDoNotClose, SavesFolderWarningOff: flags, choices of other windows
//
// An index is written as a printed number is displayed: a blank, the digits, a blank (" 2 ").
// The job options are written from the copies that "Save Advanced options" refreshes and read into
// the main window's shown controls.

#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

namespace ravelin {

class MainWindowModel;
class SettingsWindowModel;

// The whole file as `trysave` writes it.
std::string settingsFileText(const SettingsWindowModel& settings, const MainWindowModel& mainWindow);
// Replaces the file with the text, whole or not at all: an empty text when it was written, else the
// system's reason, and the file stays as it was.
std::string writeSettingsFile(const std::filesystem::path& file, std::string_view text);
// The warning shown when the file could not be written.
std::string settingsWriteWarning(const std::filesystem::path& file, std::string_view reason);

// `loadsettingsfile`: reads the file, if one exists, into the settings window and the main window
// with the loading flag set. Any reading error (a value line missing at the end, an index that is
// not a number or lies outside its list, an overlong line) ends the reading at once and silently;
// the values read so far stay.
void loadsettingsfile(const std::filesystem::path& file, SettingsWindowModel& settings,
                      MainWindowModel& mainWindow);
// The passes over an opened file, without the loading flag.
void readSettings(std::istream& in, SettingsWindowModel& settings, MainWindowModel& mainWindow);

} // namespace ravelin
