// paint_textures <out folder>: draws the project's own texture images, "texture.png" (a 256 x 256
// atlas of 16 x 16 tiles, tile t at tile row t / 16 and column t % 16) and "WLF.png" (16 x 48:
// water, lava and fire from the top), and writes them into the folder.
//
// Everything is drawn from code: flat colours, noise from a small fixed generator seeded per tile,
// a few shapes and some pixel art. The same program always writes the same pixels, so the images
// in the repository can be checked against it. The renderer uses a tile's average over its
// visible texels and one random texel at a time, so what matters most is that each tile's colour
// reads right on a map; the texel variation gives the "granularity" option something to show.

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Side of a tile in texels. The art strings, many shape coordinates and the image sizes in main()
// are written out for 16, so this value can't be changed on its own.
constexpr int kTile = 16;

// Channels are ints, so arithmetic on them can leave 0 to 255 without wrapping; Image::set clamps
// them when they are stored. Alpha defaults to 255, so a colour written with three numbers is
// opaque.
struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 255;
};

// Equal to the zero bytes a new Image starts with, so a texel no one draws reads back as this.
// Painting it over a drawn texel cuts a hole.
constexpr Rgba kClear{0, 0, 0, 0};

// Scales the brightness and leaves alpha alone, so a see-through colour stays as see-through. The
// result is rounded, then clamped: 128 at 0.82 is 104.96 and gives 105, while 250 at 1.15 would be
// 287.5 and stops at 255.
Rgba shade(Rgba c, double factor) {
    const auto scale = [factor](int v) {
        return std::clamp(static_cast<int>(std::lround(v * factor)), 0, 255);
    };
    return Rgba{scale(c.r), scale(c.g), scale(c.b), c.a};
}

// Goes in a straight line from x at t = 0 to y at t = 1, alpha included. Nothing is clamped here:
// a t outside 0 to 1 runs past the end colours, so callers keep it in range. With t = 0.5, 250 and
// 255 meet at 252.5, which rounds to 253.
Rgba mix(Rgba x, Rgba y, double t) {
    const auto blend = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
    return Rgba{blend(x.r, y.r), blend(x.g, y.g), blend(x.b, y.b), blend(x.a, y.a)};
}

// A small xorshift generator: fixed, portable, and seeded per tile so that changing one tile
// leaves every other tile as it was.
class Random {
  public:
    // The multiplication wraps modulo 2^32, which is defined for unsigned values, and spreads
    // neighbouring seeds far apart; tiles are seeded with consecutive numbers.
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        // Zero is the one state xorshift can't leave: each shift and xor of 0 gives 0 again, so
        // every draw would be 0.
        if (state_ == 0) state_ = 1;
        // The first four values are thrown away, which stirs the seed's bits further before a tile
        // uses any.
        for (int i = 0; i < 4; ++i)
            next();
    }
    // Steps the state and returns it. A draw moves the whole sequence on, so adding, removing or
    // reordering one draw in a tile's code changes the random texels that tile paints afterwards.
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Takes the upper 24 bits and divides by 2^24. The largest result is 16777215 / 16777216, so
    // 1.0 is not reached, and a double holds each of these values exactly.
    double unit() { return (next() >> 8) / 16777216.0; } // [0, 1)
    double between(double low, double high) { return low + (high - low) * unit(); }
    // Gives 0 to n - 1. n must be positive, as 0 would divide by zero. Where the result picks from
    // an array, n has to match the array's length.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    // The strict comparison makes p = 0 never true and p = 1 always true, because unit() stays
    // below 1. One draw is used up either way.
    bool chance(double p) { return unit() < p; }

  private:
    // Not zero once the constructor has run, since a xorshift step turns a non-zero state into
    // another non-zero state.
    std::uint32_t state_;
};

// A picture held as 8-bit RGBA, four bytes per texel, row after row from the top with no padding
// between rows. write() relies on exactly this layout when it hands the buffer to libpng.
class Image {
  public:
    Image(int width, int height)
        : width_(width), height_(height), pixels_(std::size_t(width) * height * 4, 0) {}
    int width() const { return width_; }
    int height() const { return height_; }
    // Texels outside the picture are dropped silently, so shapes may hang over the edge without a
    // check by the caller.
    void set(int x, int y, Rgba c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        // The row is widened to size_t before it is multiplied. In a picture 16 wide, texel (3, 2)
        // starts at byte (2 * 16 + 3) * 4 = 140.
        std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
        // Clamping has to come before the cast, which keeps the low 8 bits only: 256 would turn
        // into 0, a bright texel into a black one.
        p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0, 255));
        p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0, 255));
        p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0, 255));
        p[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0, 255));
    }
    // Reading outside the picture gives the clear colour instead of touching memory beyond the
    // buffer.
    Rgba get(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return kClear;
        const std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    }
    // Uses libpng's simplified write API, which takes the whole picture in one call. Returns false
    // when the file can't be opened or written.
    bool write(const std::string& path) const {
        // The empty braces zero the struct. libpng needs its opaque pointer to be null at the
        // start, and the version field below set.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width_);
        image.height = static_cast<png_uint_32>(height_);
        image.format = PNG_FORMAT_RGBA;
        // The first 0 asks for no conversion to 8 bits, as the data is 8-bit already. The second
        // is the row stride, where 0 means rows packed without gaps. The null is the colour map,
        // which this format doesn't have.
        return png_image_write_to_file(&image, path.c_str(), 0, pixels_.data(), 0, nullptr) != 0;
    }

  private:
    int width_;
    int height_;
    // Sized once in the constructor to width * height * 4 bytes and not resized afterwards, so the
    // bounds checks against width_ and height_ are enough to stay inside it.
    std::vector<std::uint8_t> pixels_;
};

// Draws into one 16 x 16 tile; coordinates outside the tile are dropped, and wrapSet() gives the
// tile's seamless neighbour so stone and sand tile without seams.
class Tile {
  public:
    // left and top are the tile's corner in texels of the image, not a tile index. The tile keeps
    // a reference, so the image must outlive it.
    Tile(Image& image, int left, int top, std::uint32_t seed)
        : rng(seed), image_(image), left_(left), top_(top) {}

    // This check is needed besides the one in Image::set, which guards the outer edge of the
    // picture only. Without it, x = 16 in tile 1 would paint the first column of tile 2.
    void set(int x, int y, Rgba c) {
        if (x >= 0 && y >= 0 && x < kTile && y < kTile) image_.set(left_ + x, top_ + y, c);
    }
    // Reading is limited to the tile as well, so a drawing can't pick up colours from its
    // neighbours in the atlas.
    Rgba get(int x, int y) const {
        if (x < 0 || y < 0 || x >= kTile || y >= kTile) return kClear;
        return image_.get(left_ + x, top_ + y);
    }
    // The remainder of a negative number is negative or zero in C++, hence the second step: -1 %
    // 16 is -1, plus 16 is 15, and 15 is the column wanted. 17 wraps to 1.
    void wrapSet(int x, int y, Rgba c) {
        set(((x % kTile) + kTile) % kTile, ((y % kTile) + kTile) % kTile, c);
    }

    // Every texel the base colour with its brightness varied by up to +-amount.
    void noise(Rgba base, double amount) {
        // Overwrites all 256 texels, alpha included, with one draw for each. It therefore belongs
        // at the start of a drawing; anything painted earlier would be lost.
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x)
                set(x, y, shade(base, 1.0 + rng.between(-amount, amount)));
    }
    // Both corners are included: (2, 2) to (5, 4) covers 4 x 3 texels. If x1 is less than x0, or
    // y1 less than y0, nothing is painted.
    void rect(int x0, int y0, int x1, int y1, Rgba c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                set(x, y, c);
    }
    // Paints the outermost ring one texel wide and leaves the inside as it is.
    void frame(Rgba c) {
        for (int i = 0; i < kTile; ++i) {
            set(i, 0, c);
            set(i, kTile - 1, c);
            set(0, i, c);
            set(kTile - 1, i, c);
        }
    }
    // Scales the brightness of visible texels: a lit top-left edge and a shaded bottom-right one.
    void bevel(double light, double dark) {
        // Works on what is already in the tile, so it comes after the base colour. Corners are
        // shaded twice, since each shade() reads the result of the one before: with light 1.15 the
        // top-left corner ends near 1.32 times its brightness, with dark 0.7 the bottom-right one
        // near 0.49. The other two corners get one factor of each kind.
        for (int i = 0; i < kTile; ++i) {
            set(i, 0, shade(get(i, 0), light));
            set(0, i, shade(get(0, i), light));
            set(i, kTile - 1, shade(get(i, kTile - 1), dark));
            set(kTile - 1, i, shade(get(kTile - 1, i), dark));
        }
    }
    // Small clusters of mineral in the stone: each a few texels with a darker rim.
    void flecks(Rgba colour, int clusters) {
        // The mineral goes over whatever the tile holds, so the stone has to be painted first.
        for (int n = 0; n < clusters; ++n) {
            // The centre lies in 1 to 13. A fleck is at most one texel from it and its rim one
            // further down and right, so the cluster spans 0 to 15 at most and is not cut by the
            // tile's edge.
            const int cx = 1 + rng.below(kTile - 3);
            const int cy = 1 + rng.below(kTile - 3);
            // 2 to 4, so the loop below places 4 to 6 flecks. They may fall on the same texel, and
            // a later fleck's dark rim may cover an earlier fleck, which makes the outlines
            // uneven.
            const int size = 2 + rng.below(3);
            for (int i = 0; i < size + 2; ++i) {
                // below(3) - 1 gives -1, 0 or 1, a step to a neighbour or none.
                const int x = cx + rng.below(3) - 1;
                const int y = cy + rng.below(3) - 1;
                set(x + 1, y + 1, shade(colour, 0.6));
                set(x, y, shade(colour, rng.between(0.9, 1.15)));
            }
        }
    }
    // Pixel art: 16 strings of 16 characters, each character a key of the palette ('.' clear).
    void art(const std::vector<std::string_view>& rows, const std::function<Rgba(char)>& palette) {
        // Stops at the shorter of the tile and the strings, so missing rows or characters leave
        // their texels untouched. A '.' is skipped and not painted clear, which lets a drawing lie
        // over a background, as in tntSide() and pumpkin(). A palette that returns kClear for some
        // other character does erase that texel.
        for (int y = 0; y < kTile && y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < kTile && x < static_cast<int>(rows[y].size()); ++x)
                if (rows[y][x] != '.') set(x, y, palette(rows[y][x]));
    }

    // Public because the drawing functions draw from it directly. They share one sequence with
    // noise() and flecks(), so the order of calls on a tile decides its pixels.
    Random rng;

  private:
    // Borrowed, not owned: main() draws many tiles into the same image, each through a Tile of its
    // own.
    Image& image_;
    int left_;
    int top_;
};

// ---- colours -------------------------------------------------------------------------------

