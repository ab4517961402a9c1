// The map of a folder of layers: ravelin-config.js names the world and the layers; each layer's
// layer.js (and markers.js, where it has markers) is loaded as a script, so that the page works from
// file:// too, where it may neither fetch a file nor read a tile's pixels. The page shows one layer at
// a time: the map is built for it, and built anew for another layer, on the same world x, z and at a
// comparable zoom. Image pixels map to Leaflet's plain coordinates through project/unproject at
// maxZoom, so a tile (x, y) at zoom z covers the image's pixels [x, x + 1) * tileSize * 2^(maxZoom -
// z) in each direction. Tiles not in the layer's list get an empty element without a request: no 404
// and no console error.
(function () {
    "use strict";
    // The formats of ravelin-config.js and layer.js this page reads; the renderer writes the same.
    var CONFIG_FORMAT = 1, LAYER_FORMAT = 1;
    var Projection = window.RavelinProjection, Cells = window.RavelinCells, Link = window.RavelinLink;
    var config = window.ravelinConfig;

    function say(text) {
        var box = document.getElementById("map");
        box.textContent = "";
        var message = document.createElement("div");
        message.className = "ravelin-message";
        message.textContent = text;
        box.appendChild(message);
    }

    function loadScripts(sources, then) {
        var waiting = sources.length;
        if (waiting === 0) then();
        sources.forEach(function (source) {
            var script = document.createElement("script");
            script.src = source;
            script.onload = script.onerror = function () {
                script.remove();
                if (--waiting === 0) then();
            };
            document.head.appendChild(script);
        });
    }

    if (!config || config.format !== CONFIG_FORMAT || !Array.isArray(config.layers)) {
        say("This map was written by another version of the renderer: render it again.");
        return;
    }
    var scripts = [];
    config.layers.forEach(function (id) { scripts.push(encodeURIComponent(id) + "/layer.js"); });
    (config.markerLayers || []).forEach(function (id) { scripts.push(encodeURIComponent(id) + "/markers.js"); });
    loadScripts(scripts, start);

    function start() {
        // By id, without a prototype: an address may name any layer, "constructor" too.
        var layers = Object.create(null), order = [], outdated = [];
        (window.ravelinLayers || []).forEach(function (layer) {
            if (!layer || typeof layer.layer !== "string") return;
            if (layer.format !== LAYER_FORMAT) {
                // A layer of an older build is not half-read: it is left out, and the legend says so.
                outdated.push(layer.title || layer.layer);
                return;
            }
            if (!layers[layer.layer]) order.push(layer.layer);
            layers[layer.layer] = layer;
        });
        order.sort(function (a, b) {
            return layers[a].title < layers[b].title ? -1 : layers[a].title > layers[b].title ? 1 : 0;
        });
        // The legend's parts, kept: while the map is built anew the legend is out of the document.
        var legendBox = document.getElementById("legend");
        var arrow = document.getElementById("north-arrow");
        var viewLine = document.getElementById("view-line");
        var viewNote = document.getElementById("view-note");
        var renderDate = document.getElementById("render-date");
        var list = document.getElementById("layer-list");
        var notes = document.getElementById("layer-notes");
        var gridList = document.getElementById("grid-list"), gridNote = document.getElementById("grid-note");
        var overlayChoice = document.getElementById("overlay-choice"), overlayList = document.getElementById("overlay-list");
        var overlayOpacity = document.getElementById("overlay-opacity");
        var linkNote = document.getElementById("link-note");
        var copyButton = document.getElementById("copy-link"), copyStatus = document.getElementById("copy-status");
        notes.textContent = outdated.length === 0 ? "" : "Not shown, written by an older version of the renderer " +
            "(render them again): " + outdated.join("; ");
        document.title = config.worldName;
        if (order.length === 0) {
            say("This map has no layer this page can show: render it again.");
            return;
        }
        var map = null;
        // The marker groups hidden, kept by the link and across layers.
        var hiddenGroups = [];
        // The layer laid over the map (an id, or null) and its opacity in percent.
        var overlayId = null, overlayPercent = 50;
        // The last switch between the Overworld and the Nether: the world and block left, the block come to.
        var entered = null;

        // The block files of deepest tiles, each loaded once as a script; the newest few are kept.
        var cells = new Map(), cellsWaiting = new Map(), cellsMissing = new Set(), cellsKept = 64;
        window.ravelinCells = function (format, layer, x, y, count, text) {
            var key = layer + "/" + x + "/" + y;
            var waiting = cellsWaiting.get(key);
            if (!waiting) return;
            cellsWaiting.delete(key);
            var codes = Cells.codesOfCall(format, text, count);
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
            script.onload = function () {
                script.remove();
                // A file that called nothing (another format's name) is not waited for again.
                if (cellsWaiting.has(key)) {
                    cellsWaiting.delete(key);
                    cellsMissing.add(key);
                }
            };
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

            // The tiles of a layer: those not in its list get an empty element without a request.
            var tilesOf = function (shown, opacity) {
                var present = new Set();
                shown.tiles.forEach(function (tiles, z) {
                    for (var i = 0; i + 1 < tiles.length; i += 2) present.add(z + "/" + tiles[i] + "/" + tiles[i + 1]);
                });
                var PresentTiles = L.TileLayer.extend({
                    createTile: function (coords, done) {
                        if (present.has(coords.z + "/" + coords.x + "/" + coords.y))
                            return L.TileLayer.prototype.createTile.call(this, coords, done);
                        var empty = document.createElement("div");
                        // Leaflet takes a tile as ready only once it is registered, after createTile returns.
                        window.setTimeout(function () { done(null, empty); }, 0);
                        return empty;
                    }
                });
                return new PresentTiles(encodeURIComponent(shown.layer) + "/{z}/{x}/{y}.png", {
                    tileSize: shown.tileSize,
                    minZoom: 0,
                    maxZoom: deepest + 2,
                    maxNativeZoom: deepest,
                    bounds: bounds,
                    noWrap: true,
                    opacity: opacity
                });
            };
            tilesOf(page, 1).addTo(map);
            map.fitBounds(bounds);
            // Room enough beside a small map that any of its blocks can be brought to the centre.
            map.setMaxBounds(bounds.pad(1));
            // Leaflet's own credit links to its web site; the page keeps the credit as plain text.
            L.control.attribution({ prefix: "Leaflet" }).addTo(map);

            // The legend: the world, the layer (a list to switch when the folder holds several) and north.
            legendBox.querySelector(".world").textContent = page.worldName;
            document.title = page.worldName;
            viewLine.textContent = [page.dimension, page.style, page.direction, page.time]
                .filter(function (word) { return word; }).join(" \u00b7 ");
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

            var terms = page.projection;
            window.ravelinProjection = {
                toPixel: function (x, y, z) { return Projection.toPixel(terms, x, y, z); },
                toWorld: function (column, row) { return Projection.toWorld(terms, column, row); }
            };
            var northAngle = Projection.northAngle(terms);
            arrow.style.transform = "rotate(" + northAngle + "deg)";
            arrow.setAttribute("data-angle", String(northAngle));

            // A place: world x, z at the centre, at a zoom counted from the deepest (null: the deepest).
            function showPlace(where) {
                var pixel = Projection.toPixel(terms, where.x, terms.referenceY, where.z);
                var zoom = where.zoom === null ? deepest : Math.max(0, Math.min(where.zoom, deepest + 2));
                map.setView(map.unproject([pixel[0] + 0.5, pixel[1] + 0.5], deepest), zoom, { animate: false });
            }
            function centre() {
                var middle = map.project(map.getCenter(), deepest);
                return Projection.toWorld(terms, middle.x, middle.y);
            }
            function writeLink() {
                var block = centre();
                if (!block) return;
                var hash = Link.formatLink(page.layer, map.getZoom(), block[0], block[1], {
                    hidden: hiddenGroups,
                    overlay: overlayId,
                    opacity: overlayId === null ? null : overlayPercent
                });
                if (location.hash !== hash) history.replaceState(null, "", hash);
            }
            map.on("moveend", writeLink);
            if (place) showPlace(place);

            // The scale bar, in blocks along x, at most 120 screen pixels long.
            var scaleBox = L.DomUtil.create("div", "ravelin-scale");
            var scaleLine = L.DomUtil.create("div", "ravelin-scale-line", scaleBox);
            var Scale = L.Control.extend({ options: { position: "bottomleft" }, onAdd: function () { return scaleBox; } });
            new Scale().addTo(map);
            var drawScale = function () {
                var perBlock = Projection.blockLength(terms) * Math.pow(2, map.getZoom() - deepest);
                var bar = Projection.scaleBar(perBlock, 120);
                scaleLine.style.width = bar.width + "px";
                scaleLine.textContent = bar.blocks + (bar.blocks === 1 ? " block" : " blocks");
                scaleLine.setAttribute("data-blocks", String(bar.blocks));
            };
            map.on("zoomend", drawScale);
            drawScale();

            // The grid of chunks or regions at the reference height, drawn for the view alone.
            var grid = L.layerGroup().addTo(map);
            window.ravelinGrid = grid;
            var drawGrid = function () {
                grid.clearLayers();
                gridNote.textContent = "";
                var size = gridList.value === "chunks" ? 1 : gridList.value === "regions" ? 32 : 0;
                if (!size) return;
                var view = map.getBounds(), xs = [], zs = [];
                [view.getNorthWest(), view.getNorthEast(), view.getSouthWest(), view.getSouthEast()].forEach(function (at) {
                    var p = map.project(at, deepest), block = Projection.toWorld(terms, p.x, p.y);
                    if (block) {
                        xs.push(block[0]);
                        zs.push(block[1]);
                    }
                });
                if (xs.length === 0) return;
                var span = 16 * size;
                var x0 = Math.floor(Math.min.apply(null, xs) / span) - 1, x1 = Math.floor(Math.max.apply(null, xs) / span) + 1;
                var z0 = Math.floor(Math.min.apply(null, zs) / span) - 1, z1 = Math.floor(Math.max.apply(null, zs) / span) + 1;
                if ((x1 - x0 + 1) * (z1 - z0 + 1) > 4000) {
                    gridNote.textContent = "Zoom in to see the " + gridList.value;
                    return;
                }
                var corner = function (i, j) {
                    return map.unproject(Projection.chunkCorner(terms, i * size, j * size), deepest);
                };
                for (var i = x0; i <= x1; ++i) {
                    for (var j = z0; j <= z1; ++j) {
                        grid.addLayer(L.polygon([corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)], {
                            interactive: false, fill: false, weight: 1, opacity: 0.6,
                            color: size === 1 ? "#f1f3f4" : "#fbbc04"
                        }));
                    }
                }
            };
            map.on("moveend", drawGrid);

            // One layer of the same world and projection laid over this one, at the slider's opacity.
            var overTiles = null;
            var fits = order.filter(function (id) { return id !== page.layer && Projection.sameProjection(page, layers[id]); });
            if (overlayId !== null && fits.indexOf(overlayId) < 0) overlayId = null;
            overlayChoice.hidden = fits.length === 0;
            overlayList.textContent = "";
            [""].concat(fits).forEach(function (id) {
                var option = document.createElement("option");
                option.value = id;
                option.textContent = id === "" ? "nothing" : layers[id].title || id;
                option.selected = id === (overlayId || "");
                overlayList.appendChild(option);
            });
            overlayOpacity.value = String(overlayPercent);
            var layOver = function () {
                if (overTiles) map.removeLayer(overTiles);
                overTiles = null;
                window.ravelinOverlay = null;
                if (overlayId === null) return;
                overTiles = tilesOf(layers[overlayId], overlayPercent / 100).addTo(map);
                window.ravelinOverlay = overTiles;
            };
            overlayList.onchange = function () {
                overlayId = overlayList.value === "" ? null : overlayList.value;
                layOver();
                writeLink();
            };
            overlayOpacity.oninput = function () {
                overlayPercent = Number(overlayOpacity.value);
                if (overTiles) overTiles.setOpacity(overlayPercent / 100);
                writeLink();
            };
            layOver();
            // The link was written before an overlay of another projection was let go.
            writeLink();
            gridList.onchange = drawGrid;
            drawGrid();
            // Centres the map on an image point (deepest-zoom pixels), at the deepest zoom or closer:
            // exactly (a short pan would move by whole screen pixels).
            function moveTo(column, row) {
                map.setView(map.unproject([column, row], deepest), Math.max(map.getZoom(), deepest), { reset: true });
            }

            // The "go to" box: "x z" at the layer's reference height, or "x y z" at that height.
            var goBox = L.DomUtil.create("form", "ravelin-goto");
            var goInput = L.DomUtil.create("input", "", goBox);
            goInput.type = "text";
            goInput.placeholder = "Go to x z or x y z";
            goInput.setAttribute("aria-label", "Go to");
            var goNote = L.DomUtil.create("div", "ravelin-goto-note", goBox);
            goBox.addEventListener("submit", function (event) {
                event.preventDefault();
                var target = Link.parseGoTo(goInput.value);
                if (!target) {
                    goNote.textContent = "Type x z or x y z, in whole blocks";
                    return;
                }
                goNote.textContent = "";
                var y = target.y === null ? terms.referenceY : target.y;
                var pixel = Projection.toPixel(terms, target.x, y, target.z);
                moveTo(pixel[0] + 0.5, pixel[1] + 0.5);
            });
            L.DomEvent.disableClickPropagation(goBox);
            L.DomEvent.disableScrollPropagation(goBox);
            var GoTo = L.Control.extend({ options: { position: "topleft" }, onAdd: function () { return goBox; } });
            new GoTo().addTo(map);
            list.onchange = function () {
                var next = layers[list.value];
                if (!next || next === page) return;
                var block = centre();
                // The same scale, counted from each layer's deepest zoom, where a pixel is a pixel.
                var zoom = next.maxZoom - (deepest - map.getZoom());
                // Between the Overworld and the Nether the place is converted, and the legend says so.
                var moved = block ? Link.convertPlace(page.dimension, next.dimension, block[0], block[1]) : null;
                // Back from the Nether where it was entered, the block left is taken up again, so that
                // switching to and fro never drifts (x / 8 loses the remainder).
                var kept = moved && moved.note ? entered : null;
                if (kept && kept.to[0] === block[0] && kept.to[1] === block[1] && kept.world === Link.worldOf(next.dimension)) {
                    moved.x = kept.from[0];
                    moved.z = kept.from[1];
                }
                if (moved && moved.note) entered = { world: Link.worldOf(page.dimension), from: block, to: [moved.x, moved.z] };
                show(next, moved ? { x: moved.x, z: moved.z, zoom: zoom } : null);
                viewNote.textContent = moved ? moved.note : "";
            };

            // The block under the pointer. Top-down maps know x and z from the pixel alone; the block
            // files of the deepest tiles (loaded when the pointer comes to a tile) give every style the
            // block's height and the way to the pixel of its top face, from which the projection leads
            // back to x and z exactly.
            if (page.showCoordinates || page.cells) {
                var box = L.DomUtil.create("div", "ravelin-coordinates");
                var Coordinates = L.Control.extend({
                    options: { position: "bottomleft" },
                    onAdd: function () { return box; }
                });
                new Coordinates().addTo(map);
                var deepestTiles = new Set();
                var deepestList = page.tiles[deepest] || [];
                for (var i = 0; i + 1 < deepestList.length; i += 2)
                    deepestTiles.add(deepestList[i] + "/" + deepestList[i + 1]);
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
                    if (!deepestTiles.has(tx + "/" + ty)) return null;
                    var codes = cellsOf(page.layer, tx, ty, describe);
                    if (!codes) return null;
                    var block = Cells.blockOfCode(codes[(row - ty * size) * size + (column - tx * size)], column, row);
                    if (!block) return null;
                    var found = Projection.exactBlock(terms, block.column, block.row, block.y);
                    return found ? [found[0], block.y, found[1]] : null;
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

            window.ravelinMarkerGroups = null;
            var markers = (window.ravelinMarkerSets || {})[page.layer];
            if (markers)
                window.ravelinMarkerGroups = window.RavelinMarkers.addMarkers(L, map, markers, deepest, {
                    moveTo: moveTo,
                    hidden: hiddenGroups,
                    onHidden: function (groupsHidden) {
                        hiddenGroups = groupsHidden;
                        writeLink();
                    }
                });
        }

        var link = Link.parseLink(location.hash);
        var first = layers[link.layer] || layers[config.first] || layers[order[0]];
        hiddenGroups = link.hidden;
        overlayId = link.overlay === undefined ? null : link.overlay;
        if (link.opacity !== null) overlayPercent = link.opacity;
        linkNote.textContent = link.layer === undefined || layers[link.layer] ? "" :
            "The link names a layer this map does not have (" + link.layer + "): showing " + (first.title || first.layer);
        show(first, link.place);

        // The link to this view, copied; where the browser lets no page copy, it is shown to copy by hand.
        function copyByHand(text) {
            var area = document.createElement("textarea");
            area.value = text;
            document.body.appendChild(area);
            area.select();
            var copied = false;
            try {
                copied = document.execCommand("copy");
            } catch (error) {
                copied = false;
            }
            area.remove();
            return copied;
        }
        copyButton.onclick = function () {
            var text = location.href;
            var done = function (copied) {
                copyButton.setAttribute("data-copied", copied ? text : "");
                copyStatus.textContent = copied ? "Link copied" : "Copy this link: " + text;
            };
            if (navigator.clipboard && window.isSecureContext) {
                navigator.clipboard.writeText(text).then(function () { done(true); },
                                                         function () { done(copyByHand(text)); });
            } else {
                done(copyByHand(text));
            }
        };
        window.addEventListener("hashchange", function () {
            var changed = Link.parseLink(location.hash);
            if (!changed.place) return;
            hiddenGroups = changed.hidden;
            overlayId = changed.overlay === undefined ? null : changed.overlay;
            if (changed.opacity !== null) overlayPercent = changed.opacity;
            show(layers[changed.layer] || window.ravelinPage, changed.place);
        });
        window.ravelinShowLayer = function (id) {
            list.value = id;
            list.onchange();
        };
    }
})();
