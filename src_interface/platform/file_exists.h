#pragma once
// The interface's existence test for files (`FileExists`).
//
// Windows compares file names without regard to case, and the interface relies on that: it asks for
// "Level.dat" where the game writes "level.dat". Here the final part of a name is matched, without
// regard to ASCII case, against the regular files of its folder. That part may be a search pattern
// with `*` (any run of characters) and `?` (any one character). Folders never count.

#include <string>
#include <string_view>

namespace ravelin::interface_platform {

enum class FileSearch {
    Found,    // a regular file of the folder matches
    NotFound, // the folder was searched (or does not exist) and nothing matches
    Failed,   // the folder could not be searched (no permission, an I/O error)
};

// Searches the folder of `name` (the part before its last "/", the working folder when it holds
// none) for regular files matching the part after it.
FileSearch searchFiles(const std::string& name);

// `FileExists`: true when a matching file is found; an error during the search counts as found.
bool FileExists(const std::string& name);

// The name under which a file is to be opened: the name itself when such a regular file exists,
// else the first regular file of its folder whose name equals the final part without regard to
// ASCII case, else the name unchanged (opening it then fails).
std::string existingNameNoCase(const std::string& name);

// The file name matches the pattern (`*`, `?`), without regard to ASCII case.
bool matchesNoCase(std::string_view pattern, std::string_view name);

} // namespace ravelin::interface_platform