constexpr Rgba kStone{128, 128, 128};
// Also the ground under the grass and mycelium side tiles, which start by calling dirt().
constexpr Rgba kDirt{134, 96, 67};
// Shared by the top and the side of grass, so the two change together.
constexpr Rgba kGrass{94, 157, 52};
// Sandstone is built on sand(), so a change here shifts its colour too.
constexpr Rgba kSand{219, 208, 158};
// Used by the plank tile, the frame of the bookshelf and the wooden head of the pistons.
constexpr Rgba kPlank{162, 130, 78};
constexpr Rgba kOakBark{104, 82, 50};
// The base for the three stem shades of stemColour(), which the rose and the dandelion share.
constexpr Rgba kStem{62, 128, 32};

// ---- building blocks -----------------------------------------------------------------------

void stone(Tile& t) {
    // The base comes first, as it fills the whole tile. ore() calls this function and puts its
    // mineral on top.
    t.noise(kStone, 0.07);
    // Each smudge is two texels side by side, and wrapSet() carries one that starts at x = 15 over
    // to x = 0.
    for (int n = 0; n < 7; ++n) { // a few darker and lighter smudges
        const int x = t.rng.below(kTile);
        const int y = t.rng.below(kTile);
        // One factor serves both texels of a smudge, with the second 3% brighter: at 0.82 the base
        // 128 gives 105 and then 108.
        const double f = t.rng.chance(0.5) ? 0.82 : 1.12;
        t.wrapSet(x, y, shade(kStone, f));
        t.wrapSet(x + 1, y, shade(kStone, f * 1.03));
    }
}

void grassTop(Tile& t) {
    t.noise(kGrass, 0.10);
    // One pass recolours one texel. Passes may hit the same place again, so at most 40 of the 256
    // texels change.
    for (int n = 0; n < 40; ++n) // blades: short darker or lighter vertical strokes
        t.wrapSet(t.rng.below(kTile), t.rng.below(kTile), shade(kGrass, t.rng.chance(0.5) ? 0.8 : 1.18));
}

void dirt(Tile& t) {
    t.noise(kDirt, 0.09);
    // Dark crumbs first, then the greyish stones, which stay on top where the two meet.
    for (int n = 0; n < 14; ++n)
        t.wrapSet(t.rng.below(kTile), t.rng.below(kTile), shade(kDirt, 0.72));
    for (int n = 0; n < 6; ++n)
        t.wrapSet(t.rng.below(kTile), t.rng.below(kTile), Rgba{150, 140, 130});
}

void grassSide(Tile& t) {
    // The dirt fills the tile, and the grass then covers its upper edge, so the order can't be
    // swapped.
    dirt(t);
    for (int x = 0; x < kTile; ++x) {
        // The grass hangs 3 to 5 texels down, one less in columns 2, 7 and 12, so the fringe is 2
        // to 5 deep and has no straight lower edge.
        const int depth = 3 + t.rng.below(3) - (x % 5 == 2 ? 1 : 0);
        for (int y = 0; y < depth; ++y)
            t.set(x, y, shade(kGrass, 1.0 + t.rng.between(-0.1, 0.1)));
    }
}

void sand(Tile& t) {
    t.noise(kSand, 0.05);
    // Up to 12 darker grains. They wrap, though single texels drawn from 0 to 15 are inside the
    // tile already.
    for (int n = 0; n < 12; ++n)
        t.wrapSet(t.rng.below(kTile), t.rng.below(kTile), shade(kSand, 0.88));
}

void gravel(Tile& t) {
    t.noise(Rgba{132, 124, 122}, 0.08);
    // The draw below picks with below(4), so a colour added here is not used until that number
    // grows with the list.
    const Rgba pebbles[] = {{100, 94, 92}, {160, 152, 148}, {120, 104, 96}, {84, 80, 82}};
    for (int n = 0; n < 14; ++n) {
        const Rgba c = pebbles[t.rng.below(4)];
        const int x = t.rng.below(kTile);
        const int y = t.rng.below(kTile);
        // A pebble is an L of three texels, lit at its corner and darker to the right and below.
        // Wrapping lets pebbles cross the tile's edge, and later ones cover earlier ones.
        t.wrapSet(x, y, c);
        t.wrapSet(x + 1, y, shade(c, 0.95));
        t.wrapSet(x, y + 1, shade(c, 0.85));
    }
}

void bedrock(Tile& t) {
    // A wide spread for a dark base: 70 varies from about 52 to 88, which gives the rough look
    // before the black spots are added.
    t.noise(Rgba{70, 70, 70}, 0.25);
    for (int n = 0; n < 18; ++n)
        t.wrapSet(t.rng.below(kTile), t.rng.below(kTile), Rgba{30, 30, 30});
}

// Rounded stones with dark joints: each texel belongs to the nearest of a few seed points
// (distances wrap around the tile), and texels almost equally near two seeds are joints.
void cellStones(Tile& t, Rgba colour, Rgba joint, int seeds) {
    // points and cellShade run in parallel: entry i of both belongs to stone i. Positions are
    // fractions of a texel in 0 to 16, and each stone has one brightness of its own.
    std::vector<std::pair<double, double>> points;
    std::vector<double> cellShade;
    for (int i = 0; i < seeds; ++i) {
        points.emplace_back(t.rng.between(0, kTile), t.rng.between(0, kTile));
        cellShade.push_back(t.rng.between(0.82, 1.15));
    }
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            // A start value beyond any real distance; with wrapping, the farthest a seed can be is
            // sqrt(8 * 8 + 8 * 8), about 11.3. With a single seed, second keeps this value and no
            // joints appear. With no seeds both stay equal, so the whole tile becomes joint and
            // cellShade is not read.
            double first = 1e9;
            double second = 1e9;
            int nearest = 0;
            for (int i = 0; i < seeds; ++i) {
                // The added 0.5 measures from the middle of the texel instead of its corner.
                double dx = std::fabs(x + 0.5 - points[i].first);
                double dy = std::fabs(y + 0.5 - points[i].second);
                // Takes the shorter way round the tile, which is what makes the stones continue
                // across the seam. For a seed at 15 and a texel centre at 0.5, the direct distance
                // is 14.5 and the wrapped one 1.5.
                dx = std::min(dx, kTile - dx);
                dy = std::min(dy, kTile - dy);
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d < first) {
                    // The old nearest distance has to move to second before first is overwritten,
                    // or the runner-up would be lost.
                    second = first;
                    first = d;
                    nearest = i;
                } else if (d < second) {
                    // Nearer than the runner-up but not than the nearest: without this branch, a
                    // seed met after the nearest one could not form a joint with it.
                    second = d;
                }
            }
            // The difference is small near the border of two stones: distances 3.0 and 3.6 differ
            // by 0.6 and give a joint. Above 3.0 the texel lies well inside its stone and is
            // lightened by 0.06, which makes the stone look rounded.
            if (second - first < 0.9)
                t.set(x, y, shade(joint, t.rng.between(0.9, 1.1)));
            else
                t.set(x, y,
                      shade(colour, cellShade[nearest] * t.rng.between(0.94, 1.06) +
                                        (second - first > 3.0 ? 0.06 : 0.0)));
        }
    }
}

void cobblestone(Tile& t) {
    // Eight seeds in 256 texels give stones of about 32 texels each, joints included. The piston
    // body repeats these arguments so that the two materials match.
    cellStones(t, Rgba{122, 122, 122}, Rgba{70, 70, 70}, 8);
}

void mossyCobblestone(Tile& t) {
    // Moss is laid over finished stones, so it hides both stones and joints.
    cobblestone(t);
    for (int n = 0; n < 5; ++n) { // patches of moss
        const int cx = t.rng.below(kTile);
        const int cy = t.rng.below(kTile);
        // Offsets of -1 to 2 keep a patch within 4 x 4 texels around its centre. Nine dabs with
        // repeats leave gaps where the stone shows.
        for (int i = 0; i < 9; ++i)
            t.wrapSet(cx + t.rng.below(4) - 1, cy + t.rng.below(4) - 1,
                      shade(Rgba{72, 112, 56}, t.rng.between(0.85, 1.15)));
    }
}

void ore(Tile& t, Rgba mineral, int clusters) {
    // stone() paints the full tile, so calling it after flecks() would wipe out the mineral.
    stone(t);
    t.flecks(mineral, clusters);
}

void planks(Tile& t, Rgba wood) {
    // Four boards of four rows fill the tile. All 256 texels are written, so other drawings use
    // this as their first layer.
    for (int board = 0; board < 4; ++board) {
        // Drawn once per board, so a board keeps one tone and stands out from those above and
        // below it.
        const double boardShade = t.rng.between(0.92, 1.06);
        // The board ends are staggered: columns 4 to 6 on boards 0 and 2, columns 10 to 12 on
        // boards 1 and 3.
        const int joint = (board % 2 == 0) ? 4 + t.rng.below(3) : 10 + t.rng.below(3);
        for (int row = 0; row < 4; ++row) {
            const int y = board * 4 + row;
            for (int x = 0; x < kTile; ++x) {
                Rgba c = shade(wood, boardShade * t.rng.between(0.95, 1.05));
                // The tests go by priority: the gap in rows 3, 7, 11 and 15 wins over the board's
                // end, and that over the grain. The grain's chance is drawn only when the first
                // two fail. As row 15 is a gap, tiles stacked on each other keep the pattern.
                if (row == 3)
                    c = shade(wood, 0.62); // the gap between boards
                else if (x == joint)
                    c = shade(wood, 0.7); // the end of a board
                else if (t.rng.chance(0.12))
                    c = shade(wood, 0.86); // grain
                t.set(x, y, c);
            }
        }
    }
}

// streaks is the chance, per texel, of a dark mark, so 0.12 darkens about 31 of the 256 texels.
void bark(Tile& t, Rgba colour, double streaks) {
    for (int x = 0; x < kTile; ++x) {
        // One brightness for a whole column, drawn in the outer loop, is what gives the bark its
        // vertical grain. Swapping the loops would turn the grain sideways.
        const double column = t.rng.between(0.85, 1.1);
        for (int y = 0; y < kTile; ++y) {
            double f = column * t.rng.between(0.93, 1.07);
            if (t.rng.chance(streaks)) f *= 0.7;
            t.set(x, y, shade(colour, f));
        }
    }
}

void birchBark(Tile& t) {
    t.noise(Rgba{212, 210, 204}, 0.04);
    for (int n = 0; n < 7; ++n) { // the black horizontal marks of birch
        const int x = t.rng.below(kTile);
        const int y = t.rng.below(kTile);
        // Marks are 2 to 5 texels long and wrap at the right edge, so they run on in the next
        // tile.
        const int length = 2 + t.rng.below(4);
        for (int i = 0; i < length; ++i)
            t.wrapSet(x + i, y, Rgba{44, 44, 40});
    }
}

