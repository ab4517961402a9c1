/*
 * Builds the text of the configuration script and of a layer's script as JSON wrapped in one
 * JavaScript statement, and copies Leaflet's files beside them. Both script builders return
 * strings and leave the writing to the caller; the copying goes through one helper that reads a
 * source whole and commits it to its target. The text that opens a layer script is shared between
 * its builder and the reader of its format number, so the two must change together. The copying
 * functions report failure by returning false and filling the caller's message.
 */
#include "tiles/tile_page.h"

#include "report/diagnostics_log.h"
#include "platform/output_file.h"
#include "platform/platform.h"
#include "tiles/json_writer.h"
#include "tiles/tile_layers.h"
#include "tiles/web_assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace ravelin {

namespace {

// The layer's data: what its layer.js gives the page.
void layerData(JsonWriter& json, const TilePageInfo& info) {
    json.beginObject();
    // Has to stay the first key: layerScriptFormat looks for it directly after the opening brace
    // and takes a script with any other key there as format 0.
    json.key("format").value(kLayerFormat);
    json.key("worldName").value(info.worldName);
    json.key("title").value(info.layerTitle);
    json.key("style").value(info.style);
    json.key("direction").value(info.direction);
    json.key("time").value(info.time);
    json.key("renderDate").value(info.renderDate);
    json.key("width").value(info.imageWidth);
    json.key("height").value(info.imageHeight);
    json.key("maxZoom").value(info.maxZoom);
    json.key("tileSize").value(info.tileSize);
    json.key("showCoordinates").value(info.showCoordinates);
    json.key("xAt").numbers(info.xAt);
    json.key("zAt").numbers(info.zAt);
    json.key("cells").value(info.blockCells);
    json.key("layer").value(info.layerId);
    json.key("dimension").value(info.dimension);
    json.key("projection").beginObject();
    json.key("column").numbers(info.projectionColumn);
    json.key("row").numbers(info.projectionRow);
    json.key("referenceY").value(64);
    json.key("faceMiddle").numbers(info.faceMiddle);
    json.endObject();
    // tiles[z] as one flat list x0,y0,x1,y1,... per zoom: a deep pyramid lists thousands of tiles.
    json.key("tiles").beginArray();
    // The place in the outer array is the zoom, so a zoom without tiles still gets its empty
    // array. Tiles (0,0) and (1,0) come out as [0,0,1,0].
    for (const auto& zoom : info.tiles) {
        json.beginArray();
        for (const auto& [x, y] : zoom) json.value(x).value(y);
        json.endArray();
    }
    json.endArray();
    json.endObject();
}

// Copies one file whole under a temporary name, so that a page being read never gets a half-copied
// script and two runs into one folder never write into the same file.
// A script's closing "//# sourceMappingURL=" line is left out, so that no browser asks the folder for
// a map file it does not publish.
bool copyOne(const std::filesystem::path& from, const std::filesystem::path& to, std::string& message,
             bool dropSourceMap = false) {
    std::error_code error;
    std::ifstream source(from, std::ios::binary);
    // The type is checked as well as the stream, because on some systems a directory can be opened
    // as a stream. The error code keeps the check from throwing.
    if (!std::filesystem::is_regular_file(from, error) || !source) {
        message = "Error: Leaflet is missing: " + from.string() + " (Debian's libjs-leaflet provides it)";
        return false;
    }
    std::ostringstream bytes;
    bytes << source.rdbuf();
    if (source.bad()) {
        message = "Error: Cannot copy " + from.string() + " to " + to.string() + ": it cannot be read";
        return false;
    }
    std::string text = bytes.str();
    if (dropSourceMap) {
        const std::size_t line = text.rfind("\n//# sourceMappingURL=");
        // Cuts only when no line follows the marker: the next newline is either absent (npos, the
        // largest value) or the very last character. In "a;\n//# sourceMappingURL=m\n", 26
        // characters long, the marker is found at 2 and the next newline at 25, so the first 3
        // characters stay, with their newline.
        if (line != std::string::npos && text.find('\n', line + 1) >= text.size() - 1) text.resize(line + 1);
    }
    platform::OutputFile output(to.string());
    if (output.write(text) && output.commit()) return true;
    message = couldNotWriteMessage(to.string(), output.error());
    return false;
}

} // namespace

