// The page's address: its # part names the layer, the zoom and the world x, z at the centre.
(function (root, factory) {
    if (typeof module === "object" && module.exports) module.exports = factory();
    else root.RavelinLink = factory();
})(this, function () {
    "use strict";

    // The link in `hash` ("#layer=...&zoom=...&x=...&z=..."): its layer (undefined when not named)
    // and its place (null unless x and z are both whole numbers; zoom null unless whole).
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
        var link = { layer: fields.layer, place: null };
        if (fields.x !== undefined && fields.z !== undefined && fields.x !== "" && fields.z !== "" &&
            Number.isSafeInteger(x) && Number.isSafeInteger(z)) {
            var wholeZoom = fields.zoom !== undefined && fields.zoom !== "" && Number.isInteger(zoom);
            link.place = { x: x, z: z, zoom: wholeZoom ? zoom : null };
        }
        return link;
    }

    function formatLink(layer, zoom, x, z) {
        return "#layer=" + encodeURIComponent(layer) + "&zoom=" + zoom + "&x=" + x + "&z=" + z;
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

    return { parseLink: parseLink, formatLink: formatLink, parseGoTo: parseGoTo };
});