// holes is the chance that a texel is left see-through: with 0.2, about 51 of the 256 texels are
// clear.
void leaves(Tile& t, Rgba colour, double holes) {
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            if (t.rng.chance(holes)) {
                t.set(x, y, kClear);
                // A hole ends the work on this texel here, so no brightness is drawn for it.
                continue;
            }
            // A quarter of the remaining texels are deep shadow, the others near full brightness.
            // No values fall between 0.78 and 0.9, which keeps the two groups apart.
            const double f = t.rng.chance(0.25) ? t.rng.between(0.62, 0.78) : t.rng.between(0.9, 1.15);
            t.set(x, y, shade(colour, f));
        }
    }
}

void metalBlock(Tile& t, Rgba colour) {
    t.noise(colour, 0.03);
    // Bands lie on rows 2, 6, 10 and 14 and stop one texel short of both sides. They brighten the
    // noise that is there instead of replacing it.
    for (int y = 2; y < kTile; y += 4) // faint bands, as of a cast ingot surface
        for (int x = 1; x < kTile - 1; ++x)
            t.set(x, y, shade(t.get(x, y), 1.06));
    // Last, as it scales the finished surface; noise() after it would remove the edges.
    t.bevel(1.15, 0.7);
}

void wool(Tile& t, Rgba colour) {
    // x + 2 * y moves the darker texel by two columns on each row: columns 0, 4, 8 and 12 on even
    // rows, 2, 6, 10 and 14 on odd ones. The pattern repeats every 4 columns and 2 rows, so it
    // runs on across tile borders.
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) // a soft diagonal weave
            t.set(x, y, shade(colour, ((x + 2 * y) % 4 == 0 ? 0.93 : 1.0) * t.rng.between(0.96, 1.04)));
}

void bricks(Tile& t) {
    const Rgba mortar{178, 170, 162};
    for (int y = 0; y < kTile; ++y) {
        const int course = y / 4;
        // Every second course is shifted by half a brick, so the joints of neighbouring courses
        // don't line up.
        const int offset = (course % 2) * 4;
        for (int x = 0; x < kTile; ++x) {
            // Row 3 of each course is mortar. The upright joints fall on columns 7 and 15 in even
            // courses and, with the offset of 4, on columns 3 and 11 in odd ones.
            if (y % 4 == 3 || (x + offset) % 8 == 7) {
                t.set(x, y, shade(mortar, t.rng.between(0.92, 1.05)));
                continue;
            }
            // Gives a brick one of three tones, 0.92, 0.97 or 1.02, from its place instead of by
            // chance. At x = 9, y = 5 the course is 1 and the offset 4, so 13 / 8 = 1, plus 1 is
            // 2, and the tone is 1.02.
            const double brickShade = 0.92 + 0.05 * (((x + offset) / 8 + course) % 3);
            t.set(x, y, shade(Rgba{152, 74, 56}, brickShade * t.rng.between(0.93, 1.07)));
        }
    }
}

// Rails: two steel bars on wooden ties over a clear ground.
void rails(Tile& t, Rgba bar, Rgba plate) {
    const Rgba tie{112, 86, 52};
    // Ties cover rows 1-2, 5-6, 9-10 and 13-14. The gaps between them are not painted and stay
    // see-through.
    for (int y = 1; y < kTile; y += 4)
        t.rect(2, y, 13, y + 1, shade(tie, t.rng.between(0.9, 1.1)));
    // A plate with alpha 0 means no plate; callers pass kClear for that. Painting it regardless
    // would cut a hole into the ties.
    if (plate.a > 0) t.rect(6, 5, 9, 10, plate);
    // The bars come after the ties so that they lie on top. Each is two columns wide, lit on the
    // left and dark on the right.
    for (int y = 0; y < kTile; ++y) {
        t.set(3, y, shade(bar, 1.1));
        t.set(4, y, shade(bar, 0.8));
        t.set(11, y, shade(bar, 1.1));
        t.set(12, y, shade(bar, 0.8));
    }
}

// ---- pixel-art plants and small things -----------------------------------------------------

Rgba stemColour(char c) {
    // Handles the letters the flower palettes don't know themselves. A letter unknown here as well
    // gives kClear, so a mistyped character makes a hole instead of an error.
    switch (c) {
    case 's':
        return kStem;
    case 'S':
        return shade(kStem, 0.75);
    case 'l':
        return shade(kStem, 1.25);
    default:
        return kClear;
    }
}

void rose(Tile& t) {
    // No background is painted, so the texels under the dots stay clear and the flower stands
    // free.
    t.art(
        {
            // clang-format off
            "................",
            "................",
            "................",
            "......rRr.......",
            ".....rRRRr......",
            "....rRrRRRr.....",
            ".....rRRRr......",
            "......rrr.......",
            ".......s........",
            ".......s..l.....",
            "...l...s.ll.....",
            "....ll.sl.......",
            ".....lls........",
            ".......s........",
            ".......S........",
            ".......S........",
            // clang-format on
        },
        [](char c) {
            if (c == 'r') return Rgba{196, 24, 28};
            if (c == 'R') return Rgba{232, 48, 40};
            // The petal letters are tested first and the rest is passed on, so a petal key must
            // not be one of 's', 'S' or 'l' if those are to stay stem colours.
            return stemColour(c);
        });
}

void dandelion(Tile& t) {
    t.art(
        {
            // clang-format off
            "................",
            "................",
            "................",
            "................",
            "................",
            "......yYy.......",
            ".....yYYYy......",
            ".....YYoYY......",
            ".....yYYYy......",
            "......yyy.......",
            ".......s........",
            "....l..s..l.....",
            ".....l.s.l......",
            "......lsl.......",
            ".......S........",
            ".......S........",
            // clang-format on
        },
        [](char c) {
            if (c == 'y') return Rgba{226, 200, 20};
            if (c == 'Y') return Rgba{250, 232, 60};
            if (c == 'o') return Rgba{220, 150, 20};
            // Stem and leaf letters share their colours with the rose through this call.
            return stemColour(c);
        });
}

// One drawing serves both mushrooms. The caller chooses the cap's colour and whether the 'w'
// texels are pale spots or just a lighter tone of the cap.
void mushroom(Tile& t, Rgba cap, bool spots) {
    t.art(
        {
            // clang-format off
            "................",
            "................",
            "................",
            "................",
            "................",
            "................",
            "......cccc......",
            "....cCCwCCCc....",
            "...cCwCCCCwCc...",
            "...cccccccccc...",
            "......ssss......",
            "......sSss......",
            "......ssss......",
            "......sSss......",
            "......ssss......",
            "................",
            // clang-format on
        },
        [cap, spots](char c) {
            if (c == 'c') return shade(cap, 0.8);
            if (c == 'C') return cap;
            // Without spots the texels still need a colour, since they lie in the middle of the
            // cap; 15% brighter reads as a soft highlight.
            if (c == 'w') return spots ? Rgba{240, 236, 226} : shade(cap, 1.15);
            if (c == 's') return Rgba{222, 212, 186};
            if (c == 'S') return Rgba{190, 178, 150};
            return kClear;
        });
}

void sapling(Tile& t, Rgba green, bool conifer) {
    // The two shapes have separate drawings and palettes, so a letter changed in one has no effect
    // on the other. The green comes from the caller, and its dark rim is derived from it.
    if (conifer)
        t.art(
            {
                // clang-format off
            "................",
            "................",
            ".......g........",
            "......gGg.......",
            ".....gGgGg......",
            "......gGg.......",
            ".....gGGGg......",
            "....gGgGgGg.....",
            ".....gGGGg......",
            "....gGgGgGg.....",
            "...gGGgGgGGg....",
            ".......b........",
            ".......b........",
            ".......b........",
            ".......b........",
            "................",
                // clang-format on
            },
            [green](char c) {
                if (c == 'g') return shade(green, 0.8);
                if (c == 'G') return green;
                if (c == 'b') return Rgba{92, 64, 38};
                return kClear;
            });
    else
        t.art(
            {
                // clang-format off
            "................",
            "................",
            "................",
            ".....gg.gg......",
            "....gGGgGGg.....",
            "...gGgGGgGGg....",
            "...gGGgGGGg.....",
            "....gGGbGGg.....",
            ".....gGbGg..g...",
            "..g...gb..gGg...",
            ".gGg...b.gGg....",
            "..gGg..bgg......",
            "....g..b........",
            ".......b........",
            ".......b........",
            "................",
                // clang-format on
            },
            [green](char c) {
                // The rim is a little darker here than on the conifer, 0.75 against 0.8 of the
                // green.
                if (c == 'g') return shade(green, 0.75);
                if (c == 'G') return green;
                if (c == 'b') return Rgba{112, 80, 44};
                return kClear;
            });
}

void deadBush(Tile& t) {
    t.art(
        {
            // clang-format off
            "................",
            "................",
            "...b.......b....",
            "....b.....b.....",
            "..b..b...b..b...",
            "...b..b.b..b....",
            "....b.b.b.b.....",
            ".b...bbbbb...b..",
            "..bb..bbb..bb...",
            "....bb.b.bb.....",
            "......bbb.......",
            ".......b........",
            ".......B........",
            ".......B........",
            ".......B........",
            "................",
            // clang-format on
        },
        [](char c) {
            // Any letter but 'b' gets the darker trunk colour. The drawing uses only 'B' besides
            // it, so a third letter would need a test of its own.
            return c == 'b' ? Rgba{140, 100, 50} : Rgba{104, 72, 36};
        });
}

void cobweb(Tile& t) {
    // Alpha 220 leaves the threads slightly see-through.
    const Rgba silk{224, 224, 228, 220};
    // Four threads cross the tile: both diagonals, column 7 and row 8. The last two meet at (7,
    // 8), which is also the centre of the rings below.
    for (int i = 0; i < kTile; ++i) { // spokes
        t.set(i, i, silk);
        t.set(kTile - 1 - i, i, silk);
        t.set(7, i, silk);
        t.set(i, 8, silk);
    }
    // Radii 3, 5 and 7. Around (7, 8) the largest reaches columns 0 to 14 and rows 1 to 15, so no
    // ring is cut off.
    for (int r = 3; r <= 7; r += 2) // rings
        for (int a = 0; a < 40; ++a) {
            // 40 points share a full turn. On the ring of radius 7 they are about 1.1 texels
            // apart, so more rings further out would need more points to look closed.
            const double angle = a * 6.2831853 / 40;
            t.set(7 + static_cast<int>(std::lround(r * std::cos(angle))),
                  8 + static_cast<int>(std::lround(r * std::sin(angle))), silk);
        }
}

