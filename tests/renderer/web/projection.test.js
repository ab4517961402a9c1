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

test("a chunk's corner lies half a block from the face middles of its blocks", () => {
    for (const c of cases) {
        const t = c.projection;
        const stepX = [t.column[3], t.row[3]], stepZ = [t.column[4], t.row[4]];
        for (const [cx, cz] of [[0, 0], [-2, 1], [1, -1]]) {
            const corner = Projection.chunkCorner(t, cx, cz);
            for (const [lx, lz] of [[0, 0], [15, 0], [0, 15], [7, 9], [15, 15]]) {
                const middle = Projection.faceMiddle(t, 16 * cx + lx, t.referenceY, 16 * cz + lz);
                const expected = [corner[0] + (lx + 0.5) * stepX[0] + (lz + 0.5) * stepZ[0],
                                  corner[1] + (lx + 0.5) * stepX[1] + (lz + 0.5) * stepZ[1]];
                assert.deepStrictEqual(middle, expected, `${c.words}: chunk ${cx}, ${cz}, block ${lx}, ${lz}`);
            }
        }
    }
    // Facing east unturned, a chunk's corner is its first block's pixel corner; its face middle is
    // the pixel's middle, and the isometric face's the pixel's right edge.
    const normal = cases.find((c) => c.words === "normal east").projection;
    const pixel = Projection.toPixel(normal, 16, 64, -16);
    assert.deepStrictEqual(Projection.chunkCorner(normal, 1, -1), pixel);
    const iso = cases.find((c) => c.words === "isometric east").projection;
    assert.deepStrictEqual(iso.faceMiddle, [2, 1]);
    assert.deepStrictEqual(cases.find((c) => c.words === "isometric east mirror").projection.faceMiddle, [0, 1]);
});

test("a scale bar is a round count of blocks at most so long", () => {
    const table = [
        [1, 100, 100, 100], [1, 99, 50, 50], [0.25, 100, 200, 50], [2.236, 100, 20, 44.72],
        [16, 100, 5, 80], [200, 100, 1, 200], [0.001, 100, 100000, 100], [1 / 3, 120, 200, 200 / 3]
    ];
    for (const [perBlock, most, blocks, width] of table) {
        const bar = Projection.scaleBar(perBlock, most);
        assert.strictEqual(bar.blocks, blocks, `${perBlock} px a block, ${most} px at most`);
        assert.ok(Math.abs(bar.width - width) < 1e-9, `${perBlock}: ${bar.width}`);
    }
    const normal = cases.find((c) => c.words === "normal east").projection;
    assert.strictEqual(Projection.blockLength(normal), 1);
    assert.strictEqual(Projection.blockLength(cases.find((c) => c.words === "isometric east").projection), Math.sqrt(5));
});

test("a layer goes over another only with the same image and projection", () => {
    const layer = (words, changes) => Object.assign({
        width: 500, height: 300, tileSize: 256, maxZoom: 1, projection: cases.find((c) => c.words === words).projection
    }, changes || {});
    const table = [
        [layer("normal east"), layer("normal east"), true],
        // Top-down styles place their pixels alike.
        [layer("normal east"), layer("heightmapgray east"), true],
        [layer("normal east"), layer("normal east mirror"), false],
        [layer("normal east"), layer("normal north"), false],
        [layer("normal east"), layer("isometric east"), false],
        [layer("isometric east"), layer("oblique east"), false],
        [layer("normal east"), layer("normal east", { width: 501 }), false],
        [layer("normal east"), layer("normal east", { maxZoom: 2 }), false],
        [layer("normal east"), undefined, false]
    ];
    for (const [a, b, same] of table) assert.strictEqual(Projection.sameProjection(a, b), same, JSON.stringify(b && b.projection));
});
