/*
 * Finds the first output a run could not write and returns it as a finished error line. Plain
 * files are tested first, in the order they are listed; a run for tiles then has its folder and
 * page tested, and the Leaflet assets last. An empty string from any helper means its part passed,
 * so control falls through to the next check.
 */
#include "run/output_check.h"

#include "options/render_options.h"
#include "output/output_name.h"
#include "platform/output_file.h"
#include "report/diagnostics_log.h"
#include "tiles/tile_page.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace ravelin {

namespace {

namespace fs = std::filesystem;

std::string leafletProblem(const std::string& leafletFolder) {
    const fs::path folder(leafletFolder);
    std::error_code error;
    for (const char* name : {kLeafletScript, "leaflet.css"}) {
        // With an error code the call returns false instead of throwing, so a file that cannot be
        // examined counts as missing.
        if (!fs::is_regular_file(folder / name, error))
            return "Error: Leaflet is missing: " + (folder / name).string() +
                   " (Debian's libjs-leaflet provides it)";
    }
    if (!fs::is_directory(folder / "images", error))
        return "Error: Leaflet is missing: " + (folder / "images").string() +
               " (Debian's libjs-leaflet provides it)";
    return {};
}

std::string tileFolderProblem(const std::string& folder) {
    std::error_code error;
    // Noted first because it picks the wording of a failure and decides whether the page inside is
    // tested at all.
    const bool exists = fs::is_directory(folder, error);
    if (const std::string why = platform::folderProblem(folder); !why.empty())
        return (exists ? "Error: Could not write into the tile folder "
                       : "Error: Could not make the tile folder ") +
               folder + ": " + why + ".";
    // The page's name is the user's, as an image's is; in a folder still to be made there is none.
    const std::string page = (fs::path(folder) / "index.html").string();
    if (!exists) return {};
    if (const std::string why = platform::outputProblem(page); !why.empty())
        return couldNotWriteMessage(page, why);
    return {};
}

} // namespace

std::string outputsProblem(const RenderOptions& options, const std::string& statusBase,
                           const std::string& leafletFolder) {
    std::vector<std::string> files{statusBase + ".txt"};
    if (!options.progressFile.empty()) files.push_back(options.progressFile);
    if (options.verbosity > 0) files.push_back(kDiagnosticsLogName);
    // A tile run writes no single image, so its name is left out here.
    if (options.tilesFolder.empty()) files.push_back(composeOutputName(options, statusBase));
    if (options.makeOffsetFile) files.push_back(statusBase + "Offset.txt");
    if (options.listAllBlocks != 0) files.push_back(statusBase + "Blocks.txt");
    // The status file leads the list, so its problem is the one reported when several files fail.
    for (const std::string& file : files)
        if (const std::string why = platform::outputProblem(file); !why.empty())
            return couldNotWriteMessage(file, why);
    // An image run is done here and never needs Leaflet.
    if (options.tilesFolder.empty()) return {};
    if (std::string problem = tileFolderProblem(options.tilesFolder); !problem.empty()) return problem;
    return leafletProblem(leafletFolder);
}

} // namespace ravelin