void sugarCane(Tile& t) {
    const Rgba cane{148, 192, 100};
    // Each stalk is two columns wide, starting at the column given here. This function draws no
    // random numbers, so the tile's seed doesn't matter to it.
    for (const int x : {2, 7, 12}) {
        for (int y = 0; y < kTile; ++y) {
            // The three columns all leave remainder 2 when divided by 5, so the joints of all
            // stalks fall on the same rows, 3, 8 and 13.
            const bool joint = (y + x) % 5 == 0;
            t.set(x, y, shade(cane, joint ? 0.72 : 1.05));
            t.set(x + 1, y, shade(cane, joint ? 0.65 : 0.88));
        }
        // The remainder spreads the leaves over different heights: columns 4, 9 and 14 get rows 6,
        // 5 and 4, and on the other side columns 1, 6 and 11 get rows 2, 5 and 8.
        t.set(x + 2, (x * 3) % kTile, shade(cane, 1.1)); // a leaf or two
        t.set(x - 1, (x * 7 + 4) % kTile, shade(cane, 0.95));
    }
}

void wheat(Tile& t) {
    const Rgba stalk{164, 150, 58};
    const Rgba ear{200, 168, 64};
    // Stalks stand in columns 1, 4, 7, 10 and 13. With an ear on each side they fill columns 0 to
    // 14, and neighbours touch without overlapping.
    for (int x = 1; x < kTile; x += 3) {
        // The stalk starts in row 2, 3 or 4, so the field has an uneven top.
        const int top = 2 + t.rng.below(3);
        for (int y = top; y < kTile; ++y)
            t.set(x, y, shade(stalk, t.rng.between(0.85, 1.05)));
        // Four grains on each side, those on the right one row lower than those on the left. The
        // lowest row reached is top + 4, at most 8.
        for (int y = top; y < top + 4; ++y) {
            t.set(x - 1, y, shade(ear, t.rng.between(0.9, 1.1)));
            t.set(x + 1, y + 1, shade(ear, t.rng.between(0.8, 1.0)));
        }
    }
}

void unlitRedstoneTorch(Tile& t) {
    t.art(
        {
            // clang-format off
            "................",
            "................",
            "................",
            "................",
            "................",
            "................",
            ".......rr.......",
            ".......rr.......",
            ".......ss.......",
            ".......ss.......",
            ".......ss.......",
            ".......ss.......",
            ".......ss.......",
            ".......ss.......",
            ".......ss.......",
            ".......ss.......",
            // clang-format on
        },
        [](char c) {
            // The drawing has two letters, 'r' for the head and 's' for the stick, and whatever is
            // not 'r' takes the stick's colour.
            return c == 'r' ? Rgba{110, 30, 24} : Rgba{118, 90, 54};
        });
}

void ladder(Tile& t) {
    const Rgba wood{128, 96, 56};
    // The two uprights, each with a lit and a dark column. The rungs below fill columns 4 to 11
    // exactly between them.
    for (int y = 0; y < kTile; ++y) {
        t.set(2, y, shade(wood, 1.05));
        t.set(3, y, shade(wood, 0.8));
        t.set(12, y, shade(wood, 1.05));
        t.set(13, y, shade(wood, 0.8));
    }
    // Rungs two rows high at rows 1, 5, 9 and 13, the same spacing as the ties of rails(). What
    // lies between them stays clear.
    for (int y = 1; y < kTile; y += 4)
        t.rect(4, y, 11, y + 1, shade(wood, t.rng.between(0.95, 1.1)));
}

void redstoneWire(Tile& t) {
    const Rgba dust{200, 20, 16};
    for (int i = 0; i < kTile; ++i) {
        // Three texels across for each arm: a bright line at 7 with darker ones at 6 and 8. Both
        // arms run the full tile, so the wire joins up with its neighbours.
        for (const int d : {-1, 0, 1}) {
            t.set(i, 7 + d, shade(dust, d == 0 ? 1.0 : 0.7));
            t.set(7 + d, i, shade(dust, d == 0 ? 1.0 : 0.7));
        }
    }
    // Sparkles land in columns and rows 5 to 10, a little wider than the arms, so some may sit in
    // the clear corners beside the crossing.
    for (int n = 0; n < 8; ++n)
        t.set(5 + t.rng.below(6), 5 + t.rng.below(6), shade(dust, 1.2));
}

void glass(Tile& t) {
    const Rgba edge{216, 236, 240};
    // Only the rim and a few glints are painted; the rest of the pane stays clear.
    t.frame(edge);
    // Darkens the last four texels of the bottom row, columns 12 to 15. It has to follow frame(),
    // which would paint over it.
    for (int i = 0; i < 4; ++i)
        t.set(kTile - 1 - i, kTile - 1, shade(edge, 0.8));
    // Positions as x, y pairs: a short diagonal at the top left and another at the lower right, in
    // a partly see-through white.
    const int glints[][2] = {{3, 3}, {4, 4}, {5, 5}, {3, 5}, {10, 11}, {11, 12}, {12, 10}};
    for (const auto& g : glints)
        t.set(g[0], g[1], Rgba{240, 250, 255, 200});
}

// ---- furniture and machines ----------------------------------------------------------------

void bookshelf(Tile& t) {
    // The planks stay visible around and between the two shelves as the case that holds them.
    planks(t, kPlank);
    const Rgba spines[] = {{140, 40, 36}, {44, 70, 140}, {50, 110, 52}, {150, 120, 60}, {96, 56, 110}};
    // The top rows of the two shelves, which fill rows 1 to 6 and 9 to 14.
    for (const int y0 : {1, 9}) {
        t.rect(1, y0, 14, y0 + 5, Rgba{58, 40, 22});
        for (int x = 1; x < 15; ++x) {
            // Skipping the column leaves the dark back wall painted just above, so it must be
            // there before the books.
            if (t.rng.chance(0.15)) continue; // a gap between books
            // The 5 is the number of entries in spines and has to follow it.
            const Rgba c = spines[t.rng.below(5)];
            // A book reaches the top of the shelf or ends one row below it.
            const int top = y0 + t.rng.below(2);
            for (int y = top; y <= y0 + 5; ++y)
                t.set(x, y, shade(c, (x % 2 ? 1.0 : 0.85)));
        }
    }
}

void craftingTable(Tile& t) {
    // The layers build up from the wood to the frame to the tools, and each one hides what is
    // beneath it.
    planks(t, Rgba{170, 128, 80});
    t.frame(Rgba{96, 66, 36});
    t.rect(2, 2, 5, 4, Rgba{120, 120, 124}); // tools on the bench
    t.rect(10, 9, 12, 13, Rgba{90, 66, 40});
    t.rect(9, 3, 13, 4, Rgba{150, 150, 156});
}

void chestSide(Tile& t) {
    planks(t, Rgba{150, 104, 44});
    t.frame(Rgba{64, 42, 20});
    // A line across the full width at row 5, drawn over the frame in the same colour.
    for (int x = 0; x < kTile; ++x)
        t.set(x, 5, Rgba{64, 42, 20});       // the lid's edge
    // Drawn after the line because it crosses it: the latch covers rows 4 to 7.
    t.rect(7, 4, 8, 7, Rgba{190, 190, 196}); // the latch
}

// The lit and unlit faces share the whole body. They are separate tiles with separate seeds, so
// the grain of their stone differs.
void furnace(Tile& t, bool lit) {
    t.noise(Rgba{112, 112, 112}, 0.06);
    t.bevel(1.15, 0.75);
    t.rect(3, 8, 12, 13, Rgba{30, 30, 30});
    if (lit) {
        // Flames fill columns 4 to 11 and rows 10 to 12, inside the dark opening of columns 3 to
        // 12 and rows 8 to 13, so a dark margin is left around them.
        for (int x = 4; x < 12; ++x)
            for (int y = 10; y < 13; ++y)
                t.set(x, y, mix(Rgba{250, 120, 20}, Rgba{255, 220, 60}, t.rng.unit()));
    }
    t.rect(4, 3, 11, 4, Rgba{70, 70, 70});
}

void dispenser(Tile& t) {
    t.noise(Rgba{116, 116, 116}, 0.06);
    t.bevel(1.15, 0.75);
    // The second, smaller rectangle leaves one texel of this lighter grey around it, which gives
    // the opening depth.
    t.rect(5, 5, 10, 10, Rgba{40, 40, 40});
    t.rect(6, 6, 9, 9, Rgba{20, 20, 20});
}

void noteBlock(Tile& t) {
    planks(t, Rgba{108, 70, 50});
    // The frame covers the outer ring of the planks, so the board ends and gaps show inside it
    // only.
    t.frame(Rgba{62, 40, 28});
    t.rect(5, 5, 10, 10, Rgba{40, 28, 22}); // the speaker
}

void tntSide(Tile& t) {
    // The sticks: three lighter columns and a dark fourth. The pattern repeats every 4 columns and
    // so carries on into the next tile.
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
            t.set(x, y, shade(x % 4 == 3 ? Rgba{170, 40, 24} : Rgba{206, 56, 34}, t.rng.between(0.94, 1.06)));
    // The label covers rows 5 to 10 and must come before the letters, which lie on rows 6 to 9.
    // The dots of the drawing leave the label visible.
    t.rect(0, 5, 15, 10, Rgba{232, 232, 226});
    t.art(
        {
            // clang-format off
            "................",
            "................",
            "................",
            "................",
            "................",
            "................",
            ".kkk.k..k.kkk...",
            "..k..kk.k..k....",
            "..k..k.kk..k....",
            "..k..k..k..k....",
            "................",
            "................",
            "................",
            "................",
            "................",
            "................",
            // clang-format on
        },
        [](char) {
            return Rgba{30, 30, 30};
        });
}

void spawner(Tile& t) {
    const Rgba bar{42, 56, 70};
    // Bars at 0, 5, 10 and 15 in both directions leave nine clear openings of 4 x 4 texels.
    for (int i = 0; i < kTile; ++i)
        for (const int k : {0, 5, 10, 15}) {
            t.set(k, i, shade(bar, 1.1));
            t.set(i, k, bar);
        }
}

void trapdoor(Tile& t) {
    planks(t, Rgba{128, 94, 52});
    t.frame(Rgba{80, 56, 30});
    // Two nested loops over the same four numbers give four holes of 2 x 2 texels. They clear the
    // wood, so they come after it.
    for (const int y : {3, 4, 11, 12})
        for (const int x : {3, 4, 11, 12})
            t.set(x, y, kClear); // the holes
}

void door(Tile& t, Rgba colour, bool wood) {
    // Both branches fill the whole tile, and the edge and handle after them are common to both
    // doors. The wooden one has a dark joint every fourth column.
    if (wood) {
        for (int x = 0; x < kTile; ++x)
            for (int y = 0; y < kTile; ++y)
                t.set(x, y, shade(colour, (x % 4 == 3 ? 0.72 : 1.0) * t.rng.between(0.93, 1.05)));
    } else {
        t.noise(colour, 0.04);
        // A slightly darker field in the upper part of the plain door. The handle lies within it
        // and is therefore painted later.
        t.rect(3, 3, 12, 7, shade(colour, 0.85));
    }
    t.bevel(1.1, 0.7);
    t.rect(11, 4, 12, 5, Rgba{50, 50, 50}); // the handle
}

