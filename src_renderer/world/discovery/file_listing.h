#pragma once
// Listing the files of a world folder.

#include <string>
#include <string_view>
#include <vector>

namespace ravelin {

// Fills `list` (cleared first) with folder + "/" + name for every regular file in `folder` whose
// name matches `mask` ('*' any run of characters, '?' any one character) and, when `recurse`, in
// its subfolders at any depth. Subfolders named exactly "DIM-1" or "region" are never entered:
// a world's Nether and its region files are not part of its chunk files. Returns false when a
// folder cannot be searched; the list then holds what was found in the folders finished before it.
// Within one folder, names are taken in ASCII upper-case order (names equal but for case by their
// bytes), whatever order the file system keeps: files are listed in that order, and subfolders are
// stacked in it, so the last of them is walked first.
//
// A folder that exists but cannot be listed (wholly or in part) does not end the walk: it is
// appended to `unlisted`, when given, and the walk goes on with the others. A missing `folder` is
// not unlisted, only not found; either makes the result false.
bool listFiles(const std::string& folder, std::string_view mask, bool recurse, std::vector<std::string>& list,
               std::vector<std::string>* unlisted = nullptr);

// Whether the folder itself (not its subfolders) holds any regular file.
bool holdsAnyFile(const std::string& folder);

// The chunk files of an Alpha world (or its DIM-1 folder): the files two folders down, in folders
// named as the game names them - the base-36 digits of a coordinate's low six bits (0 to 1r) - in
// the order listFiles gives them. No other folder is entered (a backup, players/, a copy of the
// world). Folders that cannot be listed go to `unlisted`; false when any could not.
bool listChunkFiles(const std::string& folder, std::vector<std::string>& list,
                    std::vector<std::string>& unlisted);

// Whether `name` is such a folder's name.
bool isChunkFolderName(std::string_view name);

// The order listFiles takes names in: ASCII letters folded to upper case, then the plain bytes.
bool listedBefore(const std::string& left, const std::string& right);

// The wildcard match that listFiles applies to every name.
bool matchesMask(std::string_view name, std::string_view mask);

} // namespace ravelin
