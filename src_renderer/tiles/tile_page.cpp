#include "tiles/tile_page.h"

#include "report/diagnostics_log.h"
#include "platform/output_file.h"
#include "platform/platform.h"
#include "tiles/tile_layers.h"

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

} // namespace

// U+2028/2029, which older JavaScript reads as line ends, are escaped.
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

namespace {

template <std::size_t N>
std::string jsonNumbers(const std::array<std::int64_t, N>& numbers) {
    std::string out = "[";
    for (std::size_t k = 0; k < N; ++k) out += (k > 0 ? "," : "") + std::to_string(numbers[k]);
    return out + "]";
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
    return "{\"worldName\":" + jsonString(info.worldName) + ",\"title\":" + jsonString(info.layerTitle) +
           ",\"style\":" + jsonString(info.style) +
           ",\"direction\":" + jsonString(info.direction) + ",\"time\":" + jsonString(info.time) +
           ",\"renderDate\":" + jsonString(info.renderDate) +
           ",\"width\":" + std::to_string(info.imageWidth) +
           ",\"height\":" + std::to_string(info.imageHeight) +
           ",\"maxZoom\":" + std::to_string(info.maxZoom) + ",\"tileSize\":" + std::to_string(info.tileSize) +
           ",\"showCoordinates\":" + (info.showCoordinates ? "true" : "false") +
           ",\"xAt\":" + jsonNumbers(info.xAt) + ",\"zAt\":" + jsonNumbers(info.zAt) +
           ",\"cells\":" + (info.blockCells ? "true" : "false") +
           ",\"layer\":" + jsonString(info.layerId) + ",\"dimension\":" + jsonString(info.dimension) +
           ",\"projection\":{\"column\":" + jsonNumbers(info.projectionColumn) +
           ",\"row\":" + jsonNumbers(info.projectionRow) + ",\"referenceY\":64}" +
           ",\"tiles\":" + jsonTiles(info.tiles) + "}";
}

// Style, direction and time on one line, leaving out the ones not given.
std::string viewLine(const TilePageInfo& info) {
    std::string line;
    for (const std::string* word : {&info.dimension, &info.style, &info.direction, &info.time}) {
        if (word->empty()) continue;
        if (!line.empty()) line += " &middot; ";
        line += escapeHtml(*word);
    }
    return line;
}

// The page shows one layer at a time: the map is built for it, and built anew for another layer, on
// the same world x, z and at a comparable zoom. Image pixels map to Leaflet's plain coordinates
// through project/unproject at maxZoom, so a tile (x, y) at zoom z covers the image's pixels
// [x, x + 1) * tileSize * 2^(maxZoom - z) in each direction. Tiles not in the list get an empty
// element without a request: no 404 and no console error.
constexpr const char* kScript = R"js(
(function () {
    // By id, without a prototype: an address may name any layer, "constructor" too.
    var layers = Object.create(null), order = [];
    (window.ravelinLayers || []).concat([window.ravelinPage]).forEach(function (layer) {
        if (!layer || typeof layer.layer !== "string") return;
        if (!layers[layer.layer]) order.push(layer.layer);
        layers[layer.layer] = layer;
    });
    order.sort(function (a, b) { return layers[a].title < layers[b].title ? -1 : layers[a].title > layers[b].title ? 1 : 0; });
    // The legend's parts, kept: while the map is built anew the legend is out of the document.
    var legendBox = document.getElementById("legend");
    var arrow = document.getElementById("north-arrow");
    var viewLine = document.getElementById("view-line");
    var renderDate = document.getElementById("render-date");
    var list = document.getElementById("layer-list");
    var map = null;

    // The block files of deepest tiles, each loaded once as a script (a page opened from file:// may
    // neither fetch a file nor read a tile's pixels) and unpacked just as the renderer packed them
    // (its cell coder, in integer arithmetic that gives the same results here). The newest few are kept.
    var cells = new Map(), cellsWaiting = new Map(), cellsMissing = new Set(), cellsKept = 64;
    var cellRates = new Uint32Array(31);
    for (var seen = 0; seen < 31; ++seen) cellRates[seen] = Math.floor(131072 / (2 * seen + 3));
    var cellLogistic = [1, 2, 4, 6, 10, 17, 27, 45, 74, 120, 194, 311, 488, 747, 1102, 1546, 2048, 2550, 2994,
        3349, 3608, 3785, 3902, 3976, 4022, 4051, 4069, 4079, 4086, 4090, 4092, 4094, 4095];
    function cellSquash(logit) {
        logit = Math.min(Math.max(logit, -2047), 2047);
        var between = logit & 127, point = (logit >> 7) + 16;
        return (cellLogistic[point] * (128 - between) + cellLogistic[point + 1] * between + 64) >> 7;
    }
    var cellStretch = new Int16Array(4096);
    for (var logit = -2047, nextProbability = 0; logit <= 2047; ++logit) {
        for (var probability = cellSquash(logit); nextProbability <= probability; ++nextProbability)
            cellStretch[nextProbability] = logit;
    }
    cellStretch.fill(2047, nextProbability);
    // The codes of a tile from its bytes, or null when they are not a tile's.
    function decodeCells(bytes) {
        var side = 256, pixels = side * side, threeD = bytes[0] === 1;
        if (bytes.length < 1 || bytes[0] > 1) return null;
        var read = 1, overrun = false, range = 0xFFFFFFFF, code = 0;
        function next() {
            if (read >= bytes.length) { overrun = true; return 0; }
            return bytes[read++];
        }
        for (var first = 0; first < 5; ++first) code = ((code << 8) | next()) >>> 0;
        function newStates(count) {
            return { zero: new Uint16Array(count).fill(32768), seen: new Uint8Array(count) };
        }
        // A bit whose probability of 0, out of 65536, is `zero`.
        function bitWith(zero) {
            var bound = (range >>> 16) * zero, one = code >= bound;
            if (one) {
                code -= bound;
                range -= bound;
            } else {
                range = bound;
            }
            while (range < 0x1000000) {
                range = range * 256;
                code = (code * 256 + next()) >>> 0;
            }
            return one ? 1 : 0;
        }
        function learn(states, at, one) {
            var zero = states.zero[at], rate = cellRates[states.seen[at]];
            if (one) zero -= (zero * rate) >>> 16;
            else zero += ((65536 - zero) * rate) >>> 16;
            states.zero[at] = Math.min(Math.max(zero, 32), 65504);
            if (states.seen[at] < 30) states.seen[at]++;
        }
        function bit(states, at) {
            var one = bitWith(states.zero[at]);
            learn(states, at, one);
            return one;
        }
        // A height's bits: three models mixed by weights that learn, as the renderer mixes them.
        var inputs = [0, 0, 0, 256];
        function mixedBit(place, main, mainAt, neighboursAt) {
            inputs[0] = cellStretch[(65536 - main.zero[mainAt]) >>> 4];
            inputs[1] = cellStretch[(65536 - missed.zero[neighboursAt]) >>> 4];
            inputs[2] = cellStretch[(65536 - alone.zero[place]) >>> 4];
            var sum = 0;
            for (var n = 0; n < 4; ++n) sum += weights[4 * place + n] * inputs[n];
            var probability = Math.min(Math.max(cellSquash(Math.floor(sum / 65536)), 1), 4095);
            var one = bitWith((4096 - probability) * 16);
            var miss = (one ? 4096 : 0) - probability;
            for (n = 0; n < 4; ++n) {
                var weight = weights[4 * place + n] + Math.floor(inputs[n] * miss / 2048);
                weights[4 * place + n] = Math.min(Math.max(weight, -4194304), 4194304);
            }
            learn(main, mainAt, one);
            learn(missed, neighboursAt, one);
            learn(alone, place, one);
            return one;
        }
        function step(difference) {
            var size = Math.abs(difference);
            var step = size === 0 ? 0 : size === 1 ? 1 : size <= 3 ? 2 : size <= 7 ? 3 : 4;
            return difference < 0 ? -step : step;
        }
        function slope(from, to) { return from !== 0 && to !== 0 ? step(to - from) : 5; }
        function missOf(inside, at) { return inside ? Math.min(Math.max(misses[at], -2), 2) + 2 : 2; }
        function run(height, beyond) {
            return height !== 0 && beyond !== 0 ? (height === beyond ? 0 : 1) : 2;
        }
        function continued(code, columns, rows) {
            if (code === 0) return 0;
            var column = ((code >> 4) & 15) + columns, row = (code & 15) + rows;
            if (column < 0 || column > 15 || row < 0 || row > 15) return 0;
            return (code & 0xFF00) | (column << 4) | row;
        }
        var empty = newStates(80), continues = newStates(8 * 10 * 10 * 16);
        var differences = newStates(1331 * 9 * 2), sizes = newStates(1331 * 72);
        var missed = newStates(625 * 74), alone = newStates(74), weights = new Float64Array(74 * 4);
        var misses = new Int16Array(pixels);
        for (var slot = 0; slot < 74; ++slot) weights.set([19661, 19661, 19661, 0], 4 * slot);
        var sameWay = newStates(1), ways = newStates(256);
        var codes = new Uint16Array(pixels), kinds = new Uint8Array(pixels), candidates = [];
        function offer(candidate) {
            if (candidate !== 0 && candidates.indexOf(candidate) < 0) candidates.push(candidate);
        }
        for (var row = 0; row < side; ++row) {
            for (var column = 0; column < side; ++column) {
                var k = row * side + column;
                var left = column > 0 ? codes[k - 1] : 0, above = row > 0 ? codes[k - side] : 0;
                var aboveLeft = row > 0 && column > 0 ? codes[k - side - 1] : 0;
                var aboveRight = row > 0 && column < side - 1 ? codes[k - side + 1] : 0;
                var leftKind = column > 0 ? kinds[k - 1] : 9, aboveKind = row > 0 ? kinds[k - side] : 9;
                if (bit(empty, ((left === 0) + 2 * (above === 0) + 4 * (aboveLeft === 0)) * 10 + leftKind)) {
                    kinds[k] = 8;
                    continue;
                }
                var leftHeight = left >> 8, aboveHeight = above >> 8, aboveLeftHeight = aboveLeft >> 8;
                var predicted = leftHeight !== 0 && aboveHeight !== 0 && aboveLeftHeight !== 0;
                var guess = leftHeight !== 0 ? leftHeight : aboveHeight !== 0 ? aboveHeight : 64;
                if (predicted) {
                    var high = Math.max(leftHeight, aboveHeight), low = Math.min(leftHeight, aboveHeight);
                    guess = aboveLeftHeight >= high ? low
                        : aboveLeftHeight <= low ? high : leftHeight + aboveHeight - aboveLeftHeight;
                }
                var kind = 7;
                if (threeD) {
                    candidates.length = 0;
                    offer(continued(left, -1, 0));
                    offer(left);
                    offer(continued(above, 0, -1));
                    offer(above);
                    offer(continued(above, 0, 1));
                    offer(continued(aboveLeft, -1, -1));
                    offer(continued(aboveRight, 1, -1));
                    if (predicted) offer((guess << 8) | (left & 0xFF));
                    var place = (column & 3) | ((row & 3) << 2);
                    for (var n = 0; n < candidates.length; ++n) {
                        if (bit(continues, ((n * 10 + leftKind) * 10 + aboveKind) * 16 + place)) {
                            codes[k] = candidates[n];
                            kind = n;
                            break;
                        }
                    }
                }
                kinds[k] = kind;
                if (kind !== 7) continue;
                var slopes = ((slope(aboveLeftHeight, aboveHeight) + 5) * 11 +
                    slope(leftHeight, aboveLeftHeight) + 5) * 11 + slope(aboveHeight, aboveRight >> 8) + 5;
                var runs = run(leftHeight, column > 1 ? codes[k - 2] >> 8 : 0) * 3 +
                    run(aboveHeight, row > 1 ? codes[k - 2 * side] >> 8 : 0);
                var at = (slopes * 9 + runs) * 2, sizeAt = slopes * 72, difference = 0;
                var around = (((missOf(column > 0, k - 1) * 5 + missOf(row > 0, k - side)) * 5 +
                    missOf(row > 0 && column > 0, k - side - 1)) * 5 +
                    missOf(row > 0 && column < side - 1, k - side + 1)) * 74;
                if (!mixedBit(0, differences, at, around)) {
                    var below = mixedBit(1, differences, at + 1, around + 1), length = 0;
                    while (length < 8 && mixedBit(2 + length, sizes, sizeAt + length, around + 2 + length))
                        ++length;
                    if (length === 8) return null;
                    var size = 1;
                    for (var b = length - 1; b >= 0; --b) {
                        var sizePlace = 8 + 8 * length + b;
                        size = 2 * size + mixedBit(2 + sizePlace, sizes, sizeAt + sizePlace,
                            around + 2 + sizePlace);
                    }
                    difference = below ? -size : size;
                }
                misses[k] = difference;
                var height = guess + difference;
                if (height < 1 || height > 255) return null;
                var way = left !== 0 ? left & 0xFF : above !== 0 ? above & 0xFF : 0x88;
                if (!bit(sameWay, 0)) {
                    var node = 1;
                    for (var w = 7; w >= 0; --w) node = 2 * node + bit(ways, node);
                    way = node & 0xFF;
                }
                codes[k] = (height << 8) | way;
            }
        }
        return overrun || read !== bytes.length ? null : codes;
    }
    window.ravelinCells = function (layer, x, y, count, data) {
        var key = layer + "/" + x + "/" + y;
        var waiting = cellsWaiting.get(key);
        if (!waiting || typeof data !== "string" || !Number.isSafeInteger(count) || count < 0) return;
        cellsWaiting.delete(key);
        // 15 bits a character, from U+4E00 on, the first bit highest.
        var bytes = new Uint8Array(count), filled = 0, bits = 0, held = 0;
        for (var i = 0; i < data.length && filled < count; ++i) {
            bits = (bits << 15) | ((data.charCodeAt(i) - 0x4E00) & 0x7FFF);
            held += 15;
            while (held >= 8 && filled < count) {
                held -= 8;
                bytes[filled++] = (bits >> held) & 0xFF;
            }
            bits &= (1 << held) - 1;
        }
        var codes = filled === count ? decodeCells(bytes) : null;
        if (!codes) {
            cellsMissing.add(key);
            return;
        }
        cells.set(key, codes);
        if (cells.size > cellsKept) cells.delete(cells.keys().next().value);
        waiting.forEach(function (then) { then(); });
    };
    // The codes of a tile, or null while they load; `then` is called once they are in.
    function cellsOf(layer, x, y, then) {
        var key = layer + "/" + x + "/" + y;
        var codes = cells.get(key);
        if (codes) return codes;
        if (cellsMissing.has(key)) return null;
        if (cellsWaiting.has(key)) {
            if (cellsWaiting.get(key).indexOf(then) < 0) cellsWaiting.get(key).push(then);
            return null;
        }
        cellsWaiting.set(key, [then]);
        var script = document.createElement("script");
        script.src = encodeURIComponent(layer) + "/cells/" + x + "/" + y + ".js";
        script.onload = function () { script.remove(); };
        script.onerror = function () {
            script.remove();
            cellsWaiting.delete(key);
            cellsMissing.add(key);
        };
        document.head.appendChild(script);
        return null;
    }
    // For the page's tests, which compare what it unpacks with what the renderer packed.
    window.ravelinCellsOf = cellsOf;

    // The address's # part names the layer, the zoom and the world x, z at the centre.
    function readLink() {
        var fields = {};
        location.hash.replace(/^#/, "").split("&").forEach(function (part) {
            var equals = part.indexOf("=");
            if (equals <= 0) return;
            try {
                fields[decodeURIComponent(part.slice(0, equals))] = decodeURIComponent(part.slice(equals + 1));
            } catch (error) {
                // a malformed escape: the field is passed over
            }
        });
        var x = Number(fields.x), z = Number(fields.z), zoom = Number(fields.zoom);
        var link = { layer: fields.layer, place: null };
        if (fields.x !== undefined && fields.z !== undefined && Number.isSafeInteger(x) && Number.isSafeInteger(z))
            link.place = { x: x, z: z, zoom: fields.zoom !== undefined && Number.isInteger(zoom) ? zoom : null };
        return link;
    }

    function show(page, place) {
        if (map) map.remove();
        window.ravelinPage = page;
        var deepest = page.maxZoom;
        map = L.map("map", {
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
        new PresentTiles(encodeURIComponent(page.layer) + "/{z}/{x}/{y}.png", {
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

        // The legend: the world, the layer (a list to switch when the folder holds several) and north.
        legendBox.querySelector(".world").textContent = page.worldName;
        document.title = page.worldName;
        viewLine.textContent =
            [page.dimension, page.style, page.direction, page.time].filter(function (word) { return word; })
                .join(" \u00b7 ");
        renderDate.textContent = page.renderDate ? "Rendered " + page.renderDate : "";
        list.textContent = "";
        list.hidden = order.length < 2;
        order.forEach(function (id) {
            var option = document.createElement("option");
            option.value = id;
            option.textContent = layers[id].title || id;
            option.selected = id === page.layer;
            list.appendChild(option);
        });
        var Legend = L.Control.extend({
            options: { position: "topright" },
            onAdd: function () { return legendBox; }
        });
        new Legend().addTo(map);
        L.DomEvent.disableClickPropagation(legendBox);
        L.DomEvent.disableScrollPropagation(legendBox);

        // World block to image pixel (the top face of block x, y, z) and back, with the renderer's own
        // projection terms. Going back, the height is taken as referenceY and the block whose top face
        // lies nearest the pixel is found near the first guess, so that a pixel the projection gave
        // leads back to its block exactly.
        var terms = page.projection;
        function toPixel(x, y, z) {
            var chunkX = Math.floor(x / 16), chunkZ = Math.floor(z / 16);
            var values = [1, chunkX, chunkZ, x - 16 * chunkX, z - 16 * chunkZ, y];
            var column = 0, row = 0;
            for (var k = 0; k < 6; ++k) {
                column += terms.column[k] * values[k];
                row += terms.row[k] * values[k];
            }
            return [column, row];
        }
        function toWorld(column, row) {
            var y = terms.referenceY;
            var a = terms.column[1] / 16, b = terms.column[2] / 16, c = terms.row[1] / 16, d = terms.row[2] / 16;
            var determinant = a * d - b * c;
            if (determinant === 0) return null;
            var origin = toPixel(0, y, 0);
            var dc = column - origin[0], dr = row - origin[1];
            var guessX = Math.round((d * dc - b * dr) / determinant);
            var guessZ = Math.round((a * dr - c * dc) / determinant);
            var best = null, bestDistance = Infinity;
            for (var dx = -20; dx <= 20; ++dx) {
                for (var dz = -20; dz <= 20; ++dz) {
                    var p = toPixel(guessX + dx, y, guessZ + dz);
                    var distance = Math.pow(p[0] + 0.5 - column, 2) + Math.pow(p[1] + 0.5 - row, 2);
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = [guessX + dx, guessZ + dz];
                    }
                }
            }
            return best;
        }
        window.ravelinProjection = { toPixel: toPixel, toWorld: toWorld };

        // Where north lies: one chunk towards north (-x) on the map, as a turn of the arrow from "up".
        var northAngle = Math.round(Math.atan2(-terms.column[1], terms.row[1]) * 180 / Math.PI);
        arrow.style.transform = "rotate(" + northAngle + "deg)";
        arrow.setAttribute("data-angle", String(northAngle));

        // A place: world x, z at the centre, at a zoom counted from the deepest (null: the deepest).
        function showPlace(place) {
            var pixel = toPixel(place.x, terms.referenceY, place.z);
            var zoom = place.zoom === null ? deepest : Math.max(0, Math.min(place.zoom, deepest + 2));
            map.setView(map.unproject([pixel[0] + 0.5, pixel[1] + 0.5], deepest), zoom, { animate: false });
        }
        function centre() {
            var middle = map.project(map.getCenter(), deepest);
            return toWorld(middle.x, middle.y);
        }
        function writeLink() {
            var block = centre();
            if (!block) return;
            var hash = "#layer=" + encodeURIComponent(page.layer) + "&zoom=" + map.getZoom() + "&x=" + block[0] +
                       "&z=" + block[1];
            if (location.hash !== hash) history.replaceState(null, "", hash);
        }
        map.on("moveend", writeLink);
        if (place) showPlace(place);
        list.onchange = function () {
            var next = layers[list.value];
            if (!next || next === page) return;
            var block = centre();
            // The same scale, counted from each layer's deepest zoom, where a pixel is a pixel.
            var zoom = next.maxZoom - (deepest - map.getZoom());
            show(next, block ? { x: block[0], z: block[1], zoom: zoom } : null);
        };

        // The block under the pointer. Top-down maps know x and z from the pixel alone; the block
        // files of the deepest tiles (cells/<x>/<y>.js, loaded when the pointer comes to a tile) give
        // every style the block's height and the way to the pixel of its top face, from which the
        // projection leads back to x and z exactly.
        if (page.showCoordinates || page.cells) {
            var box = L.DomUtil.create("div", "ravelin-coordinates");
            var Coordinates = L.Control.extend({
                options: { position: "bottomleft" },
                onAdd: function () { return box; }
            });
            new Coordinates().addTo(map);
            var deepestTiles = new Set();
            var deepestList = page.tiles[deepest] || [];
            for (var i = 0; i + 1 < deepestList.length; i += 2) deepestTiles.add(deepestList[i] + "/" + deepestList[i + 1]);
            var pointer = null;
            var describe = function () {
                if (!pointer) {
                    box.textContent = "";
                    return;
                }
                var column = pointer[0], row = pointer[1];
                var block = blockAt(column, row);
                if (block) {
                    box.textContent = "x " + block[0] + ", y " + block[1] + ", z " + block[2];
                } else if (page.showCoordinates) {
                    var x = page.xAt[0] + page.xAt[1] * column + page.xAt[2] * row;
                    var z = page.zAt[0] + page.zAt[1] * column + page.zAt[2] * row;
                    box.textContent = "x " + x + ", z " + z;
                } else {
                    box.textContent = "";
                }
            };
            // The block whose drawing made pixel (column, row), as [x, y, z]; null while its tile's
            // file is on its way, or where nothing was drawn.
            var blockAt = function (column, row) {
                if (!page.cells) return null;
                var size = page.tileSize, tx = Math.floor(column / size), ty = Math.floor(row / size);
                var key = tx + "/" + ty;
                if (!deepestTiles.has(key)) return null;
                var codes = cellsOf(page.layer, tx, ty, describe);
                if (!codes) return null;
                var code = codes[(row - ty * size) * size + (column - tx * size)];
                if (code === 0) return null;
                var y = (code >> 8) - 1;
                var top = [column + ((code >> 4) & 15) - 8, row + (code & 15) - 8];
                var found = exactBlock(top[0], top[1], y);
                return found ? [found[0], y, found[1]] : null;
            };
            // The block x, z whose top face at height y is drawn on pixel (column, row).
            var exactBlock = function (column, row, y) {
                var a = terms.column[1] / 16, b = terms.column[2] / 16, c = terms.row[1] / 16, d = terms.row[2] / 16;
                var determinant = a * d - b * c;
                if (determinant === 0) return null;
                var origin = toPixel(0, y, 0);
                var dc = column - origin[0], dr = row - origin[1];
                var guessX = Math.round((d * dc - b * dr) / determinant);
                var guessZ = Math.round((a * dr - c * dc) / determinant);
                for (var reach = 0; reach <= 20; ++reach) {
                    for (var dx = -reach; dx <= reach; ++dx) {
                        for (var dz = -reach; dz <= reach; ++dz) {
                            if (Math.max(Math.abs(dx), Math.abs(dz)) !== reach) continue;
                            var p = toPixel(guessX + dx, y, guessZ + dz);
                            if (p[0] === column && p[1] === row) return [guessX + dx, guessZ + dz];
                        }
                    }
                }
                return null;
            };
            map.on("mousemove", function (event) {
                var pixel = map.project(event.latlng, deepest);
                var column = Math.floor(pixel.x), row = Math.floor(pixel.y);
                pointer = column < 0 || row < 0 || column >= page.width || row >= page.height ? null : [column, row];
                describe();
            });
            map.on("mouseout", function () {
                pointer = null;
                describe();
            });
        }

        // Markers (markers.js of the layer): the spawn point, the players and the signs, each on the
        // pixel where its block's top face is drawn. Their texts come from the world and are shown as
        // text only.
        window.ravelinMarkerGroups = null;
        var markers = (window.ravelinMarkerSets || {})[page.layer];
        if (markers) {
            var groups = { spawn: L.layerGroup(), players: L.layerGroup(), signs: L.layerGroup() };
            var names = { spawn: "Spawn", players: "Players", signs: "Signs" };
            var signs = [];
            var label = function (lines) {
                var box = document.createElement("div");
                lines.forEach(function (line) {
                    var row = document.createElement("div");
                    row.textContent = line;
                    box.appendChild(row);
                });
                return box;
            };
            var placeMarker = function (group, marker, colour, lines) {
                var shape = L.circleMarker(map.unproject([marker.column + 0.5, marker.row + 0.5], deepest), {
                    radius: 6, color: "#202124", weight: 1, fillColor: colour, fillOpacity: 0.9
                });
                shape.bindTooltip(label(lines.concat(["x " + marker.x + ", y " + marker.y + ", z " + marker.z])));
                shape.ravelinMarker = marker;
                groups[group].addLayer(shape);
                return shape;
            };
            if (markers.spawn) placeMarker("spawn", markers.spawn, "#fbbc04", ["Spawn point"]);
            markers.players.forEach(function (player) { placeMarker("players", player, "#4285f4", [player.name]); });
            markers.signs.forEach(function (sign) {
                var lines = sign.lines.filter(function (line) { return line !== ""; });
                var shape = placeMarker("signs", sign, "#f1f3f4", lines.length ? lines : ["(blank sign)"]);
                signs.push({ shape: shape, text: sign.lines.join("\n").toLowerCase() });
            });
            var panel = L.DomUtil.create("div", "ravelin-markers");
            Object.keys(groups).forEach(function (key) {
                var count = groups[key].getLayers().length;
                if (count === 0) return;
                groups[key].addTo(map);
                var row = L.DomUtil.create("label", "", panel);
                var box = L.DomUtil.create("input", "", row);
                box.type = "checkbox";
                box.checked = true;
                box.setAttribute("data-group", key);
                row.appendChild(document.createTextNode(" " + names[key] + " (" + count + ")"));
                box.addEventListener("change", function () {
                    if (box.checked) map.addLayer(groups[key]); else map.removeLayer(groups[key]);
                });
            });
            if (signs.length) {
                var search = L.DomUtil.create("input", "ravelin-search", panel);
                search.type = "search";
                search.placeholder = "Search signs";
                search.addEventListener("input", function () {
                    var query = search.value.toLowerCase();
                    signs.forEach(function (entry) {
                        var shown = entry.text.indexOf(query) >= 0;
                        if (shown && !groups.signs.hasLayer(entry.shape)) groups.signs.addLayer(entry.shape);
                        if (!shown && groups.signs.hasLayer(entry.shape)) groups.signs.removeLayer(entry.shape);
                    });
                });
            }
            L.DomEvent.disableClickPropagation(panel);
            L.DomEvent.disableScrollPropagation(panel);
            var Markers = L.Control.extend({ options: { position: "topleft" }, onAdd: function () { return panel; } });
            if (panel.childNodes.length) new Markers().addTo(map);
            window.ravelinMarkerGroups = groups;
        }
    }

    var link = readLink();
    var first = layers[link.layer] || window.ravelinPage || layers[order[0]];
    show(first, link.place);
    window.addEventListener("hashchange", function () {
        var changed = readLink();
        if (!changed.place) return;
        var page = layers[changed.layer] || window.ravelinPage;
        show(page, changed.place);
    });
    window.ravelinShowLayer = function (id) {
        list.value = id;
        list.onchange();
    };
})();
)js";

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
.ravelin-legend .compass .arrow { display: inline-block; font-weight: bold; }
.ravelin-markers {
    background: rgba(255, 255, 255, 0.9); color: #202124; border-radius: 4px; font: 13px/1.6 sans-serif;
    padding: 4px 8px;
}
.ravelin-markers label { display: block; }
.ravelin-search { width: 11em; margin-top: 2px; }
.ravelin-coordinates:empty { display: none; }
)";

// Copies one file whole under a temporary name, so that a page being read never gets a half-copied
// script and two runs into one folder never write into the same file.
bool copyOne(const std::filesystem::path& from, const std::filesystem::path& to, std::string& message) {
    std::error_code error;
    std::ifstream source(from, std::ios::binary);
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
    html += "<div id=\"view-line\">" + viewLine(info) + "</div>\n";
    html += "<div class=\"compass\"><span id=\"north-arrow\" class=\"arrow\">&#8593;</span> north</div>\n";
    html += "<div id=\"render-date\">" + (info.renderDate.empty() ? "" : "Rendered " + escapeHtml(info.renderDate)) +
            "</div>\n";
    html += "<select id=\"layer-list\" hidden></select>\n";
    html += "</div>\n<script src=\"leaflet/leaflet.js\"></script>\n";
    // The folder's other layers, and every layer's markers: each its own script, so that the page
    // reads them from file:// too. Layer ids are letters, digits and '-' (isLayerId).
    for (const std::string& other : info.otherLayers)
        html += "<script src=\"" + escapeHtml(other) + "/" + kLayerScriptName + "\"></script>\n";
    for (const std::string& marked : info.markerLayers)
        html += "<script src=\"" + escapeHtml(marked) + "/markers.js\"></script>\n";
    html += "<script>\nwindow.ravelinPage = " + pageData(info) + ";\n" + kScript + "</script>\n";
    html += "</body>\n</html>\n";
    return html;
}

std::string layerScript(const TilePageInfo& info) {
    return "(window.ravelinLayers = window.ravelinLayers || []).push(" + pageData(info) + ");\n";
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
        message = "Error: Leaflet is missing: " + (source / "images").string() +
                  " (Debian's libjs-leaflet provides it)";
        return false;
    }
    for (; image != fs::directory_iterator(); image.increment(error)) {
        if (!image->is_regular_file(error)) continue;
        if (!copyOne(image->path(), target / "images" / image->path().filename(), message)) return false;
    }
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
