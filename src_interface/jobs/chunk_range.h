#pragma once
// The chunk range of a layer taken from its marked offset file (`loadchunkcoordsfromfile`).
//
// A layer whose "Chunks to render:" is "From marked offset file" carries the placeholder
// "rectangle fileminx filemaxx fileminz filemaxz " in its text. When the job is written, the
// placeholder becomes "rectangle <MinX> <MaxX> <MinZ> <MaxZ> ", read from the text file
// "<map name>Offset.txt" of the working folder (the name under which the renderer writes the offset
// file of a map with that name). That file is read line by line; four kinds of line count:
//   "MinX: <value>"   "MaxX: <value>"   "MinZ: <value>"   "MaxZ: <value>"
// The prefix is compared exactly, case included; the value is the rest of the line, taken as it
// stands (trailing blanks too). A later line of a kind overrides an earlier one; any other line
// is passed over. A bound without its line, and every bound when the file is missing, is "0".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ravelin {

// The text searched for in a layer text; it also lies inside "spacedrectangle fileminx ...".
inline constexpr std::string_view kMarkedRangePlaceholder = "rectangle fileminx filemaxx fileminz filemaxz ";

// The layer text with every placeholder replaced by the bounds from the map's offset file in
// `folder`. Nothing when the file exists but cannot be read.
std::optional<std::string> loadchunkcoordsfromfile(std::string_view inputstacklist, std::string_view mapName,
                                                   const std::filesystem::path& folder);

} // namespace ravelin
