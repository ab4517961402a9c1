// The page's reading of block files against the renderer's: each file the renderer wrote is
// evaluated as the browser would, and what the page unpacks must be the codes the renderer packed.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const vm = require("node:vm");
const vectors = require("./vectors.js");
const Cells = vectors.page("ravelin-cells.js");

// The calls a block file makes, run in a context of its own.
function callsOf(name) {
    const bytes = vectors.read(name);
    assert.strictEqual(bytes[0], 0xFF);
    assert.strictEqual(bytes[1], 0xFE);
    const calls = [];
    vm.runInNewContext(bytes.subarray(2).toString("utf16le"), {
        window: { ravelinCells: (...args) => calls.push(args) }
    });
    return calls;
}

function codesOf(name) {
    const bytes = vectors.read(name);
    const codes = new Uint16Array(bytes.length / 2);
    for (let k = 0; k < codes.length; ++k) codes[k] = bytes[2 * k] | (bytes[2 * k + 1] << 8);
    return codes;
}

for (const [name, x, y] of [["top-down", 0, 1], ["three-d", 1, 3], ["empty", 2, 5]]) {
    test(`a ${name} block file gives the renderer's codes`, () => {
        const calls = callsOf(`cells-${name}.js`);
        assert.strictEqual(calls.length, 1);
        const [format, layer, tileX, tileY, count, text] = calls[0];
        assert.deepStrictEqual([format, layer, tileX, tileY], [Cells.FORMAT, "isometric-east-day", x, y]);
        const codes = Cells.codesOfCall(format, text, count);
        assert.ok(codes, "the page read nothing");
        assert.strictEqual(codes.length, Cells.SIDE * Cells.SIDE);
        assert.deepStrictEqual(Array.from(codes), Array.from(codesOf(`cells-${name}.codes`)));
    });
}

test("a block file without a format (the builds before formats) is not read", () => {
    const calls = callsOf("cells-unversioned.js");
    assert.strictEqual(calls.length, 1);
    // Its first argument is the layer's name: no format this page reads.
    assert.strictEqual(Cells.codesOfCall(calls[0][0], calls[0][4], calls[0][3]), null);
    assert.strictEqual(Cells.codesOfCall(Cells.FORMAT + 1, callsOf("cells-top-down.js")[0][5],
                                         callsOf("cells-top-down.js")[0][4]), null);
});

test("bytes cut short, left over or changed are not a tile's", () => {
    const [, , , , count, text] = callsOf("cells-three-d.js")[0];
    const bytes = Cells.bytesOf(text, count);
    assert.ok(Cells.decodeCells(bytes));
    assert.strictEqual(Cells.decodeCells(bytes.subarray(0, bytes.length - 1)), null);
    const longer = new Uint8Array(bytes.length + 1);
    longer.set(bytes);
    assert.strictEqual(Cells.decodeCells(longer), null);
    const unknownView = Uint8Array.from(bytes);
    unknownView[0] = 2;
    assert.strictEqual(Cells.decodeCells(unknownView), null);
    // A count the text cannot hold, a character outside the range, a count that is not a number.
    assert.strictEqual(Cells.bytesOf(text, count + 2), null);
    assert.strictEqual(Cells.bytesOf("A" + text.slice(1), count), null);
    assert.strictEqual(Cells.bytesOf(text, -1), null);
    assert.strictEqual(Cells.bytesOf(text, "7"), null);
});

test("a code's block: its height and the way to its top face", () => {
    // y 63, two columns left and three rows up from pixel (10, 20).
    const code = ((63 + 1) << 8) | ((-2 + 8) << 4) | (-3 + 8);
    assert.deepStrictEqual(Cells.blockOfCode(code, 10, 20), { y: 63, column: 8, row: 17 });
    assert.strictEqual(Cells.blockOfCode(0, 10, 20), null);
});
