// The markers of a layer (its markers.js): the spawn point, the players and the signs, each on the
// pixel where its block's top face is drawn, with a panel to show or hide each group and a search of
// the signs. Their texts come from the world and are shown as text only.
(function (root) {
    "use strict";

    function label(lines) {
        var box = document.createElement("div");
        lines.forEach(function (line) {
            var row = document.createElement("div");
            row.textContent = line;
            box.appendChild(row);
        });
        return box;
    }

    // Adds the markers to `map` (whose deepest zoom is `deepest`) and returns their groups.
    function addMarkers(L, map, markers, deepest) {
        var groups = { spawn: L.layerGroup(), players: L.layerGroup(), signs: L.layerGroup() };
        var names = { spawn: "Spawn", players: "Players", signs: "Signs" };
        var signs = [];
        function placeMarker(group, marker, colour, lines) {
            var shape = L.circleMarker(map.unproject([marker.column + 0.5, marker.row + 0.5], deepest), {
                radius: 6, color: "#202124", weight: 1, fillColor: colour, fillOpacity: 0.9
            });
            shape.bindTooltip(label(lines.concat(["x " + marker.x + ", y " + marker.y + ", z " + marker.z])));
            shape.ravelinMarker = marker;
            groups[group].addLayer(shape);
            return shape;
        }
        if (markers.spawn) placeMarker("spawn", markers.spawn, "#fbbc04", ["Spawn point"]);
        (markers.players || []).forEach(function (player) {
            placeMarker("players", player, "#4285f4", [player.name]);
        });
        (markers.signs || []).forEach(function (sign) {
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
                if (box.checked) map.addLayer(groups[key]);
                else map.removeLayer(groups[key]);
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
        return groups;
    }

    root.RavelinMarkers = { addMarkers: addMarkers };
})(this);