void repeater(Tile& t, bool powered) {
    t.noise(Rgba{160, 160, 160}, 0.04);
    t.bevel(1.1, 0.8);
    // The two states differ in colour only; the shapes are the same, so a repeater doesn't seem to
    // move when it switches.
    const Rgba wire = powered ? Rgba{240, 30, 20} : Rgba{100, 20, 16};
    // The wire stops one texel short of both ends and so leaves the shaded edge whole. The two
    // torches are painted over it afterwards.
    for (int y = 1; y < kTile - 1; ++y)
        t.set(7, y, wire);
    t.rect(6, 3, 8, 4, powered ? Rgba{255, 80, 60} : Rgba{120, 32, 24});
    t.rect(6, 10, 8, 11, powered ? Rgba{255, 80, 60} : Rgba{120, 32, 24});
}

void cakeTop(Tile& t) {
    t.noise(Rgba{240, 238, 232}, 0.03);
    t.frame(Rgba{200, 196, 190});
    // Columns and rows 2 to 13, so the red dabs keep off the border and the ring next to it.
    for (int n = 0; n < 9; ++n)
        t.set(2 + t.rng.below(12), 2 + t.rng.below(12), Rgba{210, 30, 40});
}

void bedTop(Tile& t) {
    t.noise(Rgba{160, 28, 28}, 0.06);
    // A pale band over rows 0 to 4. The wooden edge then takes row 0, which leaves rows 1 to 4 of
    // it to see.
    t.rect(0, 0, 15, 4, Rgba{230, 228, 220});
    t.rect(0, 0, 15, 0, Rgba{150, 110, 70});
}

void pumpkin(Tile& t, bool lantern) {
    const Rgba skin{200, 118, 24};
    // Ribs are the darker columns 0, 5, 10 and 15.
    for (int x = 0; x < kTile; ++x)
        for (int y = 0; y < kTile; ++y)
            t.set(x, y, shade(skin, (x % 5 == 0 ? 0.8 : 1.0) * t.rng.between(0.94, 1.06)));
    // The only difference between the plain pumpkin and the lantern. The palette returns it for
    // each letter of the face, and the dots keep the skin.
    const Rgba face = lantern ? Rgba{250, 220, 90} : Rgba{56, 30, 8};
    t.art(
        {
            // clang-format off
            "................",
            "................",
            "................",
            "................",
            "...ff......ff...",
            "...fff....fff...",
            "................",
            "................",
            ".......f........",
            "................",
            "................",
            "..f..ffffff..f..",
            "..ffffffffffff..",
            "....ff....ff....",
            "................",
            "................",
            // clang-format on
        },
        [face](char) { return face; });
}

void cactusSide(Tile& t) {
    const Rgba green{18, 110, 28};
    // In each group of four columns, the second is lit and the last is dark, which gives the
    // upright ribs.
    for (int x = 0; x < kTile; ++x)
        for (int y = 0; y < kTile; ++y)
            t.set(x, y,
                  shade(green, (x % 4 == 1 ? 1.25 : (x % 4 == 3 ? 0.85 : 1.0)) * t.rng.between(0.94, 1.06)));
    for (int n = 0; n < 10; ++n)
        t.set(t.rng.below(kTile), t.rng.below(kTile), Rgba{30, 30, 20}); // spines
    // Comes last on purpose: a spine may have landed in column 0 or 15 and is removed here
    // together with the skin.
    for (int y = 0; y < kTile; ++y) { // the ribs leave the outer columns clear
        t.set(0, y, kClear);
        t.set(kTile - 1, y, kClear);
    }
}

void sponge(Tile& t) {
    t.noise(Rgba{204, 200, 76}, 0.06);
    // Up to 16 single dark pores, fewer where two fall on the same texel.
    for (int n = 0; n < 16; ++n)
        t.wrapSet(t.rng.below(kTile), t.rng.below(kTile), Rgba{150, 140, 46});
}

void obsidian(Tile& t) {
    // Also the first layer of the enchantment table's side and, unchanged, the tile used for its
    // bottom.
    t.noise(Rgba{22, 18, 32}, 0.25);
    for (int n = 0; n < 10; ++n)
        t.wrapSet(t.rng.below(kTile), t.rng.below(kTile), Rgba{66, 44, 96});
}

void netherrack(Tile& t) {
    t.noise(Rgba{112, 54, 52}, 0.12);
    // Dark spots first, light ones after, so a light spot wins where both land.
    for (int n = 0; n < 20; ++n)
        t.wrapSet(t.rng.below(kTile), t.rng.below(kTile), Rgba{80, 30, 30});
    for (int n = 0; n < 10; ++n)
        t.wrapSet(t.rng.below(kTile), t.rng.below(kTile), Rgba{150, 80, 76});
}

void soulSand(Tile& t) {
    t.noise(Rgba{86, 66, 52}, 0.08);
    for (const int cx : {4, 11}) { // faint faces in the sand
        // Each face starts at row 4 to 10. Its mouth is two rows lower, row 12 at most, so both
        // faces stay inside the tile.
        const int cy = 4 + t.rng.below(7);
        t.set(cx - 1, cy, Rgba{52, 38, 30});
        t.set(cx + 1, cy, Rgba{52, 38, 30});
        t.rect(cx - 1, cy + 2, cx + 1, cy + 2, Rgba{56, 42, 32});
    }
}

void glowstone(Tile& t) {
    t.noise(Rgba{226, 178, 104}, 0.1);
    // Bright grains go first and the fewer dark ones over them, so the dark ones are not hidden.
    for (int n = 0; n < 18; ++n)
        t.wrapSet(t.rng.below(kTile), t.rng.below(kTile), Rgba{255, 236, 180});
    for (int n = 0; n < 8; ++n)
        t.wrapSet(t.rng.below(kTile), t.rng.below(kTile), Rgba{150, 104, 56});
}

void portal(Tile& t) {
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            // One sine bends the other, which turns straight stripes into swirls. The result stays
            // in 0 to 1, the range mix() expects. No random numbers are used, so the pattern is
            // the same for any seed.
            const double swirl = 0.5 + 0.5 * std::sin((x * 0.7 + y * 0.4) + std::sin(y * 0.6) * 2.0);
            // Both colours have alpha 200, so the blend keeps it and the portal is evenly
            // see-through.
            t.set(x, y, mix(Rgba{84, 16, 160, 200}, Rgba{170, 90, 240, 200}, swirl));
        }
}

void snow(Tile& t) {
    // The base is close to white, so bright noise reaches the limit: 250 * 1.03 is 257.5 and is
    // clamped to 255.
    t.noise(Rgba{238, 248, 250}, 0.03);
}

void ice(Tile& t) {
    t.noise(Rgba{132, 176, 250}, 0.04);
    // Two diagonal streaks of six texels, from (3, 2) to (8, 7) and from (9, 8) to (14, 13).
    for (int i = 0; i < 6; ++i) { // pale streaks
        t.wrapSet(3 + i, 2 + i, Rgba{200, 224, 255});
        t.wrapSet(9 + i, 8 + i, Rgba{200, 224, 255});
    }
}

void clay(Tile& t) {
    t.noise(Rgba{160, 166, 178}, 0.04);
}

void smoothSlab(Tile& t) {
    t.noise(Rgba{166, 166, 166}, 0.04);
    t.bevel(1.1, 0.75);
}

void sandstone(Tile& t) {
    // The layers below darken texels they read back, so the sand and its grains must be there
    // first.
    sand(t);
    // Rows 4, 9 and 14 are darkened.
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
            if (y % 5 == 4) t.set(x, y, shade(t.get(x, y), 0.88)); // layers of the stone
}

// ---- blocks of Beta 1.8 to release 1.1, and pistons and farmland ---------------------------

// Stone bricks: two courses of 8 texels, the upper split at x = 7, the lower at x = 15 (the
// joint wraps), with dark mortar and a lit top-left edge on each brick.
void stoneBricks(Tile& t) {
    const Rgba face{124, 124, 124};
    const Rgba mortar{74, 74, 74};
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            // Row within the course, 0 to 7; the last one is mortar.
            const int row = y % 8;
            const int joint = (y < 8) ? 7 : 15;
            // The column that gets the lit left edge: 8 in the upper course and, through the
            // remainder, 0 in the lower one. The upper brick begins at 8, runs through the tile's
            // edge and ends at 6.
            const int left = (joint + 1) % kTile; // the first column of the brick right of a joint
            if (row == 7 || x == joint) {
                t.set(x, y, shade(mortar, t.rng.between(0.9, 1.1)));
                continue;
            }
            double f = t.rng.between(0.93, 1.07);
            // One test for both edges, so the corner of a brick is lightened once, not twice. In
            // row 6 of the left column both factors apply and nearly cancel: 1.12 * 0.88 is about
            // 0.99.
            if (row == 0 || x == left) f *= 1.12;
            if (row == 6) f *= 0.88;
            t.set(x, y, shade(face, f));
        }
    }
}

void mossyStoneBricks(Tile& t) {
    stoneBricks(t);
    for (int n = 0; n < 6; ++n) { // moss creeping along the mortar and over the bricks
        const int cx = t.rng.below(kTile);
        // Rows 7 and 15 are the two mortar rows, so the moss starts in the joints. Offsets of -2
        // to 2 spread it over the bricks on both sides.
        const int cy = t.rng.chance(0.5) ? 7 : 15;
        for (int i = 0; i < 10; ++i)
            t.wrapSet(cx + t.rng.below(5) - 2, cy + t.rng.below(5) - 2,
                      shade(Rgba{78, 110, 58}, t.rng.between(0.85, 1.15)));
    }
}

void crackedStoneBricks(Tile& t) {
    stoneBricks(t);
    // A crack moves down one row per step and sideways by at most one, seven rows in all. x may
    // become negative and y may pass 15; wrapSet() brings both back, so cracks go on at the
    // opposite edge.
    for (int n = 0; n < 3; ++n) { // cracks: random walks of dark texels
        int x = t.rng.below(kTile);
        int y = t.rng.below(kTile);
        for (int i = 0; i < 7; ++i) {
            t.wrapSet(x, y, Rgba{58, 58, 58});
            x += t.rng.below(3) - 1;
            y += 1;
        }
    }
}

// Huge mushroom caps: the colour with pale spots where the cap has them.
void mushroomCap(Tile& t, Rgba colour, int spots) {
    t.noise(colour, 0.06);
    // With spots = 0 the loop doesn't run and the cap stays plain, as the brown one does.
    for (int n = 0; n < spots; ++n) {
        const int x = t.rng.below(kTile);
        const int y = t.rng.below(kTile);
        const Rgba spot{232, 226, 214};
        // A spot is 2 x 2 texels with a slightly darker lower half, and wraps where it crosses an
        // edge.
        t.wrapSet(x, y, spot);
        t.wrapSet(x + 1, y, spot);
        t.wrapSet(x, y + 1, shade(spot, 0.92));
        t.wrapSet(x + 1, y + 1, shade(spot, 0.92));
    }
}

