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

    // The first guess of the block x, z at height y drawn near pixel (column, row): the inverse of
    // the chunk terms, which hold the projection's slope over many blocks.
    function guess(terms, column, row, y) {
        var a = terms.column[1] / 16, b = terms.column[2] / 16, c = terms.row[1] / 16, d = terms.row[2] / 16;
        var determinant = a * d - b * c;
        if (determinant === 0) return null;
        var origin = toPixel(terms, 0, y, 0);
        var dc = column - origin[0], dr = row - origin[1];
        return [Math.round((d * dc - b * dr) / determinant), Math.round((a * dr - c * dc) / determinant)];
    }

    // The block x, z whose top face at height y is drawn on pixel (column, row) exactly, or null.
    function exactBlock(terms, column, row, y) {
        var first = guess(terms, column, row, y);
        if (!first) return null;
        for (var reach = 0; reach <= 20; ++reach) {
            for (var dx = -reach; dx <= reach; ++dx) {
                for (var dz = -reach; dz <= reach; ++dz) {
                    if (Math.max(Math.abs(dx), Math.abs(dz)) !== reach) continue;
                    var p = toPixel(terms, first[0] + dx, y, first[1] + dz);
                    if (p[0] === column && p[1] === row) return [first[0] + dx, first[1] + dz];
                }
            }
        }
        return null;
    }

    // The block x, z at height referenceY whose top face lies nearest the point (column, row) of the
    // image, in pixels: a pixel the projection gave leads back to its block exactly.
    function toWorld(terms, column, row) {
        var y = terms.referenceY;
        var first = guess(terms, column, row, y);
        if (!first) return null;
        var best = null, bestDistance = Infinity;
        for (var dx = -20; dx <= 20; ++dx) {
            for (var dz = -20; dz <= 20; ++dz) {
                var p = toPixel(terms, first[0] + dx, y, first[1] + dz);
                var distance = Math.pow(p[0] + 0.5 - column, 2) + Math.pow(p[1] + 0.5 - row, 2);
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = [first[0] + dx, first[1] + dz];
                }
            }
        }
        return best;
    }

    // Where north lies: one chunk towards north (-x) on the map, as a turn of an arrow from "up",
    // in whole degrees.
    function northAngle(terms) {
        return Math.round(Math.atan2(-terms.column[1], terms.row[1]) * 180 / Math.PI);
    }

    return { toPixel: toPixel, exactBlock: exactBlock, toWorld: toWorld, northAngle: northAngle };
});
