// The page's address: its # part names the layer, the zoom and the world x, z at the centre, the
// marker groups hidden and the layer laid over the map.
(function (root, factory) {
    if (typeof module === "object" && module.exports) module.exports = factory();
    else root.RavelinLink = factory();
})(this, function () {
    "use strict";

    var GROUPS = ["spawn", "players", "signs"];

    // The link in `hash` ("#layer=...&zoom=...&x=...&z=...&hide=...&overlay=...&opacity=..."): its
    // layer (undefined when not named) and its place (null unless x and z are both whole numbers; zoom
    // null unless whole); the marker groups it hides (known ones only, in their order); the layer laid
    // over it (undefined when none) and that layer's opacity in percent (null unless a whole 0 to 100).
    function parseLink(hash) {
        var fields = Object.create(null);
        String(hash).replace(/^#/, "").split("&").forEach(function (part) {
            var equals = part.indexOf("=");
            if (equals <= 0) return;
            try {
                fields[decodeURIComponent(part.slice(0, equals))] = decodeURIComponent(part.slice(equals + 1));
            } catch (error) {
                // a malformed escape: the field is passed over
            }
        });
        var x = Number(fields.x), z = Number(fields.z), zoom = Number(fields.zoom);
        var link = { layer: fields.layer, place: null, hidden: [], overlay: undefined, opacity: null };
        if (fields.x !== undefined && fields.z !== undefined && fields.x !== "" && fields.z !== "" &&
            Number.isSafeInteger(x) && Number.isSafeInteger(z)) {
            var wholeZoom = fields.zoom !== undefined && fields.zoom !== "" && Number.isInteger(zoom);
            link.place = { x: x, z: z, zoom: wholeZoom ? zoom : null };
        }
        if (fields.hide !== undefined) {
            var named = fields.hide.split(",");
            link.hidden = GROUPS.filter(function (group) { return named.indexOf(group) >= 0; });
        }
        if (fields.overlay !== undefined && fields.overlay !== "") link.overlay = fields.overlay;
        var opacity = Number(fields.opacity);
        if (fields.opacity !== undefined && /^\d+$/.test(fields.opacity) && opacity <= 100) link.opacity = opacity;
        return link;
    }

    // `extra` (optional): { hidden: [groups], overlay: layer id, opacity: percent }.
    function formatLink(layer, zoom, x, z, extra) {
        var hash = "#layer=" + encodeURIComponent(layer) + "&zoom=" + zoom + "&x=" + x + "&z=" + z;
        if (extra && extra.hidden && extra.hidden.length) hash += "&hide=" + extra.hidden.map(encodeURIComponent).join(",");
        if (extra && extra.overlay !== undefined && extra.overlay !== null) {
            hash += "&overlay=" + encodeURIComponent(extra.overlay);
            if (extra.opacity !== undefined && extra.opacity !== null) hash += "&opacity=" + extra.opacity;
        }
        return hash;
    }

    // What a "go to" box holds: "x z" or "x y z", whole numbers apart by spaces or commas; null for
    // anything else. y is null when not given.
    function parseGoTo(text) {
        var words = String(text).trim().split(/[\s,]+/);
        if (words.length !== 2 && words.length !== 3) return null;
        var numbers = words.map(function (word) { return /^[-+]?\d+$/.test(word) ? Number(word) : NaN; });
        if (!numbers.every(function (n) { return Number.isSafeInteger(n); })) return null;
        if (numbers.length === 2) return { x: numbers[0], y: null, z: numbers[1] };
        return { x: numbers[0], y: numbers[1], z: numbers[2] };
    }

    // The world a layer's dimension word names: "nether" for the Nether (roof or floor), "end", or
    // "overworld".
    function worldOf(dimension) {
        var word = String(dimension || "");
        if (word.indexOf("Nether") === 0) return "nether";
        if (word === "The End") return "end";
        return "overworld";
    }

    // The place x, z of a layer of dimension `from` as a layer of dimension `to` has it: a block of
    // the Nether stands for 8 of the Overworld on each axis (floor of x / 8 going in, x 8 coming
    // back); `note` says so, and is "" when nothing changed.
    function convertPlace(from, to, x, z) {
        var a = worldOf(from), b = worldOf(to);
        if (a === "overworld" && b === "nether")
            return { x: Math.floor(x / 8), z: Math.floor(z / 8), note: "From the Overworld: x and z divided by 8" };
        if (a === "nether" && b === "overworld")
            return { x: x * 8, z: z * 8, note: "From the Nether: x and z multiplied by 8" };
        return { x: x, z: z, note: "" };
    }

    return { parseLink: parseLink, formatLink: formatLink, parseGoTo: parseGoTo, worldOf: worldOf,
             convertPlace: convertPlace };
});
