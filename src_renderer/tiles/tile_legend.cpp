#include "tiles/tile_legend.h"

#include "options/render_options.h"
#include "options/render_styles.h"
#include "platform/output_file.h"
#include "report/diagnostics_log.h"
#include "tiles/tile_layers.h"
#include "tiles/tile_state.h"
#include "tiles/web_assets.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <algorithm>
#include <filesystem>
#include <fstream>

namespace ravelin {

namespace {

namespace fs = std::filesystem;

// The compass word that gives the map's turn; the diagonal views turn the other way for the
// flipped directions.
const char* directionName(const RenderOptions& options) {
    // With no turn and no flip the word is "east" for both kinds of view. The two kinds differ
    // only when flip is set: a turned and flipped map faces west when angled and south when
    // top-down.
    const bool angled = isAngledView(options.style);
    if (options.rotate != 0) return options.flip == 0 ? "north" : (angled ? "west" : "south");
    return options.flip == 0 ? "east" : (angled ? "south" : "west");
}

const char* timeName(int dayNight) {
    if (dayNight == 1) return "twilight";
    if (dayNight == 2) return "night";
    return "day";
}

std::string now() {
    const std::time_t time = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// The world block under each pixel of a top-down map: the columns and rows run along x or z, as
// the map is turned, flipped and mirrored (the offset file's corners say the same).
void blockCoordinates(const RenderOptions& options, const Extent& e, std::int64_t width, TilePageInfo& page) {
    // The extent counts chunks of 16 blocks and includes its last chunk, hence the + 15. From minX
    // -2 to maxX 3 the blocks run from -32 to 63, which is 96 columns.
    const std::int64_t left = std::int64_t{e.minX} * 16;
    const std::int64_t right = std::int64_t{e.maxX} * 16 + 15;
    const std::int64_t top = std::int64_t{e.minZ} * 16;
    const std::int64_t bottom = std::int64_t{e.maxZ} * 16 + 15;
    const bool turnable = turnsOnSquareGrid(options.style);
    const bool rotated = turnable && options.rotate != 0;
    const bool flipped = turnable && options.flip != 0;
    if (rotated && flipped) {
        // Each triple is a start, the step per column and the step per row. Here, with right = 63,
        // pixel column 10, row 3 gives x = 63 - 3 = 60 and z = top + 10.
        page.xAt = {right, 0, -1}, page.zAt = {top, 1, 0};
    } else if (rotated) {
        page.xAt = {left, 0, 1}, page.zAt = {bottom, -1, 0};
    } else if (flipped) {
        page.xAt = {right, -1, 0}, page.zAt = {bottom, 0, -1};
    } else {
        page.xAt = {left, 1, 0}, page.zAt = {top, 0, 1};
    }
    // This must come after the triples are set, since it rewrites them. With x = -32 + column and
    // a width of 96, the start becomes -32 + 95 = 63 and the step -1, so column 0 shows x 63.
    if (options.mirror) {
        // column c of the mirrored map is column width - 1 - c of the map.
        for (auto* at : {&page.xAt, &page.zAt}) {
            (*at)[0] += (*at)[1] * (width - 1);
            (*at)[1] = -(*at)[1];
        }
    }
}

// Writes `text` whole as `file` (platform::OutputFile); a failure adds its status line to `errors`.
bool writeWhole(const std::string& file, const std::string& text, std::vector<std::string>& errors,
                platform::NonRegular nonRegular = platform::NonRegular::Replaced) {
    platform::OutputFile output(file, nonRegular);
    if (output.write(text) && output.commit()) return true;
    errors.push_back(couldNotWriteMessage(file, output.error()));
    return false;
}

} // namespace

std::string worldTitle(const std::string& levelName, const std::string& worldFolder) {
    if (!levelName.empty()) return levelName;
    fs::path folder = fs::path(worldFolder).lexically_normal();
    // lexically_normal keeps a closing separator, which leaves the file name empty: "maps/World1/"
    // needs this step to give "World1".
    if (folder.filename().empty()) folder = folder.parent_path(); // a path that ends with a separator
    return folder.filename().string();
}

std::string layerId(const RenderOptions& options) {
    const RenderStyle* style = findRenderStyle(options.style);
    std::string id = style ? std::string(style->keyword) : std::string("normal");
    id += std::string("-") + directionName(options) + "-" + timeName(options.dayNight);
    if (options.mirror) id += "-mirror";
    if (options.cave != 0) id += "-cave";
    if (options.nether != 0) id += options.netherFloor != 0 ? "-netherfloor" : "-nether";
    if (options.end != 0) id += "-end";
    // Rarer words that change pixels make a layer of their own too, named by a short tag of them.
    if (const std::string tag = pixelWordsTag(options); !tag.empty()) id += "-" + tag;
    return id;
}

std::string layerTitle(const RenderOptions& options) {
    std::string title;
    if (options.nether != 0) title = options.netherFloor != 0 ? "Nether floor: " : "Nether roof: ";
    if (options.end != 0) title = "The End: ";
    std::string style = styleLegendName(options.style);
    if (!style.empty() && title.empty()) style[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(style[0])));
    title += style + ", facing " + directionName(options) + ", " + timeName(options.dayNight);
    if (options.cave != 0) title += ", cave";
    if (options.mirror) title += ", mirrored";
    if (options.granularity != 0.0) title += ", texture noise";
    if (!pixelWordsTag(options).empty() && options.granularity == 0.0) title += ", other words";
    return title;
}

TilePageInfo describeTilePage(const RenderOptions& options, const std::string& worldTitle,
                              const Extent& extent, std::int64_t width, std::int64_t height,
                              const std::vector<TileKey>& tiles, int maxZoom, const MapProjection& projection) {
    TilePageInfo page;
    page.worldName = worldTitle;
    page.layerId = layerId(options);
    page.layerTitle = layerTitle(options);
    // The Nether seen from above its roof or from under it: the legend tells the two apart.
    if (options.nether != 0) page.dimension = options.netherFloor != 0 ? "Nether floor" : "Nether roof";
    else page.dimension = options.end != 0 ? "The End" : "";
    page.projectionColumn = projection.terms().column;
    page.projectionRow = projection.terms().row;
    const MapPixel middle = projection.topFaceMiddleHalves();
    page.faceMiddle = {middle.column, middle.row};
    page.style = styleLegendName(options.style);
    page.direction = directionName(options);
    page.time = timeName(options.dayNight);
    page.renderDate = now();
    page.imageWidth = width;
    page.imageHeight = height;
    page.maxZoom = maxZoom;
    page.tileSize = kTileSize;
    page.tiles.resize(static_cast<std::size_t>(maxZoom) + 1);
    for (const TileKey& key : tiles)
        if (key.zoom <= maxZoom)
            page.tiles[static_cast<std::size_t>(key.zoom)].emplace_back(static_cast<int>(key.x),
                                                                        static_cast<int>(key.y));
    page.showCoordinates = options.style < 0 || options.style == kStyleSlice;
    page.blockCells = true; // every tile run writes them
    if (page.showCoordinates) blockCoordinates(options, extent, width, page);
    return page;
}

bool writeLayerScript(const std::string& layerFolder, const TilePageInfo& page, std::vector<std::string>& errors) {
    return writeWhole((fs::path(layerFolder) / kLayerScriptName).string(), layerScript(page), errors);
}

int layerFormatIn(const std::string& layerFolder) {
    std::ifstream file(fs::path(layerFolder) / kLayerScriptName, std::ios::binary);
    // The format stands at the start: a short head is enough, however many tiles the layer lists.
    std::string head(128, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return layerScriptFormat(head);
}

bool writeTilePage(const std::string& folder, const TilePageInfo& page, std::vector<std::string>& errors) {
    // The page last, once everything it loads is in place: a run that fails before it leaves no
    // index.html over files that are not there. Its name is the one a user opens, and is kept as
    // the user's outputs are (a device written into, a link refused).
    std::string message;
    if (!copyLeaflet(folder, message)) {
        errors.push_back(message);
        return false;
    }
    const EmbeddedFile* index = nullptr;
    for (const EmbeddedFile& file : webAssets()) {
        if (file.name == "index.html") {
            index = &file;
            continue;
        }
        if (!writeWhole((fs::path(folder) / file.name).string(), std::string(file.bytes), errors)) return false;
    }
    if (!writeWhole((fs::path(folder) / kConfigScriptName).string(), configScript(page), errors)) return false;
    return index != nullptr && writeWhole((fs::path(folder) / "index.html").string(), std::string(index->bytes),
                                          errors, platform::NonRegular::Kept);
}

} // namespace ravelin
