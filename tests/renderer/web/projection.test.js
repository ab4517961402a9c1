// The page's projection against MapProjection: every style, direction and mirror, blocks across
// chunk edges and at several heights.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const vectors = require("./vectors.js");
const Projection = vectors.page("ravelin-projection.js");

const cases = JSON.parse(vectors.read("projection.json").toString("utf8"));

test("the vectors hold every style, direction and mirror", () => {
    assert.strictEqual(cases.length, 7 * 4 * 2);
    assert.strictEqual(new Set(cases.map((c) => c.layer)).size, cases.length);
});

for (const c of cases) {
    test(c.words + ": world block to pixel and back", () => {
        let referenced = 0;
        for (const [x, y, z, column, row] of c.points) {
            const where = `${c.words} at ${x}, ${y}, ${z}`;
            assert.deepStrictEqual(Projection.toPixel(c.projection, x, y, z), [column, row], where);
            // The pixel of a top face leads back to its block exactly, at the block's height.
            assert.deepStrictEqual(Projection.exactBlock(c.projection, column, row, y), [x, z], where);
            // The centre of the view (the middle of a pixel) leads back to the block at the reference
            // height, as the page's links and layer switches use it.
            if (y === c.projection.referenceY) {
                assert.deepStrictEqual(Projection.toWorld(c.projection, column + 0.5, row + 0.5), [x, z], where);
                ++referenced;
            }
        }
        assert.ok(referenced > 20);
    });
}

test("north is a quarter turn apart between the directions of a top-down map", () => {
    const angle = (words) => Projection.northAngle(cases.find((c) => c.words === words).projection);
    assert.strictEqual(angle("normal east"), -90);
    assert.strictEqual(angle("normal north"), 0);
    assert.strictEqual(angle("normal west"), 90);
    assert.strictEqual(Math.abs(angle("normal south")), 180);
});
