// The markers of a layer (its markers.js): the spawn point, the players and the signs, each at the
// middle of its block's top face (its pixel's corner and "faceMiddle", in half pixels, from there), with a panel to show or hide each group, a list of the
// spawn and the players to go to, and a search of the signs that lists its matches. Their texts come
// from the world and are shown as text only.
(function (root, factory) {
    if (typeof module === "object" && module.exports) module.exports = factory();
    else root.RavelinMarkers = factory();
})(this, function () {
    "use strict";

    // The most matches the search lists; the rest are counted.
    var MOST_MATCHES = 50;
    var GROUPS = ["spawn", "players", "signs"];
    var NAMES = { spawn: "Spawn", players: "Players", signs: "Signs" };

    function label(lines) {
        var box = document.createElement("div");
        lines.forEach(function (line) {
            var row = document.createElement("div");
            row.textContent = line;
            box.appendChild(row);
        });
        return box;
    }

    function place(marker) {
        return "x " + marker.x + ", y " + marker.y + ", z " + marker.z;
    }

    // A sign's lines that say something, or "(blank sign)".
    function signLines(sign) {
        var lines = sign.lines.filter(function (line) { return line !== ""; });
        return lines.length ? lines : ["(blank sign)"];
    }

    // The signs whose text holds `query` (any case; an empty query matches none), in their order.
    function matchingSigns(signs, query) {
        var wanted = String(query).trim().toLowerCase();
        if (wanted === "") return [];
        return signs.filter(function (sign) { return sign.lines.join("\n").toLowerCase().indexOf(wanted) >= 0; });
    }

    // How a match is listed: its text on one line and its block.
    function matchText(sign) {
        return signLines(sign).join(" / ") + " (" + sign.x + ", " + sign.y + ", " + sign.z + ")";
    }

    // Adds the markers to `map` (whose deepest zoom is `deepest`) and returns their groups.
    // `options.hidden` lists the groups to start hidden; `options.onHidden(list)` hears of every change;
    // `options.moveTo(column, row)` centres the map on an image pixel.
    function addMarkers(L, map, markers, deepest, options) {
        options = options || {};
        var groups = { spawn: L.layerGroup(), players: L.layerGroup(), signs: L.layerGroup() };
        var signs = [];
        var halves = Array.isArray(markers.faceMiddle) ? markers.faceMiddle : [1, 1];
        function middle(marker) {
            return [marker.column + halves[0] / 2, marker.row + halves[1] / 2];
        }
        function placeMarker(group, marker, colour, lines) {
            var shape = L.circleMarker(map.unproject(middle(marker), deepest), {
                radius: 6, color: "#202124", weight: 1, fillColor: colour, fillOpacity: 0.9
            });
            shape.bindTooltip(label(lines.concat([place(marker)])));
            shape.bindPopup(label(lines.concat([place(marker)])), { autoPan: false });
            shape.ravelinMarker = marker;
            groups[group].addLayer(shape);
            return shape;
        }
        // Centres the map on a marker and opens its popup, its group shown first.
        function goTo(group, shape) {
            var marker = shape.ravelinMarker;
            var box = panel.querySelector("input[data-group=" + group + "]");
            if (box && !box.checked) box.click();
            if (!groups[group].hasLayer(shape)) groups[group].addLayer(shape);
            var point = middle(marker);
            options.moveTo(point[0], point[1]);
            shape.openPopup();
        }
        var places = [];
        if (markers.spawn) places.push({ group: "spawn", text: "Spawn point",
                                         shape: placeMarker("spawn", markers.spawn, "#fbbc04", ["Spawn point"]) });
        (markers.players || []).forEach(function (player) {
            places.push({ group: "players", text: player.name,
                          shape: placeMarker("players", player, "#4285f4", [player.name]) });
        });
        (markers.signs || []).forEach(function (sign) {
            signs.push(placeMarker("signs", sign, "#f1f3f4", signLines(sign)));
        });

        var hidden = new Set((options.hidden || []).filter(function (key) { return GROUPS.indexOf(key) >= 0; }));
        function hiddenList() {
            return GROUPS.filter(function (key) { return hidden.has(key); });
        }
        var panel = L.DomUtil.create("div", "ravelin-markers");
        GROUPS.forEach(function (key) {
            var count = groups[key].getLayers().length;
            if (count === 0) return;
            if (!hidden.has(key)) groups[key].addTo(map);
            var row = L.DomUtil.create("label", "", panel);
            var box = L.DomUtil.create("input", "", row);
            box.type = "checkbox";
            box.checked = !hidden.has(key);
            box.setAttribute("data-group", key);
            row.appendChild(document.createTextNode(" " + NAMES[key] + " (" + count + ")"));
            box.addEventListener("change", function () {
                if (box.checked) {
                    map.addLayer(groups[key]);
                    hidden.delete(key);
                } else {
                    map.removeLayer(groups[key]);
                    hidden.add(key);
                }
                if (options.onHidden) options.onHidden(hiddenList());
            });
        });
        // The spawn and the players, each a button that goes there.
        if (places.length) {
            var list = L.DomUtil.create("div", "ravelin-places", panel);
            places.forEach(function (entry) {
                var button = L.DomUtil.create("button", "", list);
                button.type = "button";
                button.textContent = entry.text;
                button.title = place(entry.shape.ravelinMarker);
                button.setAttribute("data-group", entry.group);
                button.addEventListener("click", function () { goTo(entry.group, entry.shape); });
            });
        }
        if (signs.length) {
            var search = L.DomUtil.create("input", "ravelin-search", panel);
            search.type = "search";
            search.placeholder = "Search signs";
            var results = L.DomUtil.create("div", "ravelin-matches", panel);
            var matches = [];
            var showMatches = function () {
                var found = matchingSigns(signs.map(function (shape) { return shape.ravelinMarker; }), search.value);
                var chosen = new Set(found);
                matches = signs.filter(function (shape) { return chosen.has(shape.ravelinMarker); });
                // Signs that do not match leave the map while the search lasts.
                var searching = search.value.trim() !== "";
                signs.forEach(function (shape) {
                    var shown = !searching || chosen.has(shape.ravelinMarker);
                    if (shown && !groups.signs.hasLayer(shape)) groups.signs.addLayer(shape);
                    if (!shown && groups.signs.hasLayer(shape)) groups.signs.removeLayer(shape);
                });
                results.textContent = "";
                matches.slice(0, MOST_MATCHES).forEach(function (shape) {
                    var button = L.DomUtil.create("button", "", results);
                    button.type = "button";
                    button.textContent = matchText(shape.ravelinMarker);
                    button.addEventListener("click", function () { goTo("signs", shape); });
                });
                if (searching && matches.length === 0) L.DomUtil.create("div", "", results).textContent = "No sign matches";
                if (matches.length > MOST_MATCHES)
                    L.DomUtil.create("div", "", results).textContent = "and " + (matches.length - MOST_MATCHES) + " more";
            };
            search.addEventListener("input", showMatches);
            search.addEventListener("keydown", function (event) {
                if (event.key !== "Enter") return;
                event.preventDefault();
                if (matches.length) goTo("signs", matches[0]);
            });
        }
        L.DomEvent.disableClickPropagation(panel);
        L.DomEvent.disableScrollPropagation(panel);
        var Markers = L.Control.extend({ options: { position: "topleft" }, onAdd: function () { return panel; } });
        if (panel.childNodes.length) new Markers().addTo(map);
        return groups;
    }

    return { addMarkers: addMarkers, matchingSigns: matchingSigns, matchText: matchText, GROUPS: GROUPS };
});
