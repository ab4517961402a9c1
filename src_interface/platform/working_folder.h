#pragma once
// The interface's working folder, where settings.dat, the default files, the job scripts, their
// logs and the maps go. The program folder when the interface may write there: the build folder or
// an unpacked folder, used as it stands. Otherwise (an installed set, whose program folder belongs
// to the system) a folder of the user's: $XDG_DATA_HOME/ravelin-g, else ~/.local/share/ravelin-g,
// created on first start. The jobs then call the renderer and the post processor by their full
// paths in the program folder.

#include <filesystem>
#include <functional>
#include <string>

namespace ravelin::interface_platform {

struct WorkingFolder {
    std::filesystem::path folder;
    // The program folder when it is not the working folder; empty when it is.
    std::filesystem::path programs;
};

using Lookup = std::function<std::string(const char* name)>;

// $XDG_DATA_HOME/ravelin-g when XDG_DATA_HOME holds an absolute path (relative ones are to be
// ignored), else $HOME/.local/share/ravelin-g; empty when neither is known.
std::filesystem::path perUserFolder(const Lookup& environment);

// The choice for a program folder and whether it can be written.
WorkingFolder chooseWorkingFolder(const std::filesystem::path& programFolder, bool programFolderWritable,
                                  const Lookup& environment);

// Whether a file can be made in the folder: a file is made and removed, which answers for
// permissions, read-only mounts and whoever runs the program alike.
bool folderWritable(const std::filesystem::path& folder);

// Chooses the working folder, creates it when needed and makes it the current folder. When the
// per-user folder cannot be made, the program folder is used as before.
WorkingFolder enterWorkingFolder();

} // namespace ravelin::interface_platform