void mushroomStem(Tile& t) {
    for (int x = 0; x < kTile; ++x) {
        // One tone per column gives upright fibres, fainter than those of bark().
        const double column = t.rng.between(0.94, 1.04);
        for (int y = 0; y < kTile; ++y)
            t.set(x, y, shade(Rgba{206, 198, 170}, column * t.rng.between(0.96, 1.04)));
    }
}

void mushroomPores(Tile& t) {
    t.noise(Rgba{202, 172, 132}, 0.04);
    // Pores lie on every third row from 1 to 13. The starting column alternates between 1 and 2,
    // so the rows are slightly staggered.
    for (int y = 1; y < kTile; y += 3)
        for (int x = (y / 3) % 2 + 1; x < kTile; x += 3)
            t.set(x, y, Rgba{164, 132, 96});
}

void vines(Tile& t) {
    const Rgba leaf{56, 120, 30};
    // Each strand starts up to two columns right of its number: 1 to 3, 6 to 8 and 11 to 13.
    // Whatever the strands miss stays clear.
    for (const int x0 : {1, 6, 11}) { // hanging strands, each drifting sideways as it goes down
        int x = x0 + t.rng.below(3);
        for (int y = 0; y < kTile; ++y) {
            t.set(x, y, shade(leaf, t.rng.between(0.8, 1.0)));
            // A leaf beside the strand, on either side. At the tile's edge it may fall outside,
            // where set() drops it.
            if (t.rng.chance(0.45))
                t.set(x + (t.rng.chance(0.5) ? 1 : -1), y, shade(leaf, t.rng.between(0.95, 1.2)));
            // The clamp keeps the strand itself inside the tile; without it, a strand could drift
            // out and leave its lower rows empty.
            if (t.rng.chance(0.25)) x = std::clamp(x + (t.rng.chance(0.5) ? 1 : -1), 0, kTile - 1);
        }
    }
}

void lilyPad(Tile& t) {
    t.art(
        {
            // clang-format off
            "................",
            "................",
            ".....gggg.......",
            "...ggGGGG.gg....",
            "..gGGgGGG.GGg...",
            "..gGGGgGG.GGGg..",
            ".gGGGGGgG.GGGg..",
            ".gGGGGGGGgGGGGg.",
            ".gGGGGGGgGGGGGg.",
            ".gGGGGGgGgGGGGg.",
            "..gGGGgGGGgGGg..",
            "..gGGgGGGGGgGg..",
            "...ggGGGGGGGg...",
            ".....ggggggg....",
            "................",
            "................",
            // clang-format on
        },
        [](char c) {
            // 'g' is the dark rim and the vein, and the other letter, 'G', the leaf. The notch at
            // the top is made of dots and so is clear.
            return c == 'g' ? Rgba{30, 92, 26} : Rgba{44, 124, 36};
        });
}

void ironBars(Tile& t) {
    const Rgba iron{150, 150, 154};
    // Four bars of two columns each, lit on the left and dark on the right, with two clear columns
    // between them.
    for (int y = 0; y < kTile; ++y)
        for (const int x : {1, 5, 9, 13}) {
            t.set(x, y, shade(iron, 1.1));
            t.set(x + 1, y, shade(iron, 0.75));
        }
    // These rows are painted after the bars and cover their ends, so the bars seem to enter the
    // frame.
    for (const int y : {0, 15}) // the frame rows that hold the bars
        for (int x = 0; x < kTile; ++x)
            t.set(x, y, shade(iron, x % 4 == 0 ? 0.85 : 1.0));
}

// Farmland: furrows of tilled soil, darker when wet.
void farmland(Tile& t, bool wet) {
    // Wetness changes the colour only; the furrows are computed the same way for both.
    const Rgba soil = wet ? Rgba{82, 52, 30} : Rgba{138, 98, 62};
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            // A furrow is four rows: a lit crest, two plain rows and a dark bottom. Four furrows
            // fill the tile, so they line up with the next one.
            const int ridge = y % 4;
            const double f = ridge == 0 ? 1.12 : (ridge == 3 ? 0.78 : 1.0);
            t.set(x, y, shade(soil, f * t.rng.between(0.92, 1.08)));
        }
    for (int n = 0; n < 10; ++n)
        t.wrapSet(t.rng.below(kTile), t.rng.below(kTile), shade(soil, 0.65));
}

// Pistons: a wooden head on a cobbled body.
void pistonTop(Tile& t, bool sticky) {
    // The wood is the full first layer, then the frame, the shaft's end and, if sticky, the slime
    // over them.
    planks(t, kPlank);
    t.frame(shade(kPlank, 0.6));
    t.rect(6, 6, 9, 9, Rgba{110, 110, 110}); // the end of the shaft
    if (sticky) {
        // The slime covers 80% of the texels in columns and rows 2 to 13, so wood and shaft show
        // through in places and the frame stays free.
        for (int y = 2; y < 14; ++y)
            for (int x = 2; x < 14; ++x)
                if (t.rng.chance(0.8))
                    t.set(x, y, shade(Rgba{116, 176, 82}, t.rng.between(0.9, 1.1))); // slime
    }
}

void pistonSide(Tile& t) {
    // The body fills the whole tile first; the head and the band beneath it then cover rows 0 to
    // 4.
    cellStones(t, Rgba{122, 122, 122}, Rgba{70, 70, 70}, 8);
    // Three rows of wood with a darker fourth as its lower edge.
    for (int y = 0; y < 4; ++y) // the head's edge along the top
        for (int x = 0; x < kTile; ++x)
            t.set(x, y, shade(kPlank, (y == 3 ? 0.62 : 1.0) * t.rng.between(0.94, 1.06)));
    t.rect(0, 4, 15, 4, Rgba{90, 90, 90});
}

void pistonBottom(Tile& t) {
    cellStones(t, Rgba{122, 122, 122}, Rgba{70, 70, 70}, 8);
    // The shading lies over the stones and joints alike, since it scales whatever is in the tile.
    t.bevel(1.12, 0.7);
}

void pistonInner(Tile& t) {
    cellStones(t, Rgba{122, 122, 122}, Rgba{70, 70, 70}, 8);
    // The dark square is 8 x 8 texels, and the shaft painted on it uses the same place and grey as
    // on pistonTop(), so the two views agree.
    t.rect(4, 4, 11, 11, Rgba{60, 60, 60}); // the hole the head left
    t.rect(6, 6, 9, 9, Rgba{110, 110, 110});
}

// Pumpkin and melon stems, drawn green (the game tints them as they grow): straight, and bent
// towards the fruit once it has grown.
void stem(Tile& t, bool bent) {
    const Rgba green{96, 168, 56};
    if (!bent) {
        for (int y = 2; y < kTile; ++y) {
            // The stem sways between columns 7 and 8 every three rows: row 2 is in column 7, rows
            // 3 to 5 in column 8, rows 6 to 8 in column 7 again.
            const int x = 7 + ((y / 3) % 2);
            t.set(x, y, shade(green, t.rng.between(0.85, 1.05)));
            // Leaves sit on rows 5, 9 and 13. The one on row 9 points right, the others left.
            if (y % 4 == 1) t.set(x + (y % 8 == 1 ? 1 : -1), y, shade(green, 1.15)); // a leaf
        }
        return;
    }
    // The bent stem stands in the lower half only, then turns left at row 8 and runs to the tile's
    // left edge, one row higher from column 4 on. That edge is where the fruit lies.
    for (int y = 8; y < kTile; ++y)
        t.set(7, y, shade(green, t.rng.between(0.85, 1.05)));
    for (int x = 0; x <= 7; ++x)
        t.set(x, 7 + (x > 4 ? 1 : 0), shade(green, t.rng.between(0.85, 1.05)));
}

void melonSide(Tile& t) {
    for (int x = 0; x < kTile; ++x)
        for (int y = 0; y < kTile; ++y) {
            // The second column of each four is always a stripe, and the third joins it in 40% of
            // its texels, which frays the stripe's edge. The chance is drawn for that third column
            // only.
            const bool stripe = x % 4 == 1 || (x % 4 == 2 && t.rng.chance(0.4));
            t.set(x, y, shade(stripe ? Rgba{150, 178, 40} : Rgba{110, 146, 28}, t.rng.between(0.93, 1.07)));
        }
}

void melonTop(Tile& t) {
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            // The centre is 7.5 because the middle of 16 texels lies between 7 and 8.
            const double d = std::hypot(x - 7.5, y - 7.5);
            // Rings are one texel wide and repeat every three. At (11, 7) the distance is about
            // 3.54, which leaves 0.54 and is a ring; at (12, 7) it is about 4.53, which leaves
            // 1.53 and is not.
            const bool ring = std::fmod(d, 3.0) < 1.0;
            t.set(x, y, shade(ring ? Rgba{146, 172, 42} : Rgba{106, 140, 30}, t.rng.between(0.93, 1.07)));
        }
    t.rect(7, 7, 8, 8, Rgba{84, 70, 30}); // where the stem was
}

// The cauldron: dark iron, a rim seen from above, the inside, and a side on four short legs.
constexpr Rgba kCauldron{62, 62, 66};

void cauldronTop(Tile& t) {
    // Paints a rim two texels wide and skips the 12 x 12 texels in the middle, which stay clear.
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
            if (x < 2 || y < 2 || x > 13 || y > 13) t.set(x, y, shade(kCauldron, t.rng.between(0.9, 1.2)));
}

void cauldronInner(Tile& t) {
    // The same iron at 0.8 of its brightness, so the inside looks darker than the rim.
    t.noise(shade(kCauldron, 0.8), 0.06);
}

void cauldronSide(Tile& t) {
    t.noise(kCauldron, 0.08);
    t.rect(0, 0, 15, 1, shade(kCauldron, 1.25)); // the rim
    // Cuts an opening 8 texels wide into the bottom three rows. The noise fills the whole tile, so
    // the cut has to follow it.
    t.rect(4, 13, 11, 15, kClear);               // between the legs
    t.rect(0, 15, 3, 15, shade(kCauldron, 0.8));
}

void cauldronBottom(Tile& t) {
    t.noise(kCauldron, 0.08);
    t.bevel(1.15, 0.7);
}

void brewingStandBase(Tile& t) {
    t.noise(Rgba{118, 118, 118}, 0.05);
    t.bevel(1.12, 0.75);
}

