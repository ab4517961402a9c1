#include "tiles/tile_page.h"

#include "report/diagnostics_log.h"
#include "platform/output_file.h"
#include "platform/platform.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace ravelin {

namespace {

// The length of the UTF-8 sequence a byte starts (0: it starts none) and the allowed range of the
// sequence's second byte, which rules out overlong forms, surrogates and code points above U+10FFFF.
struct Utf8Lead {
    std::size_t length;
    unsigned char low, high;
};

Utf8Lead utf8Lead(unsigned char lead) {
    if (lead < 0x80) return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// A world name comes from a folder name and may hold any bytes: invalid UTF-8 becomes U+FFFD, so the
// page is valid UTF-8 and its JSON is valid JSON.
std::string validUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const Utf8Lead lead = utf8Lead(byte(i));
        bool valid = lead.length > 0 && i + lead.length <= text.size();
        if (valid && lead.length > 1) valid = byte(i + 1) >= lead.low && byte(i + 1) <= lead.high;
        for (std::size_t k = 2; valid && k < lead.length; ++k)
            valid = byte(i + k) >= 0x80 && byte(i + k) <= 0xBF;
        if (valid) {
            out.append(text, i, lead.length);
            i += lead.length;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

const char* htmlEntity(char c) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&#39;";
    default:
        return nullptr;
    }
}

std::string escapeHtml(const std::string& text) {
    std::string out;
    for (const char c : validUtf8(text)) {
        const char* entity = htmlEntity(c);
        if (entity)
            out += entity;
        else
            out += c;
    }
    return out;
}

// A JSON string that is also safe inside <script>: no "</script" or "<!--" can form, and U+2028/2029,
// which older JavaScript reads as line ends, are escaped.
std::string jsonString(const std::string& text) {
    static const char* const kHex = "0123456789abcdef";
    const std::string valid = validUtf8(text);
    std::string out = "\"";
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(valid[i]);
        if (c == 0xE2 && i + 2 < valid.size() && valid[i + 1] == '\x80' &&
            (valid[i + 2] == '\xA8' || valid[i + 2] == '\xA9')) {
            out += valid[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string jsonNumbers(const std::array<std::int64_t, 3>& numbers) {
    return "[" + std::to_string(numbers[0]) + "," + std::to_string(numbers[1]) + "," +
           std::to_string(numbers[2]) + "]";
}

// tiles[z] as one flat list x0,y0,x1,y1,... per zoom: a deep pyramid lists thousands of tiles.
std::string jsonTiles(const std::vector<std::vector<std::pair<int, int>>>& tiles) {
    std::string out = "[";
    for (std::size_t z = 0; z < tiles.size(); ++z) {
        if (z > 0) out += ',';
        out += '[';
        for (std::size_t i = 0; i < tiles[z].size(); ++i) {
            if (i > 0) out += ',';
            out += std::to_string(tiles[z][i].first) + "," + std::to_string(tiles[z][i].second);
        }
        out += ']';
    }
    return out + "]";
}

std::string pageData(const TilePageInfo& info) {
    return "{\"worldName\":" + jsonString(info.worldName) + ",\"style\":" + jsonString(info.style) +
           ",\"direction\":" + jsonString(info.direction) + ",\"time\":" + jsonString(info.time) +
           ",\"renderDate\":" + jsonString(info.renderDate) +
           ",\"width\":" + std::to_string(info.imageWidth) +
           ",\"height\":" + std::to_string(info.imageHeight) +
           ",\"maxZoom\":" + std::to_string(info.maxZoom) + ",\"tileSize\":" + std::to_string(info.tileSize) +
           ",\"showCoordinates\":" + (info.showCoordinates ? "true" : "false") +
           ",\"xAt\":" + jsonNumbers(info.xAt) + ",\"zAt\":" + jsonNumbers(info.zAt) +
           ",\"tiles\":" + jsonTiles(info.tiles) + "}";
}

// Style, direction and time on one line, leaving out the ones not given.
std::string viewLine(const TilePageInfo& info) {
    std::string line;
    for (const std::string* word : {&info.style, &info.direction, &info.time}) {
        if (word->empty()) continue;
        if (!line.empty()) line += " &middot; ";
        line += escapeHtml(*word);
    }
    return line;
}

// Image pixels map to Leaflet's plain coordinates through project/unproject at maxZoom, so a tile
// (x, y) at zoom z covers the image's pixels [x, x + 1) * tileSize * 2^(maxZoom - z) in each direction.
// Tiles not in the list get an empty element without a request: no 404 and no console error.
constexpr const char* kScript = R"(
(function () {
    var page = window.ravelinPage;
    var deepest = page.maxZoom;
    var map = L.map("map", {
        crs: L.CRS.Simple,
        minZoom: 0,
        maxZoom: deepest + 2,
        attributionControl: false
    });
    window.ravelinMap = map;
    var bounds = L.latLngBounds(map.unproject([0, page.height], deepest),
                                map.unproject([page.width, 0], deepest));

    var present = new Set();
    page.tiles.forEach(function (list, z) {
        for (var i = 0; i + 1 < list.length; i += 2) present.add(z + "/" + list[i] + "/" + list[i + 1]);
    });
    var PresentTiles = L.TileLayer.extend({
        createTile: function (coords, done) {
            if (present.has(coords.z + "/" + coords.x + "/" + coords.y)) {
                return L.TileLayer.prototype.createTile.call(this, coords, done);
            }
            var empty = document.createElement("div");
            // Leaflet takes a tile as ready only once it is registered, after createTile returns.
            window.setTimeout(function () { done(null, empty); }, 0);
            return empty;
        }
    });
    new PresentTiles("{z}/{x}/{y}.png", {
        tileSize: page.tileSize,
        minZoom: 0,
        maxZoom: deepest + 2,
        maxNativeZoom: deepest,
        bounds: bounds,
        noWrap: true
    }).addTo(map);
    map.fitBounds(bounds);
    map.setMaxBounds(bounds.pad(0.5));
    // Leaflet's own credit links to its web site; the page keeps the credit as plain text.
    L.control.attribution({ prefix: "Leaflet" }).addTo(map);

    var Legend = L.Control.extend({
        options: { position: "topright" },
        onAdd: function () { return document.getElementById("legend"); }
    });
    new Legend().addTo(map);

    if (page.showCoordinates) {
        var box = L.DomUtil.create("div", "ravelin-coordinates");
        var Coordinates = L.Control.extend({
            options: { position: "bottomleft" },
            onAdd: function () { return box; }
        });
        new Coordinates().addTo(map);
        map.on("mousemove", function (event) {
            var pixel = map.project(event.latlng, deepest);
            var column = Math.floor(pixel.x), row = Math.floor(pixel.y);
            if (column < 0 || row < 0 || column >= page.width || row >= page.height) {
                box.textContent = "";
                return;
            }
            var x = page.xAt[0] + page.xAt[1] * column + page.xAt[2] * row;
            var z = page.zAt[0] + page.zAt[1] * column + page.zAt[2] * row;
            box.textContent = x + ", " + z;
        });
        map.on("mouseout", function () { box.textContent = ""; });
    }
})();
)";

constexpr const char* kStyle = R"(
html, body { height: 100%; margin: 0; }
#map { position: absolute; top: 0; right: 0; bottom: 0; left: 0; background: #202124; }
.leaflet-tile { image-rendering: pixelated; }
.ravelin-legend, .ravelin-coordinates {
    background: rgba(255, 255, 255, 0.9); color: #202124; border-radius: 4px; font: 13px/1.4 sans-serif;
}
.ravelin-legend { padding: 6px 10px; }
.ravelin-legend .world { font-weight: bold; font-size: 15px; }
.ravelin-coordinates { padding: 2px 8px; font-family: monospace; }
.ravelin-coordinates:empty { display: none; }
)";

// Copies one file whole under a temporary name, so that a page being read never gets a half-copied
// script and two runs into one folder never write into the same file.
bool copyOne(const std::filesystem::path& from, const std::filesystem::path& to, std::string& message) {
    std::error_code error;
    std::ifstream source(from, std::ios::binary);
    if (!std::filesystem::is_regular_file(from, error) || !source) {
        message = "Leaflet is missing: " + from.string() + " (Debian's libjs-leaflet provides it)";
        return false;
    }
    std::ostringstream bytes;
    bytes << source.rdbuf();
    if (source.bad()) {
        message = "Cannot copy " + from.string() + " to " + to.string() + ": it cannot be read";
        return false;
    }
    platform::OutputFile output(to.string());
    if (output.write(bytes.str()) && output.commit()) return true;
    message = couldNotWriteMessage(to.string(), output.error());
    return false;
}

} // namespace

std::string tilePageHtml(const TilePageInfo& info) {
    const std::string name = escapeHtml(info.worldName);
    std::string html;
    html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    html += "<title>" + name + "</title>\n";
    html += "<link rel=\"icon\" href=\"data:,\">\n";
    html += "<link rel=\"stylesheet\" href=\"leaflet/leaflet.css\">\n";
    html += std::string("<style>") + kStyle + "</style>\n</head>\n<body>\n<div id=\"map\"></div>\n";
    html += "<div id=\"legend\" class=\"ravelin-legend\">\n";
    html += "<div class=\"world\">" + name + "</div>\n";
    html += "<div>" + viewLine(info) + "</div>\n";
    if (!info.renderDate.empty()) html += "<div>Rendered " + escapeHtml(info.renderDate) + "</div>\n";
    html += "</div>\n<script src=\"leaflet/leaflet.js\"></script>\n";
    html += "<script>\nwindow.ravelinPage = " + pageData(info) + ";\n" + kScript + "</script>\n";
    html += "</body>\n</html>\n";
    return html;
}

bool copyLeafletFrom(const std::string& leafletFolder, const std::string& folder, std::string& message) {
    namespace fs = std::filesystem;
    const fs::path source(leafletFolder);
    const fs::path target = fs::path(folder) / "leaflet";
    std::error_code error;
    fs::create_directories(target / "images", error);
    if (error) {
        message = couldNotWriteMessage((target / "images").string(), error.message());
        return false;
    }
    if (!copyOne(source / "leaflet.js", target / "leaflet.js", message)) return false;
    if (!copyOne(source / "leaflet.css", target / "leaflet.css", message)) return false;
    // The style sheet refers to the control and marker images by relative URLs.
    fs::directory_iterator image(source / "images", error);
    if (error) {
        message =
            "Leaflet is missing: " + (source / "images").string() + " (Debian's libjs-leaflet provides it)";
        return false;
    }
    for (; image != fs::directory_iterator(); image.increment(error)) {
        if (!image->is_regular_file(error)) continue;
        if (!copyOne(image->path(), target / "images" / image->path().filename(), message)) return false;
    }
    if (error) {
        message = "Cannot read " + (source / "images").string() + ": " + error.message();
        return false;
    }
    return true;
}

bool copyLeaflet(const std::string& folder, std::string& message) {
    return copyLeafletFrom(platform::leafletFolder(), folder, message);
}

} // namespace ravelin
