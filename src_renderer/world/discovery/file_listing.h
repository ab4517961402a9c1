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
bool listFiles(const std::string& folder, std::string_view mask, bool recurse,
               std::vector<std::string>& list);

// The wildcard match that listFiles applies to every name.
bool matchesMask(std::string_view name, std::string_view mask);

} // namespace ravelin