void brewingStand(Tile& t) {
    t.art(
        {
            // clang-format off
            "................",
            ".......yy.......",
            ".......rr.......",
            ".......rr.......",
            "..rrrrrrrrrrrr..",
            "..w....rr....w..",
            ".www...rr...www.",
            ".www...rr...www.",
            "..w....rr....w..",
            ".......rr.......",
            ".......rr.......",
            ".......rr.......",
            ".......rr.......",
            ".......rr.......",
            "......rrrr......",
            "................",
            // clang-format on
        },
        [](char c) {
            if (c == 'y') return Rgba{230, 200, 80};       // the blaze rod's tip
            if (c == 'w') return Rgba{190, 210, 230, 200}; // the bottles
            // Covers the letter 'r', the rod and the arms. A letter without a test of its own
            // would take this colour too.
            return Rgba{140, 100, 60};
        });
}

void enchantingTop(Tile& t) {
    t.noise(Rgba{140, 30, 36}, 0.06); // the red cloth
    t.frame(Rgba{36, 26, 46});
    // The corners lie one texel inside the frame, at (1, 1), (1, 14), (14, 1) and (14, 14).
    for (const int c : {1, 14}) // the diamond corners
        for (const int r : {1, 14})
            t.set(c, r, Rgba{110, 230, 220});
}

void enchantingSide(Tile& t) {
    // The lower part is the same drawing as the table's bottom, so both show one material.
    obsidian(t);
    t.rect(0, 0, 15, 3, Rgba{150, 32, 40}); // the cloth hanging over the edge
    // A fringe below the cloth: single texels in columns 1, 4, 7, 10 and 13.
    for (int x = 1; x < kTile; x += 3)
        t.set(x, 4, Rgba{130, 28, 34});
}

// The End: pale yellow stone, the frame that holds the eyes, the egg.
constexpr Rgba kEndStone{220, 222, 160};

void endStone(Tile& t) {
    t.noise(kEndStone, 0.05);
    // More dark spots than light ones, and the light ones are painted last so they stay visible.
    for (int n = 0; n < 14; ++n)
        t.wrapSet(t.rng.below(kTile), t.rng.below(kTile), shade(kEndStone, 0.82));
    for (int n = 0; n < 6; ++n)
        t.wrapSet(t.rng.below(kTile), t.rng.below(kTile), Rgba{240, 242, 196});
}

void endFrameTop(Tile& t) {
    t.noise(Rgba{88, 126, 104}, 0.06);
    t.frame(Rgba{200, 204, 150});
    // The socket covers columns and rows 4 to 11, exactly the square that endFrameEye() fills. If
    // one moves, the other must move with it.
    t.rect(4, 4, 11, 11, Rgba{30, 56, 48}); // the socket of the eye
}

void endFrameSide(Tile& t) {
    // The side is end stone with a band of the frame's green over its top four rows.
    endStone(t);
    t.rect(0, 0, 15, 3, Rgba{88, 126, 104});
}

void endFrameEye(Tile& t) {
    // No background is drawn, so the tile is clear around the eye and can be laid over the frame's
    // top.
    t.art(
        {
            // clang-format off
            "................",
            "................",
            "................",
            "................",
            "......gggg......",
            ".....gGGGGg.....",
            "....gGGkkGGg....",
            "....gGkkkkGg....",
            "....gGkkkkGg....",
            "....gGGkkGGg....",
            ".....gGGGGg.....",
            "......gggg......",
            "................",
            "................",
            "................",
            "................",
            // clang-format on
        },
        [](char c) {
            if (c == 'g') return Rgba{24, 80, 64};
            if (c == 'G') return Rgba{48, 140, 104};
            return Rgba{10, 24, 20};
        });
}

void dragonEgg(Tile& t) {
    // The spread of 0.3 is wide, but on so dark a colour it moves a channel by a few steps only:
    // 20 varies from 14 to 26.
    t.noise(Rgba{20, 12, 26}, 0.3);
    for (int n = 0; n < 16; ++n)
        t.wrapSet(t.rng.below(kTile), t.rng.below(kTile), Rgba{90, 40, 120});
}

void netherBrick(Tile& t) {
    const Rgba mortar{30, 14, 18};
    for (int y = 0; y < kTile; ++y) {
        const int course = y / 4;
        // The same brick layout as bricks(): courses of four rows, shifted by half a brick on
        // every second one.
        const int offset = (course % 2) * 4;
        for (int x = 0; x < kTile; ++x) {
            if (y % 4 == 3 || (x + offset) % 8 == 7) {
                t.set(x, y, shade(mortar, t.rng.between(0.9, 1.1)));
                continue;
            }
            double f = t.rng.between(0.92, 1.08);
            // Lights the top row of each course, which bricks() does not do; that one varies the
            // tone by brick instead.
            if (y % 4 == 0) f *= 1.15;
            t.set(x, y, shade(Rgba{66, 32, 38}, f));
        }
    }
}

// Nether wart as it grows: small red sprouts, then taller stalks with swollen tips.
void netherWart(Tile& t, int stage) {
    const Rgba stalk{128, 24, 30};
    const Rgba bud{180, 44, 40};
    // Stages 0, 1 and 2 give stalks of 4, 8 and 12 texels. The table uses these three; at stage 3
    // a stalk would already take up the full tile.
    const int height = 4 + 4 * stage;
    for (const int x : {2, 7, 12}) {
        // Starts the stalk up to one row lower at random: at stage 2 in row 4 or 5, at stage 0 in
        // row 12 or 13.
        const int top = kTile - height + t.rng.below(2);
        for (int y = top; y < kTile; ++y)
            t.set(x + ((y + x) % 5 == 0 ? 1 : 0), y, shade(stalk, t.rng.between(0.85, 1.1)));
        // The tip grows with the stage: 2 x 1 texels at stage 0, 3 x 2 at stage 1 and 3 x 3 at
        // stage 2. It is painted after the stalk and covers its top.
        t.rect(x - (stage > 0 ? 1 : 0), top, x + 1, top + stage, shade(bud, t.rng.between(0.9, 1.1)));
    }
}

// ---- the liquids and fire of WLF.png --------------------------------------------------------

void water(Tile& t) {
    // Both colours carry alpha 180, so the mix leaves the whole surface equally see-through.
    const Rgba deep{30, 62, 212, 180};
    const Rgba crest{74, 118, 238, 180};
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            // The wave lies in 0 to 1. It is weighted by 0.6 and gets up to 0.15 of noise, so the
            // mix stays below 0.75 and the full crest colour isn't reached.
            const double wave = 0.5 + 0.5 * std::sin(x * 0.8 + y * 0.45 + std::sin(y * 1.3));
            t.set(x, y, mix(deep, crest, wave * 0.6 + t.rng.between(0.0, 0.15)));
        }
}

void lava(Tile& t) {
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            // The wave's 0.8 and the noise's 0.2 add up to at most 1, so mix() stays between its
            // two colours. Unlike water, both are opaque.
            const double heat = 0.5 + 0.5 * std::sin(x * 0.9 - y * 0.5 + std::sin(x * 0.7) * 1.5);
            t.set(x, y, mix(Rgba{196, 64, 10}, Rgba{255, 176, 40}, heat * 0.8 + t.rng.between(0.0, 0.2)));
        }
}

void fire(Tile& t) {
    // Tongues of flame rise from the bottom row to uneven heights, yellow low down, red at the tips.
    const double phase = t.rng.between(0.0, 6.0);
    for (int x = 0; x < kTile; ++x) {
        // Ranges from 3.5 to 15.5. phase is drawn once per tile and shifts the whole wave, while
        // the last term makes each column a little different.
        const double wave = 9.5 + 4.5 * std::sin(x * 1.2 + phase) + t.rng.between(-1.5, 1.5);
        // The cast drops the fraction, so 3.5 becomes 3 and is raised to 4. Every column thus has
        // some flame, and row 0 is left free by the tongues.
        const int height = std::clamp(static_cast<int>(wave), 4, 15);
        for (int y = kTile - 1; y >= kTile - height; --y) {
            // 0 at the bottom row and just under 1 at the tip: with height 10 the last value is
            // 0.9. It is relative to this column's height, so short tongues turn red as well.
            const double up = static_cast<double>(kTile - 1 - y) / height;
            // The noise can push the value below 0 or above 1, and mix() doesn't limit it, so it
            // is clamped here.
            const double t0 = std::clamp(up * 1.1 + t.rng.between(-0.12, 0.12), 0.0, 1.0);
            t.set(x, y, mix(Rgba{255, 230, 90}, Rgba{214, 52, 14}, t0));
        }
    }
    // Sparks fall in rows 0 to 4, on clear ground or on the tip of a tall tongue.
    for (int n = 0; n < 6; ++n)
        t.set(t.rng.below(kTile), t.rng.below(5), Rgba{240, 120, 30}); // sparks
}

// ---- the table of tiles --------------------------------------------------------------------

struct TileArt {
    // The place in the image and also the source of the tile's seed, so moving a drawing to
    // another number changes its random texels too. In the atlas it counts by rows of 16; in
    // WLF.png it is the row from the top.
    int tile;
    // Holds a plain drawing function or a lambda that fills in the colours for a shared one.
    std::function<void(Tile&)> draw;
};

