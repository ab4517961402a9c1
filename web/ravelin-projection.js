// World block <-> image pixel with the renderer's projection terms (layer.js "projection"): the
// pixel of the top face of block (x, y, z) is terms[0] + terms[1] chunkX + terms[2] chunkZ +
// terms[3] localX + terms[4] localZ + terms[5] y, for the column and for the row.
(function (root, factory) {
    if (typeof module === "object" && module.exports) module.exports = factory();
    else root.RavelinProjection = factory();
})(this, function () {
    "use strict";

    function toPixel(terms, x, y, z) {
        var chunkX = Math.floor(x / 16), chunkZ = Math.floor(z / 16);
        var values = [1, chunkX, chunkZ, x - 16 * chunkX, z - 16 * chunkZ, y];
        var column = 0, row = 0;
        for (var k = 0; k < 6; ++k) {
            column += terms.column[k] * values[k];
            row += terms.row[k] * values[k];
        }
        return [column, row];
    }

    // The blocks x, z at height y whose top faces lie near the point (column, row): around the chunk
    // the chunk terms point to, the places within each chunk near where its local terms point. The
    // chunk and local terms need not turn alike (a slice map turns only its chunks' cells).
    function nearBlocks(terms, column, row, y) {
        var a = terms.column[1], b = terms.column[2], c = terms.row[1], d = terms.row[2];
        var chunks = a * d - b * c;
        if (chunks === 0) return [];
        var la = terms.column[3], lb = terms.column[4], lc = terms.row[3], ld = terms.row[4];
        var locals = la * ld - lb * lc;
        // From the middle of a chunk.
        var dc = column - (terms.column[0] + terms.column[5] * y + 7.5 * (la + lb));
        var dr = row - (terms.row[0] + terms.row[5] * y + 7.5 * (lc + ld));
        var chunkX = Math.round((d * dc - b * dr) / chunks), chunkZ = Math.round((a * dr - c * dc) / chunks);
        var found = [];
        for (var cx = chunkX - 2; cx <= chunkX + 2; ++cx) {
            for (var cz = chunkZ - 2; cz <= chunkZ + 2; ++cz) {
                var ec = column - (terms.column[0] + a * cx + b * cz + terms.column[5] * y);
                var er = row - (terms.row[0] + c * cx + d * cz + terms.row[5] * y);
                var lx = 7, lz = 7, spread = 8;
                if (locals !== 0) {
                    lx = Math.round((ld * ec - lb * er) / locals);
                    lz = Math.round((la * er - lc * ec) / locals);
                    spread = 2;
                }
                for (var x = Math.max(0, lx - spread); x <= Math.min(15, lx + spread); ++x)
                    for (var z = Math.max(0, lz - spread); z <= Math.min(15, lz + spread); ++z) found.push([16 * cx + x, 16 * cz + z]);
            }
        }
        return found;
    }

    // The block x, z whose top face at height y is drawn on pixel (column, row) exactly, or null.
    function exactBlock(terms, column, row, y) {
        var blocks = nearBlocks(terms, column, row, y);
        for (var k = 0; k < blocks.length; ++k) {
            var p = toPixel(terms, blocks[k][0], y, blocks[k][1]);
            if (p[0] === column && p[1] === row) return blocks[k];
        }
        return null;
    }

    // The block x, z at height referenceY whose top face lies nearest the point (column, row) of the
    // image, in pixels: a pixel the projection gave leads back to its block exactly.
    function toWorld(terms, column, row) {
        var blocks = nearBlocks(terms, column, row, terms.referenceY);
        var best = null, bestDistance = Infinity;
        for (var k = 0; k < blocks.length; ++k) {
            var p = toPixel(terms, blocks[k][0], terms.referenceY, blocks[k][1]);
            var distance = Math.pow(p[0] + 0.5 - column, 2) + Math.pow(p[1] + 0.5 - row, 2);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = blocks[k];
            }
        }
        return best;
    }

    // Where north lies: one chunk towards north (-x) on the map, as a turn of an arrow from "up",
    // in whole degrees.
    function northAngle(terms) {
        return Math.round(Math.atan2(-terms.column[1], terms.row[1]) * 180 / Math.PI) + 0; // never -0
    }

    // The middle of the top face of block (x, y, z), in image pixels: its pixel's corner and the
    // terms' faceMiddle (half pixels; a pixel's own middle when not given).
    function faceMiddle(terms, x, y, z) {
        var halves = Array.isArray(terms.faceMiddle) ? terms.faceMiddle : [1, 1];
        var p = toPixel(terms, x, y, z);
        return [p[0] + halves[0] / 2, p[1] + halves[1] / 2];
    }

    // The corner of chunk (chunkX, chunkZ) at the reference height where its smallest x and z meet:
    // half a block from its first block's face middle, back along x and along z.
    function chunkCorner(terms, chunkX, chunkZ) {
        var m = faceMiddle(terms, 16 * chunkX, terms.referenceY, 16 * chunkZ);
        return [m[0] - (terms.column[3] + terms.column[4]) / 2, m[1] - (terms.row[3] + terms.row[4]) / 2];
    }

    // The length of a block along x on the image, in pixels of the deepest zoom.
    function blockLength(terms) {
        return Math.sqrt(terms.column[3] * terms.column[3] + terms.row[3] * terms.row[3]) || 1;
    }

    // A scale bar of a round count of blocks (1, 2 or 5 times a power of ten) at most `most` screen
    // pixels long, where a block is `pixelsPerBlock` long: { blocks, width }; one block when even
    // that is longer.
    function scaleBar(pixelsPerBlock, most) {
        var blocks = 1;
        for (var power = 1; power <= 1e9; power *= 10) {
            [1, 2, 5].forEach(function (step) {
                if (step * power * pixelsPerBlock <= most) blocks = step * power;
            });
        }
        return { blocks: blocks, width: blocks * pixelsPerBlock };
    }

    // Whether two layers (layer.js entries) lay their pixels alike, so that one can be shown over the
    // other: the same image, tiles and zooms, and the same projection terms.
    function sameProjection(a, b) {
        if (!a || !b || a.width !== b.width || a.height !== b.height || a.tileSize !== b.tileSize ||
            a.maxZoom !== b.maxZoom || !a.projection || !b.projection)
            return false;
        for (var k = 0; k < 6; ++k) {
            if (a.projection.column[k] !== b.projection.column[k] || a.projection.row[k] !== b.projection.row[k])
                return false;
        }
        return true;
    }

    return {
        sameProjection: sameProjection,
        toPixel: toPixel, exactBlock: exactBlock, toWorld: toWorld, northAngle: northAngle, faceMiddle: faceMiddle,
        chunkCorner: chunkCorner, blockLength: blockLength, scaleBar: scaleBar
    };
});
