#pragma once
// The optional default files in the working folder, read when the main window starts and never
// written by the program. Only the first line of each counts.
//
//   defaultSettings.txt   the default layer text (the legacy form "world 1 ..." is accepted)
//   defaultMapFormat.txt  the index of the map format: 0 native, 1 Alpha chunks, 2 Beta regions
//   noSnooping.txt        any content: its presence keeps the interface out of the world folders

#include <filesystem>
#include <string>
#include <string_view>

namespace ravelin {

inline constexpr std::string_view kDefaultSettingsFileName = "defaultSettings.txt";
inline constexpr std::string_view kDefaultMapFormatFileName = "defaultMapFormat.txt";
inline constexpr std::string_view kNoSnoopingFileName = "noSnooping.txt";

// `loaddefaultoptions`: the first line of the file, or `builtIn` when the file is missing, empty
// or cannot be read.
std::string loaddefaultoptions(const std::filesystem::path& file, std::string_view builtIn);

// `loaddefaultmapformat`: the index of the map format, 0 without the file. The first line's
// leading number is rounded to the nearest integer, halves to the even neighbour (2.5 gives 2);
// a line without a number gives 0. An index outside the list (above 2, below -1), a missing first
// line or an unreadable file leave 0; -1 (no item selected) becomes 0 as well.
int loaddefaultmapformat(const std::filesystem::path& file, int itemCount);

// `loadnosnooping`: the marker file exists.
bool loadnosnooping(const std::filesystem::path& file);

} // namespace ravelin