// The order of entries is free, as each tile has its own seed and its own area. A number used
// twice would be drawn twice in the same place, with the later entry on top; a number not listed
// stays clear.
const std::vector<TileArt>& atlasTiles() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<TileArt> tiles = {
        {0, grassTop},
        {1, stone},
        {2, dirt},
        {3, grassSide},
        {4, [](Tile& t) { planks(t, kPlank); }},
        {6, smoothSlab},
        {8, bricks},
        {9, tntSide},
        {11, cobweb},
        {12, rose},
        {13, dandelion},
        {15,
         [](Tile& t) {
             // The same leafy shape is used again for tile 79 with a lighter green.
             sapling(t, Rgba{72, 150, 40}, false);
         }},
        {16, cobblestone},
        {17, bedrock},
        {18, sand},
        {19, gravel},
        {20, [](Tile& t) { bark(t, kOakBark, 0.12); }},
        {22,
         [](Tile& t) {
             metalBlock(t, Rgba{218, 218, 218});
         }},
        {23,
         [](Tile& t) {
             metalBlock(t, Rgba{246, 210, 60});
         }},
        {24,
         [](Tile& t) {
             metalBlock(t, Rgba{100, 220, 212});
         }},
        {27, chestSide},
        {28,
         [](Tile& t) {
             mushroom(t, Rgba{200, 30, 30}, true);
         }},
        {29,
         [](Tile& t) {
             mushroom(t, Rgba{150, 108, 80}, false);
         }},
        {32,
         [](Tile& t) {
             ore(t, Rgba{250, 214, 60}, 5);
         }},
        {33,
         [](Tile& t) {
             ore(t, Rgba{216, 176, 146}, 5);
         }},
        {34,
         [](Tile& t) {
             ore(t, Rgba{36, 36, 36}, 6);
         }},
        {35, bookshelf},
        {36, mossyCobblestone},
        {37, obsidian},
        {43, craftingTable},
        {44, [](Tile& t) { furnace(t, false); }},
        {46, dispenser},
        {48, sponge},
        {49, glass},
        {50,
         [](Tile& t) {
             ore(t, Rgba{96, 230, 226}, 5);
         }},
        {51,
         [](Tile& t) {
             ore(t, Rgba{220, 20, 20}, 6);
         }},
        {53,
         [](Tile& t) {
             leaves(t, Rgba{40, 112, 28}, 0.2);
         }},
        {55, deadBush},
        {61, [](Tile& t) { furnace(t, true); }},
        {63,
         [](Tile& t) {
             sapling(t, Rgba{40, 96, 52}, true);
         }},
        {66, snow},
        {67, ice},
        {70, cactusSide},
        {72, clay},
        {73, sugarCane},
        {74, noteBlock},
        {79,
         [](Tile& t) {
             sapling(t, Rgba{116, 170, 70}, false);
         }},
        {82, spawner},
        {83, ladder},
        {84, trapdoor},
        {95, wheat},
        {97,
         [](Tile& t) {
             door(t, Rgba{140, 104, 60}, true);
         }},
        {98,
         [](Tile& t) {
             door(t, Rgba{200, 200, 200}, false);
         }},
        {103, netherrack},
        {104, soulSand},
        {105, glowstone},
        {115, unlitRedstoneTorch},
        {116,
         [](Tile& t) {
             bark(t, Rgba{62, 42, 22}, 0.1);
         }},
        {117, birchBark},
        {119, [](Tile& t) { pumpkin(t, false); }},
        {120, [](Tile& t) { pumpkin(t, true); }},
        {121, cakeTop},
        {128,
         [](Tile& t) {
             // kClear as the plate means plain rails; tile 195 passes a red plate instead.
             rails(t, Rgba{150, 150, 156}, kClear);
         }},
        {131, [](Tile& t) { repeater(t, false); }},
        {132,
         [](Tile& t) {
             leaves(t, Rgba{112, 164, 64}, 0.2);
         }},
        {133,
         [](Tile& t) {
             leaves(t, Rgba{44, 92, 56}, 0.2);
         }},
        {134, bedTop},
        {144,
         [](Tile& t) {
             metalBlock(t, Rgba{32, 70, 150});
         }},
        {147, [](Tile& t) { repeater(t, true); }},
        {148, portal},
        {160,
         [](Tile& t) {
             ore(t, Rgba{30, 60, 170}, 6);
         }},
        {164, redstoneWire},
        {179,
         [](Tile& t) {
             rails(t, Rgba{236, 196, 60}, kClear);
         }},
        {195,
         [](Tile& t) {
             rails(t, Rgba{150, 150, 156}, Rgba{160, 40, 30});
         }},
        {208, sandstone},
        // Blocks of Beta 1.8 to release 1.1 and the pistons and farmland of Beta 1.7.3, each at the
        // place the game's own terrain.png of release 1.1 keeps it (so that an atlas of that time
        // lines up). Positions as listed by the tile tables of other open tools for that atlas
        // (e.g. the terrain.png row lists of the ProgrammerArt texture pack's stitching data):
        //   54 stone brick, 100 mossy, 101 cracked (monster eggs use 1, 16 and 54);
        //   76 lily pad; 77 mycelium side, 78 mycelium top; 85 iron bars;
        //   86 farmland wet, 87 farmland dry;
        //   106 piston top sticky, 107 piston top, 108 piston side, 109 bottom, 110 inner;
        //   111 stem, 127 stem bent to its fruit;
        //   125 red mushroom cap, 126 brown cap, 141 mushroom stem, 142 pores (inside);
        //   136 melon side, 137 melon top; 143 vines;
        //   138 cauldron top, 139 inside, 154 side, 155 bottom;
        //   156 brewing stand base, 157 brewing stand;
        //   158 end portal frame top, 159 side, 174 its eye; 175 end stone; 167 dragon egg;
        //   166 enchantment table top, 182 side, 183 bottom;
        //   224 nether brick; 226, 227, 228 nether wart as it grows.
        // Glass panes use the glass tile 49 and fence gates the planks 4. The game keeps the
        // pane's edge at 148, which here holds the portal, so the edge gets no tile.
        {54, stoneBricks},
        {100, mossyStoneBricks},
        {101, crackedStoneBricks},
        {76, lilyPad},
        {77,
         [](Tile& t) {
             // Dirt first, then the same uneven fringe as in grassSide(), 2 to 5 texels deep and
             // one shallower in columns 2, 7 and 12.
             dirt(t);
             for (int x = 0; x < kTile; ++x) { // the mycelium over the dirt
                 const int depth = 3 + t.rng.below(3) - (x % 5 == 2 ? 1 : 0);
                 for (int y = 0; y < depth; ++y)
                     t.set(x, y, shade(Rgba{112, 98, 110}, t.rng.between(0.9, 1.1)));
             }
         }},
        {78,
         [](Tile& t) {
             t.noise(Rgba{112, 98, 110}, 0.08);
             // Up to 18 spots, lighter or darker than the ground with equal chance.
             for (int n = 0; n < 18; ++n)
                 t.wrapSet(t.rng.below(kTile), t.rng.below(kTile),
                           t.rng.chance(0.5) ? Rgba{146, 128, 146} : Rgba{84, 72, 84});
         }},
        {85, ironBars},
        {86, [](Tile& t) { farmland(t, true); }},
        {87, [](Tile& t) { farmland(t, false); }},
        {106, [](Tile& t) { pistonTop(t, true); }},
        {107, [](Tile& t) { pistonTop(t, false); }},
        {108, pistonSide},
        {109, pistonBottom},
        {110, pistonInner},
        {111, [](Tile& t) { stem(t, false); }},
        {127, [](Tile& t) { stem(t, true); }},
        {125,
         [](Tile& t) {
             mushroomCap(t, Rgba{184, 30, 28}, 7);
         }},
        {126,
         [](Tile& t) {
             // No spots, so this cap is noise alone.
             mushroomCap(t, Rgba{142, 106, 78}, 0);
         }},
        {141, mushroomStem},
        {142, mushroomPores},
        {136, melonSide},
        {137, melonTop},
        {143, vines},
        {138, cauldronTop},
        {139, cauldronInner},
        {154, cauldronSide},
        {155, cauldronBottom},
        {156, brewingStandBase},
        {157, brewingStand},
        {158, endFrameTop},
        {159, endFrameSide},
        {174, endFrameEye},
        {175, endStone},
        {167, dragonEgg},
        {166, enchantingTop},
        {182, enchantingSide},
        {183, obsidian},
        {224, netherBrick},
        {226, [](Tile& t) { netherWart(t, 0); }},
        {227, [](Tile& t) { netherWart(t, 1); }},
        {228, [](Tile& t) { netherWart(t, 2); }},
        // wool, by data value: white, orange, magenta, light blue, yellow, lime, pink, gray,
        // light gray, cyan, purple, blue, brown, green, red, black
        {64,
         [](Tile& t) {
             wool(t, Rgba{234, 234, 234});
         }},
        {210,
         [](Tile& t) {
             // From here the numbers go down by 16, one atlas row up per colour in column 2, until
             // 114. White at 64 stands apart.
             wool(t, Rgba{234, 128, 52});
         }},
        {194,
         [](Tile& t) {
             wool(t, Rgba{190, 72, 200});
         }},
        {178,
         [](Tile& t) {
             wool(t, Rgba{110, 146, 214});
         }},
        {162,
         [](Tile& t) {
             wool(t, Rgba{222, 206, 44});
         }},
        {146,
         [](Tile& t) {
             wool(t, Rgba{68, 186, 56});
         }},
        {130,
         [](Tile& t) {
             wool(t, Rgba{220, 144, 166});
         }},
        {114,
         [](Tile& t) {
             wool(t, Rgba{68, 68, 68});
         }},
        {225,
         [](Tile& t) {
             // The second half continues in column 1, from row 14 at 225 up to row 7 at 113.
             wool(t, Rgba{160, 166, 166});
         }},
        {209,
         [](Tile& t) {
             wool(t, Rgba{40, 120, 146});
         }},
        {193,
         [](Tile& t) {
             wool(t, Rgba{128, 56, 190});
         }},
        {177,
         [](Tile& t) {
             wool(t, Rgba{44, 58, 150});
         }},
        {161,
         [](Tile& t) {
             wool(t, Rgba{86, 54, 30});
         }},
        {145,
         [](Tile& t) {
             wool(t, Rgba{54, 76, 26});
         }},
        {129,
         [](Tile& t) {
             wool(t, Rgba{160, 44, 40});
         }},
        {113,
         [](Tile& t) {
             wool(t, Rgba{26, 24, 24});
         }},
    };
    return tiles;
}

// The numbers here are rows of one column: tile 1 starts at y = 16 and tile 2 at y = 32.
const std::vector<TileArt>& liquidTiles() { // WLF.png, from the top
    static const std::vector<TileArt> tiles = {{0, water}, {1, lava}, {2, fire}};
    return tiles;
}

} // namespace

// Returns 2 for wrong arguments, 1 if an image could not be written and 0 otherwise. Both images
// are drawn in memory before the first file is opened.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: paint_textures <out folder>\n");
        return 2;
    }
    // The folder must exist already; libpng opens the files but doesn't create folders, so a
    // missing one ends in the error below.
    const std::string folder = argv[1];

    // 256 / 16 gives 16 tiles per row and column, which is what the division and remainder by 16
    // below rely on.
    Image atlas(256, 256);
    for (const TileArt& art : atlasTiles()) {
        // Tile 54 has column 54 % 16 = 6 and row 54 / 16 = 3, so its corner is at (96, 48) and its
        // seed is 55. The Tile lives for one drawing, so each one starts a fresh random sequence.
        Tile tile(atlas, (art.tile % 16) * kTile, (art.tile / 16) * kTile,
                  static_cast<std::uint32_t>(art.tile) + 1);
        art.draw(tile);
    }
    Image liquids(16, 48);
    for (const TileArt& art : liquidTiles()) {
        // Seeds 1001 to 1003 lie clear of those of the atlas, whose highest tile, 228, has seed
        // 229; otherwise water would share a sequence with tile 0.
        Tile tile(liquids, 0, art.tile * kTile, static_cast<std::uint32_t>(art.tile) + 1001);
        art.draw(tile);
    }

    // Collects the result instead of stopping at the first failure, so the second image is still
    // tried and each failure gets its own message.
    bool ok = true;
    // The pairs hold pointers, so the images are not copied into the list.
    for (const auto& [image, name] : {std::pair<const Image*, const char*>{&atlas, "texture.png"},
                                      std::pair<const Image*, const char*>{&liquids, "WLF.png"}}) {
        const std::string path = folder + "/" + name;
        if (!image->write(path)) {
            std::fprintf(stderr, "paint_textures: could not write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
