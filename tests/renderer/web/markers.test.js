// The sign search's matches and how each is listed.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const vectors = require("./vectors.js");
const Markers = vectors.page("ravelin-markers.js");

const signs = [
    { lines: ["Welcome", "to the", "", "Farm"], x: 5, y: 64, z: -3 },
    { lines: ["", "", "", ""], x: -20, y: 70, z: 8 },
    { lines: ["<b>farm</b>", "", "", ""], x: 1, y: 2, z: 3 }
];

test("the search matches any part of any line, in any case, in the signs' order", () => {
    const table = [
        ["farm", [0, 2]],
        ["  FARM ", [0, 2]],
        ["to the", [0]],
        ["welcome\nto", [0]],
        ["<b>", [2]],
        ["nothing says this", []],
        ["", []],
        ["   ", []]
    ];
    for (const [query, expected] of table)
        assert.deepStrictEqual(Markers.matchingSigns(signs, query), expected.map((k) => signs[k]), JSON.stringify(query));
});

test("a match is listed with its text and its block", () => {
    assert.strictEqual(Markers.matchText(signs[0]), "Welcome / to the / Farm (5, 64, -3)");
    assert.strictEqual(Markers.matchText(signs[1]), "(blank sign) (-20, 70, 8)");
    assert.strictEqual(Markers.matchText(signs[2]), "<b>farm</b> (1, 2, 3)");
});
