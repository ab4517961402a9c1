#pragma once
// The interface's working folder, where settings.dat, the default files, the job scripts, their
// logs and the maps go.
//
// An installed interface always works in a folder of the user's: $XDG_DATA_HOME/ravelin-g, else
// ~/.local/share/ravelin-g, created on first start, whether or not it could write beside itself.
// Its program folder is the system's (or a prefix's such as ~/.local, whose bin folder is on the
// PATH). The jobs then call the renderer and the post processor by their full paths in the program
// folder.
//
// A program folder is installed when the install's data folder lies beside it,
// <program folder>/../share/ravelin-g/texture.png, and it is neither a build folder (no
// CMakeCache.txt in its parent) nor a folder of programs and textures side by side (no texture.png
// in it), as the build and an unpacked folder are. Those work in the program folder itself, as
// they stand (portable use), unless it cannot be written or lies on the PATH: a job script is
// never written into a folder on the PATH, where it could be run by its name from anywhere.

#include <filesystem>
#include <functional>
#include <string>

namespace ravelin::interface_platform {

struct WorkingFolder {
    // The working folder; empty when it is left as it was.
    std::filesystem::path folder;
    // The program folder when it is not the working folder; empty when it is.
    std::filesystem::path programs;
};

using Lookup = std::function<std::string(const char* name)>;

// $XDG_DATA_HOME/ravelin-g when XDG_DATA_HOME holds an absolute path (relative ones are to be
// ignored), else $HOME/.local/share/ravelin-g; empty when neither is known.
std::filesystem::path perUserFolder(const Lookup& environment);

// What the start finds out about the program folder.
struct ProgramFolderFacts {
    bool installed = false;
    bool writable = false;
    // The folder is one of the PATH's.
    bool onPath = false;
};

// The choice for a program folder. Without a folder of the user's, a portable folder is used as
// it stands unless it lies on the PATH; otherwise the working folder is left as it was.
WorkingFolder chooseWorkingFolder(const std::filesystem::path& programFolder, const ProgramFolderFacts& facts,
                                  const Lookup& environment);

// Whether the program folder is an installed one (above), from the files around it.
bool installedProgramFolder(const std::filesystem::path& programFolder);

// Whether the folder is one of the folders of `path` (a PATH value: folders separated by ":"),
// compared as the file system resolves them (links, "..", a trailing "/"). Relative entries
// (also the empty one, the current folder) are passed over: they name no folder of their own.
bool folderOnPath(const std::filesystem::path& folder, const std::string& path);

// Whether a file can be made in the folder: a file is made and removed, which answers for
// permissions, read-only mounts and whoever runs the program alike.
bool folderWritable(const std::filesystem::path& folder);

// Chooses the working folder for the program folder, creates it when needed and makes it the
// current folder. When the user's folder cannot be made, the choice is made again as without one.
WorkingFolder enterWorkingFolder(const std::filesystem::path& programFolder, const Lookup& environment);

} // namespace ravelin::interface_platform
