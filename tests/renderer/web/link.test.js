// The page's address: the layer, the zoom and the block at the centre, written and read back for
// every layer id the renderer makes, and what a hand-made or damaged address gives.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const vectors = require("./vectors.js");
const Link = vectors.page("ravelin-link.js");

const cases = JSON.parse(vectors.read("projection.json").toString("utf8"));

// A link read back, with nothing hidden and no overlay unless `fields` say otherwise.
const read = (fields) => Object.assign({ layer: undefined, place: null, hidden: [], overlay: undefined, opacity: null }, fields);

test("every layer's link reads back as written", () => {
    for (const c of cases) {
        for (const [x, , z] of c.points) {
            const hash = Link.formatLink(c.layer, 3, x, z);
            assert.deepStrictEqual(Link.parseLink(hash), read({ layer: c.layer, place: { x: x, z: z, zoom: 3 } }), hash);
        }
    }
});

test("hand-made and damaged links", () => {
    const table = [
        ["", { layer: undefined, place: null }],
        ["#", { layer: undefined, place: null }],
        ["#layer=normal-east-day", { layer: "normal-east-day", place: null }],
        ["#x=5&z=-7", { layer: undefined, place: { x: 5, z: -7, zoom: null } }],
        ["#zoom=2&x=5&z=-7&layer=a", { layer: "a", place: { x: 5, z: -7, zoom: 2 } }],
        ["#x=5&z=-7&zoom=1.5", { layer: undefined, place: { x: 5, z: -7, zoom: null } }],
        ["#x=5.5&z=-7", { layer: undefined, place: null }],
        ["#x=&z=", { layer: undefined, place: null }],
        ["#x=1e400&z=0", { layer: undefined, place: null }],
        ["#x=9007199254740993&z=0", { layer: undefined, place: null }],
        ["#layer=%E0%A4%A&x=1&z=2", { layer: undefined, place: { x: 1, z: 2, zoom: null } }],
        ["#layer=constructor&x=1&z=2", { layer: "constructor", place: { x: 1, z: 2, zoom: null } }],
        ["#=3&x&z=2", { layer: undefined, place: null }],
        ["#layer=a%26b&x=0&z=0", { layer: "a&b", place: { x: 0, z: 0, zoom: null } }]
    ];
    for (const [hash, expected] of table) assert.deepStrictEqual(Link.parseLink(hash), read(expected), hash);
    // A layer is escaped in the link, so that no name can add a field.
    assert.strictEqual(Link.formatLink("a&x=9", 0, 1, 2), "#layer=a%26x%3D9&zoom=0&x=1&z=2");
});

test("the go-to box takes x z or x y z in whole blocks", () => {
    const table = [
        ["10 -20", { x: 10, y: null, z: -20 }],
        ["  10   -20 ", { x: 10, y: null, z: -20 }],
        ["10, 64, -20", { x: 10, y: 64, z: -20 }],
        ["+3 0 -5", { x: 3, y: 0, z: -5 }],
        ["10", null],
        ["1 2 3 4", null],
        ["1.5 2", null],
        ["x 2", null],
        ["1e3 2", null],
        ["0x10 2", null],
        ["", null],
        ["9007199254740993 0", null]
    ];
    for (const [text, expected] of table) assert.deepStrictEqual(Link.parseGoTo(text), expected, text);
});

test("the link keeps the hidden marker groups and the overlay", () => {
    const place = { x: 4, z: -9, zoom: 2 };
    const written = [
        [{ hidden: ["players", "signs"] }, "&hide=players,signs", read({ layer: "a", place, hidden: ["players", "signs"] })],
        [{ hidden: [] }, "", read({ layer: "a", place })],
        [{ overlay: "cave-east-day", opacity: 40 }, "&overlay=cave-east-day&opacity=40",
         read({ layer: "a", place, overlay: "cave-east-day", opacity: 40 })],
        [{ hidden: ["spawn"], overlay: "b&c", opacity: 0 }, "&hide=spawn&overlay=b%26c&opacity=0",
         read({ layer: "a", place, hidden: ["spawn"], overlay: "b&c", opacity: 0 })]
    ];
    for (const [extra, tail, expected] of written) {
        const hash = Link.formatLink("a", 2, 4, -9, extra);
        assert.strictEqual(hash, "#layer=a&zoom=2&x=4&z=-9" + tail);
        assert.deepStrictEqual(Link.parseLink(hash), expected, hash);
    }
    const table = [
        // Unknown groups are passed over; the order is the page's own.
        ["#hide=signs,ghosts,spawn", { hidden: ["spawn", "signs"] }],
        ["#hide=", { hidden: [] }],
        ["#overlay=&opacity=50", { opacity: 50 }],
        ["#overlay=n&opacity=101", { overlay: "n" }],
        ["#overlay=n&opacity=-5", { overlay: "n" }],
        ["#overlay=n&opacity=2.5", { overlay: "n" }],
        ["#overlay=n&opacity=", { overlay: "n" }],
        ["#overlay=n&opacity=100", { overlay: "n", opacity: 100 }]
    ];
    for (const [hash, expected] of table) assert.deepStrictEqual(Link.parseLink(hash), read(expected), hash);
});

test("between the Overworld and the Nether x and z are converted by 8", () => {
    const table = [
        ["", "Nether roof", 80, -40, 10, -5, true],
        ["", "Nether floor", 87, -41, 10, -6, true],
        ["", "Nether roof", -1, 7, -1, 0, true],
        ["Nether roof", "", 10, -5, 80, -40, true],
        ["Nether floor", "", -3, 0, -24, 0, true],
        ["Nether roof", "Nether floor", 10, -5, 10, -5, false],
        ["", "", 80, -40, 80, -40, false],
        ["", "The End", 80, -40, 80, -40, false],
        ["The End", "Nether roof", 80, -40, 80, -40, false]
    ];
    for (const [from, to, x, z, x2, z2, noted] of table) {
        const moved = Link.convertPlace(from, to, x, z);
        const where = `${from || "Overworld"} -> ${to || "Overworld"} at ${x}, ${z}`;
        assert.deepStrictEqual([moved.x, moved.z], [x2, z2], where);
        assert.strictEqual(moved.note !== "", noted, where);
        if (noted) assert.match(moved.note, /8/, where);
    }
});