std::string configScript(const TilePageInfo& info) {
    JsonWriter json;
    json.beginObject();
    json.key("format").value(kConfigFormat);
    json.key("worldName").value(info.worldName);
    json.key("first").value(info.layerId);
    json.key("layers").beginArray();
    // This layer leads the list; the others follow in the caller's order, and duplicates are not
    // removed.
    json.value(info.layerId);
    for (const std::string& other : info.otherLayers) json.value(other);
    json.endArray();
    json.key("markerLayers").beginArray();
    for (const std::string& marked : info.markerLayers) json.value(marked);
    json.endArray();
    json.endObject();
    return "window.ravelinConfig = " + json.text() + ";\n";
}

namespace {
// Whichever layer script runs first creates the list and later ones add to it, so their load order
// doesn't matter. Changing this text makes layerScriptFormat return 0 for layer scripts already on
// disk.
constexpr std::string_view kLayerCall = "(window.ravelinLayers = window.ravelinLayers || []).push(";
constexpr std::string_view kFormatKey = "{\"format\":";
} // namespace

std::string layerScript(const TilePageInfo& info) {
    JsonWriter json;
    layerData(json, info);
    return std::string(kLayerCall) + json.text() + ");\n";
}

int layerScriptFormat(const std::string& script) {
    const std::string_view text(script);
    // The prefix test comes first because substr throws when its start lies past the end of a
    // shorter text.
    if (!text.starts_with(kLayerCall) || text.substr(kLayerCall.size(), kFormatKey.size()) != kFormatKey)
        return 0;
    int format = 0;
    std::size_t at = kLayerCall.size() + kFormatKey.size();
    const std::size_t start = at;
    // At most six digits are read, so the number stays within 999999 and can't overflow an int.
    for (; at < text.size() && at - start < 6 && text[at] >= '0' && text[at] <= '9'; ++at)
        format = 10 * format + (text[at] - '0');
    // The digits must end at a comma or closing brace: "1," gives 1, while "1.5", a seventh digit,
    // no digit or a text cut off after the number gives 0.
    return at > start && at < text.size() && (text[at] == ',' || text[at] == '}') ? format : 0;
}

bool copyLeafletFrom(const std::string& leafletFolder, const std::string& folder, std::string& message) {
    namespace fs = std::filesystem;
    const fs::path source(leafletFolder);
    const fs::path target = fs::path(folder) / "leaflet";
    std::error_code error;
    // Creates the leaflet folder too, as the parent of images; folders that already exist are no
    // error.
    fs::create_directories(target / "images", error);
    if (error) {
        message = couldNotWriteMessage((target / "images").string(), error.message());
        return false;
    }
    // Leaflet's minified script, under the name the page loads.
    if (!copyOne(source / kLeafletScript, target / "leaflet.js", message, true)) return false;
    if (!copyOne(source / "leaflet.css", target / "leaflet.css", message)) return false;
    // The style sheet refers to the control and marker images by relative URLs.
    fs::directory_iterator image(source / "images", error);
    if (error) {
        message = "Error: Leaflet is missing: " + (source / "images").string() +
                  " (Debian's libjs-leaflet provides it)";
        return false;
    }
    for (; image != fs::directory_iterator(); image.increment(error)) {
        // Subfolders are passed over, not descended into.
        if (!image->is_regular_file(error)) continue;
        if (!copyOne(image->path(), target / "images" / image->path().filename(), message)) return false;
    }
    // A failed increment turns the iterator into the end one, so the loop stops just as after the
    // last image; only the error code tells the two apart. Each increment resets it, so nothing is
    // left over from the is_regular_file calls.
    if (error) {
        message = "Error: Cannot read " + (source / "images").string() + ": " + error.message();
        return false;
    }
    return true;
}

bool copyLeaflet(const std::string& folder, std::string& message) {
    return copyLeafletFrom(platform::leafletFolder(), folder, message);
}

} // namespace ravelin
