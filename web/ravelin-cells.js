// The block files of the deepest tiles (<layer>/cells/<x>/<y>.js): each calls
// window.ravelinCells(format, layer, x, y, count, text) with the tile's packed bytes, 15 bits a
// character from U+4E00 on. They are unpacked here just as the renderer's cell coder packed them, in
// integer arithmetic that gives the same results in both.
(function (root, factory) {
    if (typeof module === "object" && module.exports) module.exports = factory();
    else root.RavelinCells = factory();
})(this, function () {
    "use strict";

    // The block files' format, which the page checks: a file of another format is not read.
    var FORMAT = 1;
    var SIDE = 256;

    // `count` bytes from the text of a block file, or null when the text holds too few.
    function bytesOf(text, count) {
        if (typeof text !== "string" || !Number.isSafeInteger(count) || count < 0) return null;
        var bytes = new Uint8Array(count), filled = 0, bits = 0, held = 0;
        for (var i = 0; i < text.length && filled < count; ++i) {
            var character = text.charCodeAt(i) - 0x4E00;
            if (character < 0 || character > 0x7FFF) return null;
            bits = (bits << 15) | character;
            held += 15;
            while (held >= 8 && filled < count) {
                held -= 8;
                bytes[filled++] = (bits >> held) & 0xFF;
            }
            bits &= (1 << held) - 1;
        }
        return filled === count ? bytes : null;
    }

    var rates = new Uint32Array(31);
    for (var seen = 0; seen < 31; ++seen) rates[seen] = Math.floor(131072 / (2 * seen + 3));
    var logistic = [1, 2, 4, 6, 10, 17, 27, 45, 74, 120, 194, 311, 488, 747, 1102, 1546, 2048, 2550, 2994,
        3349, 3608, 3785, 3902, 3976, 4022, 4051, 4069, 4079, 4086, 4090, 4092, 4094, 4095];
    function squash(logit) {
        logit = Math.min(Math.max(logit, -2047), 2047);
        var between = logit & 127, point = (logit >> 7) + 16;
        return (logistic[point] * (128 - between) + logistic[point + 1] * between + 64) >> 7;
    }
    var stretch = new Int16Array(4096);
    var nextProbability = 0;
    for (var logit = -2047; logit <= 2047; ++logit) {
        for (var probability = squash(logit); nextProbability <= probability; ++nextProbability)
            stretch[nextProbability] = logit;
    }
    stretch.fill(2047, nextProbability);

    // The 256 x 256 codes of a tile, row by row, from its packed bytes; null when they are not a
    // tile's (an unknown view, a height out of range, bytes cut short or left over).
    function decodeCells(bytes) {
        var pixels = SIDE * SIDE;
        if (bytes.length < 1 || bytes[0] > 1) return null;
        var threeD = bytes[0] === 1;
        var read = 1, overrun = false, range = 0xFFFFFFFF, code = 0;
        function next() {
            if (read >= bytes.length) {
                overrun = true;
                return 0;
            }
            return bytes[read++];
        }
        for (var first = 0; first < 5; ++first) code = ((code << 8) | next()) >>> 0;
        function newStates(count) {
            return { zero: new Uint16Array(count).fill(32768), seen: new Uint8Array(count) };
        }
        // A bit whose probability of 0, out of 65536, is `zero`.
        function bitWith(zero) {
            var bound = (range >>> 16) * zero, one = code >= bound;
            if (one) {
                code -= bound;
                range -= bound;
            } else {
                range = bound;
            }
            while (range < 0x1000000) {
                range = range * 256;
                code = (code * 256 + next()) >>> 0;
            }
            return one ? 1 : 0;
        }
        function learn(states, at, one) {
            var zero = states.zero[at], rate = rates[states.seen[at]];
            if (one) zero -= (zero * rate) >>> 16;
            else zero += ((65536 - zero) * rate) >>> 16;
            states.zero[at] = Math.min(Math.max(zero, 32), 65504);
            if (states.seen[at] < 30) states.seen[at]++;
        }
        function bit(states, at) {
            var one = bitWith(states.zero[at]);
            learn(states, at, one);
            return one;
        }
        var empty = newStates(80), continues = newStates(8 * 10 * 10 * 16);
        var differences = newStates(1331 * 9 * 2), sizes = newStates(1331 * 72);
        var missed = newStates(625 * 74), alone = newStates(74), weights = new Float64Array(74 * 4);
        var misses = new Int16Array(pixels);
        for (var slot = 0; slot < 74; ++slot) weights.set([19661, 19661, 19661, 0], 4 * slot);
        var sameWay = newStates(1), ways = newStates(256);
        // A height's bits: three models mixed by weights that learn, as the renderer mixes them.
        var inputs = [0, 0, 0, 256];
        function mixedBit(place, main, mainAt, neighboursAt) {
            inputs[0] = stretch[(65536 - main.zero[mainAt]) >>> 4];
            inputs[1] = stretch[(65536 - missed.zero[neighboursAt]) >>> 4];
            inputs[2] = stretch[(65536 - alone.zero[place]) >>> 4];
            var sum = 0, n;
            for (n = 0; n < 4; ++n) sum += weights[4 * place + n] * inputs[n];
            var chance = Math.min(Math.max(squash(Math.floor(sum / 65536)), 1), 4095);
            var one = bitWith((4096 - chance) * 16);
            var miss = (one ? 4096 : 0) - chance;
            for (n = 0; n < 4; ++n) {
                var weight = weights[4 * place + n] + Math.floor(inputs[n] * miss / 2048);
                weights[4 * place + n] = Math.min(Math.max(weight, -4194304), 4194304);
            }
            learn(main, mainAt, one);
            learn(missed, neighboursAt, one);
            learn(alone, place, one);
            return one;
        }
        function step(difference) {
            var size = Math.abs(difference);
            var steps = size === 0 ? 0 : size === 1 ? 1 : size <= 3 ? 2 : size <= 7 ? 3 : 4;
            return difference < 0 ? -steps : steps;
        }
        function slope(from, to) { return from !== 0 && to !== 0 ? step(to - from) : 5; }
        function missOf(inside, at) { return inside ? Math.min(Math.max(misses[at], -2), 2) + 2 : 2; }
        function run(height, beyond) {
            return height !== 0 && beyond !== 0 ? (height === beyond ? 0 : 1) : 2;
        }
        function continued(neighbour, columns, rows) {
            if (neighbour === 0) return 0;
            var column = ((neighbour >> 4) & 15) + columns, row = (neighbour & 15) + rows;
            if (column < 0 || column > 15 || row < 0 || row > 15) return 0;
            return (neighbour & 0xFF00) | (column << 4) | row;
        }
        var codes = new Uint16Array(pixels), kinds = new Uint8Array(pixels), candidates = [];
        function offer(candidate) {
            if (candidate !== 0 && candidates.indexOf(candidate) < 0) candidates.push(candidate);
        }
        for (var row = 0; row < SIDE; ++row) {
            for (var column = 0; column < SIDE; ++column) {
                var k = row * SIDE + column;
                var left = column > 0 ? codes[k - 1] : 0, above = row > 0 ? codes[k - SIDE] : 0;
                var aboveLeft = row > 0 && column > 0 ? codes[k - SIDE - 1] : 0;
                var aboveRight = row > 0 && column < SIDE - 1 ? codes[k - SIDE + 1] : 0;
                var leftKind = column > 0 ? kinds[k - 1] : 9, aboveKind = row > 0 ? kinds[k - SIDE] : 9;
                if (bit(empty, ((left === 0) + 2 * (above === 0) + 4 * (aboveLeft === 0)) * 10 + leftKind)) {
                    kinds[k] = 8;
                    continue;
                }
                var leftHeight = left >> 8, aboveHeight = above >> 8, aboveLeftHeight = aboveLeft >> 8;
                var predicted = leftHeight !== 0 && aboveHeight !== 0 && aboveLeftHeight !== 0;
                var expected = leftHeight !== 0 ? leftHeight : aboveHeight !== 0 ? aboveHeight : 64;
                if (predicted) {
                    var high = Math.max(leftHeight, aboveHeight), low = Math.min(leftHeight, aboveHeight);
                    expected = aboveLeftHeight >= high ? low
                        : aboveLeftHeight <= low ? high : leftHeight + aboveHeight - aboveLeftHeight;
                }
                var kind = 7;
                if (threeD) {
                    candidates.length = 0;
                    offer(continued(left, -1, 0));
                    offer(left);
                    offer(continued(above, 0, -1));
                    offer(above);
                    offer(continued(above, 0, 1));
                    offer(continued(aboveLeft, -1, -1));
                    offer(continued(aboveRight, 1, -1));
                    if (predicted) offer((expected << 8) | (left & 0xFF));
                    var place = (column & 3) | ((row & 3) << 2);
                    for (var n = 0; n < candidates.length; ++n) {
                        if (bit(continues, ((n * 10 + leftKind) * 10 + aboveKind) * 16 + place)) {
                            codes[k] = candidates[n];
                            kind = n;
                            break;
                        }
                    }
                }
                kinds[k] = kind;
                if (kind !== 7) continue;
                var slopes = ((slope(aboveLeftHeight, aboveHeight) + 5) * 11 +
                    slope(leftHeight, aboveLeftHeight) + 5) * 11 + slope(aboveHeight, aboveRight >> 8) + 5;
                var runs = run(leftHeight, column > 1 ? codes[k - 2] >> 8 : 0) * 3 +
                    run(aboveHeight, row > 1 ? codes[k - 2 * SIDE] >> 8 : 0);
                var at = (slopes * 9 + runs) * 2, sizeAt = slopes * 72, difference = 0;
                var around = (((missOf(column > 0, k - 1) * 5 + missOf(row > 0, k - SIDE)) * 5 +
                    missOf(row > 0 && column > 0, k - SIDE - 1)) * 5 +
                    missOf(row > 0 && column < SIDE - 1, k - SIDE + 1)) * 74;
                if (!mixedBit(0, differences, at, around)) {
                    var below = mixedBit(1, differences, at + 1, around + 1), length = 0;
                    while (length < 8 && mixedBit(2 + length, sizes, sizeAt + length, around + 2 + length))
                        ++length;
                    if (length === 8) return null;
                    var size = 1;
                    for (var b = length - 1; b >= 0; --b) {
                        var sizePlace = 8 + 8 * length + b;
                        size = 2 * size + mixedBit(2 + sizePlace, sizes, sizeAt + sizePlace, around + 2 + sizePlace);
                    }
                    difference = below ? -size : size;
                }
                misses[k] = difference;
                var height = expected + difference;
                if (height < 1 || height > 255) return null;
                var way = left !== 0 ? left & 0xFF : above !== 0 ? above & 0xFF : 0x88;
                if (!bit(sameWay, 0)) {
                    var node = 1;
                    for (var w = 7; w >= 0; --w) node = 2 * node + bit(ways, node);
                    way = node & 0xFF;
                }
                codes[k] = (height << 8) | way;
            }
        }
        return overrun || read !== bytes.length ? null : codes;
    }

    // The codes of one block file's call, or null when the call is not one of this format's or its
    // bytes are not a tile's.
    function codesOfCall(format, text, count) {
        if (format !== FORMAT) return null;
        var bytes = bytesOf(text, count);
        return bytes ? decodeCells(bytes) : null;
    }

    // A code's block: its height y and the pixel of its top face from pixel (column, row).
    function blockOfCode(code, column, row) {
        if (code === 0) return null;
        return { y: (code >> 8) - 1, column: column + ((code >> 4) & 15) - 8, row: row + (code & 15) - 8 };
    }

    return {
        FORMAT: FORMAT, SIDE: SIDE, bytesOf: bytesOf, decodeCells: decodeCells, codesOfCall: codesOfCall,
        blockOfCode: blockOfCode
    };
});
