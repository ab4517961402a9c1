#pragma once
// The map name proposed for a world: by default the name of the world's folder, with the server's
// name in front for a world on another computer (a network path beginning with two slashes of
// either kind). Problems come back as names: "Level.dat NOT FOUND" and "FOLDER NOT FOUND".

#include <string>
#include <string_view>

namespace ravelin {

inline constexpr std::string_view kLevelDatNotFound = "Level.dat NOT FOUND";
inline constexpr std::string_view kFolderNotFound = "FOLDER NOT FOUND";

// The options that shape the names.
struct NamingOptions {
    bool noSnooping = false;         // `checknosnooping`: never look at the disk
    bool nameEmpty = false;          // "Do not use folder name as world name"
    bool nameNoSnooping = false;     // "Do not check for the existence of level.dat"
    bool nameNoParsing = false;      // "Do not parse IP periods to dashes"
    bool nameNoServerPrefix = false; // "Do not use server name prefix"
};

// The part of a path after its last "\" or "/" (all of it when it holds neither).
std::string_view lastPathPart(std::string_view path);

// `checkcustomname`: the name of a local folder. Without the disk checks switched off, the folder
// must hold a file level.dat (found without regard to case).
std::string checkcustomname(const std::string& folder, const NamingOptions& options);

// `checkservername`: the name of a network path: the server's name (periods turned into dashes)
// and "_", then the folder's name. The disk is never looked at.
std::string checkservername(const std::string& folder, const NamingOptions& options);

// The path begins with two slashes of either kind: "//", "\\", "/\" or "\/".
bool isNetworkPath(std::string_view path);

} // namespace ravelin
