#pragma once
// What the three-dimensional views share for every cell: whether a cell can be seen at all, the
// brightnesses and shade bases of its faces, and the small sprites of composited pixels that each
// kind of block leaves in the image.
//
// Every cell becomes a sprite composited behind what the image already holds, so the views visit
// cells from the nearest to the farthest and from the top down.

#include "image/colour.h"
#include "render/colour/block_colour.h"
#include "render/colour/cell_lighting.h"
#include "render/colour/crt_random.h"
#include "world/format/block_ids.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace ravelin {

class ImageBuffer;
class MapRenderer;
struct RenderOptions;

struct CellPosition {
    int x;
    int z;
    int y;
};

// A pixel relative to a chunk's spot.
struct SpotOffset {
    int column;
    int row;
};

// The options a view reads for every cell, taken once per chunk.
struct ProjectionSettings {
    explicit ProjectionSettings(const RenderOptions& options);

    LightingOptions lighting;
    double sun;    // the sun factor of dayNight
    int onlyBlock; // 0 when every block is drawn
    double granularity;
};

// A visible cell: its id, what lies above it, and the shade bases of its faces,
// each 0.8 x brightness + 0.4 x y.
struct CellFaces {
    int id = block_id::kAir;
    int aboveId = block_id::kAir;
    int overlay = 0;         // the colour id of a flat overlay lying on the cell, else 0
    int aboveBrightness = 0; // B_above (taken two cells up under a flat overlay)
    double top = 0.0;        // from B_above
    double cell = 0.0;       // from the cell's own brightness
    double frontZ = 0.0;     // from the front neighbour along z (the one front of the oblique view)
    double frontX = 0.0;     // from the front neighbour along x
};

// The tests that decide whether a cell is drawn, and its brightnesses when it is. `fronts` holds the
// view's front neighbours: the z neighbour first, then the x neighbour when the view has one. Returns
// false when the cell is passed over: a flat overlay (drawn as the top of the block under it), air
// without an overlay on it, or a cell hidden on every tested side, unless a single block is selected
// and the cell holds it (then that block is drawn wherever it lies, and nothing else is).
bool visibleCell(const MapRenderer& renderer, const ProjectionSettings& settings, CellPosition cell,
                 std::span<const CellPosition> fronts, CellFaces& faces);

// The faces of a cell that visibleCell is known to draw (candidateCells named it), without its
// tests: what visibleCell would give it.
void shownCellFaces(const MapRenderer& renderer, const ProjectionSettings& settings, CellPosition cell,
                    std::span<const CellPosition> fronts, CellFaces& faces);

// The first layer whose cells a view must walk: the highest layer holding a block. Every cell above
// it is air under air, which no view draws; cave mode, which colours every cell, walks from 128.
int firstWalkedLayer(const MapRenderer& renderer, const RenderOptions& options);

// Water and ice in the diagonal views: drawn under air, or at a side where the next cell along z or x
// inside the chunk is air (whatever the view's turn).
bool diagonalWaterShows(const MapRenderer& renderer, CellPosition cell, int aboveId);

// Which colour a sprite pixel gets. Each write draws its own colour (and so its own random texel),
// except Shared, which is one colour given for the whole sprite.
enum class Paint : std::uint8_t {
    Top,       // the cell's top: the overlay lying on it, else its own colour
    Own,       // the cell's id
    Dirt,      // the side of a grass block in the oblique and oblique-angled views
    GrassSide, // the side of a grass block in the isometric view
    Planks,    // the stick of a torch in the isometric view
    Shared,
};

// Which shade base a write multiplies by its factor; Fixed takes the factor as the shade itself.
enum class ShadeBase : std::uint8_t { Top, Cell, FrontZ, FrontX, AboveBrightness, Fixed };

// How far from its anchor a sprite's pixels may lie, in columns and rows (exclusive).
inline constexpr int kSpriteReach = 4;

// One pixel of a sprite: its place relative to the sprite's anchor, its colour and its shade
// trunc(base x factor).
struct SpriteWrite {
    std::int8_t column;
    std::int8_t row;
    Paint paint;
    ShadeBase base;
    double factor;
};

// One write of a chunk's sprites, recorded while the chunk's cells are walked and replayed into
// the image later, in the same order. Walking the cells needs only the chunk's arrays, so it can
// run on a worker thread; the replay draws the colours (and with them the random numbers) and
// composites them on the drawing thread. Rows and columns are relative to the chunk's spot.
enum class SpriteOpKind : std::uint8_t {
    Put,          // `colour` at the shade, worked out when recording; `id` random numbers are drawn
    Draw,         // blockColour(id) at the shade
    SharedColour, // draws blockColour(id) with alpha 128 for the SharedPut writes that follow
    SharedPut,    // the shared colour at the shade
    FixedSprite,  // the list's fixed sprite in `colour`, shaded from `shade`; no random number is drawn
    Flicker,      // fire: a random number decides whether its blockColour goes in at 128
    Skip,         // `id` random numbers drawn for writes that fell on pixels the chunk had made opaque
    Cell,         // the writes that follow are of the cell at height `id` whose top face is drawn at
                  // (column, row); recorded only for lists that keep the block of each pixel
};

struct SpriteOp {
    std::int16_t column;
    std::int16_t row;
    SpriteOpKind kind;
    std::uint16_t id;
    Colour colour;
    std::int32_t shade;
};

// The ops of a list: a vector whose storage is only ever grown, so that a list reused for chunk
// after chunk stops allocating, and whose append is a store and a count (a chunk records tens of
// thousands of ops).
class SpriteOps {
  public:
    void push_back(const SpriteOp& op) {
        if (size_ == storage_.size()) grow();
        storage_[size_++] = op;
    }
    void clear() { size_ = 0; }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    SpriteOp& back() { return storage_[size_ - 1]; }
    const SpriteOp* begin() const { return storage_.data(); }
    const SpriteOp* end() const { return storage_.data() + size_; }

  private:
    [[gnu::noinline]] void grow() { storage_.resize(std::max<std::size_t>(4096, 2 * storage_.size())); }

    std::vector<SpriteOp> storage_;
    std::size_t size_ = 0;
};

struct SpriteList {
    SpriteOps ops;
    // Whether the recording names the cell of each sprite (Cell ops), for an image that keeps the
    // block of every pixel. Kept by clear().
    bool cells = false;
    // The writes of every FixedSprite op (one cave sprite per view), each shaded by trunc(shade x
    // factor).
    std::span<const SpriteWrite> fixedSprite;

    void clear() {
        ops.clear();
        fixedSprite = {};
    }
};

// Records the sprites of one chunk. Without texture noise every colour is known when recording
// (the renderer's tile colours are read then), and the replay only counts the random numbers.
//
// A write of an opaque colour leaves its pixel opaque whatever the pixel held, and nothing changes
// an opaque pixel. So a write that falls on a pixel an earlier write of the same chunk made opaque
// can do nothing but draw its random number: it is recorded as that number alone.
class SpritePainter {
  public:
    SpritePainter(SpriteList& list, const MapRenderer& renderer, double granularity);

    // The writes in order at the anchor (column, row), each drawing its own colour.
    void paint(int column, int row, std::span<const SpriteWrite> writes, const CellFaces& faces);
    // The writes in one colour of `id` made half transparent (water and ice).
    void paintShared(int column, int row, std::span<const SpriteWrite> writes, const CellFaces& faces,
                     int id);
    // The writes in a colour that is known now (cave mode), shaded from faces.cell, which must be a
    // whole number; one op stands for the whole sprite, and every call on a list passes the same
    // writes.
    void paintFixed(int column, int row, std::span<const SpriteWrite> writes, const CellFaces& faces,
                    Colour colour);
    // One flickering fire pixel.
    void flicker(int column, int row);
    // The writes from now on are of the cell at height y whose top face is drawn at (column, row).
    // Its Cell op is recorded before the first of them that may change a pixel, if any.
    void cellBegins(int column, int row, int y);

    // Whether every pixel the writes at the anchor fall on was made opaque by earlier writes of the
    // chunk: such a sprite changes no pixel, and paint() would record its random numbers alone.
    bool covered(int column, int row, std::span<const SpriteWrite> writes) const;
    // What paint() records for a covered sprite: the random numbers its colours would draw. Only
    // faces.id and faces.overlay are read, so the brightnesses need not be worked out.
    void paintCovered(std::span<const SpriteWrite> writes, const CellFaces& faces);

  private:
    // An op that may change a pixel, after the Cell op of its cell when one waits.
    void add(int column, int row, SpriteOpKind kind, int id, Colour colour, int shade);
    void append(int column, int row, SpriteOpKind kind, int id, Colour colour, int shade);
    [[gnu::noinline]] void flushCell();
    // A colour of `id`: resolved into a Put when the colours are known, else left to the replay.
    void addColour(int column, int row, int id, int shade);
    void skip(int draws);
    // Whether an earlier write of this chunk left the pixel opaque; pixels beyond the footprints of
    // all views are not followed.
    bool opaque(int column, int row) const;
    void markOpaque(int column, int row);

    SpriteList& list_;
    const PlainBlockColours colours_; // without noise: the colours; always: their alphas and draws
    const bool resolve_;
    std::vector<std::uint8_t> opaque_;
    SpriteOp pendingCell_{};
    bool cellPending_ = false;
};

// Rows of the image, from `begin` up to but not including `end`.
struct RowBand {
    std::int64_t begin = std::numeric_limits<std::int64_t>::min();
    std::int64_t end = std::numeric_limits<std::int64_t>::max();
};

// Composites recorded sprites into the image with the chunk's spot at (x0, y0), drawing the random
// numbers from renderer.random. Pixels outside the image or the band are never written, but their
// colours are still drawn, so that the random texels of the cells do not depend on where the image
// or the band ends: a chunk replayed into each band of the image in turn, starting each time from
// its own starting state, leaves the pixels of one whole replay.
void replaySprites(const SpriteList& list, ImageBuffer& image, MapRenderer& renderer, std::int64_t x0,
                   std::int64_t y0, double granularity, RowBand band = {});

// The generator's state after replaying the list from `start`, worked out without drawing: the
// numbers are counted and jumped over, and only fire flickers, whose numbers decide whether they
// draw one more, are stepped through. Chained over the chunks in drawing order, it gives every
// chunk its own starting state.
CrtRandom randomAfter(const SpriteList& list, CrtRandom start);

} // namespace ravelin
