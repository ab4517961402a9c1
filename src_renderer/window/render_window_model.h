#pragma once
// The window module's side (ravelin_g_renderer_window.so, loaded only when the renderer starts without words).
// The deprecated render window without its widgets: the options its controls write, which of its
// boxes can be edited, and the render that RENDER! asks for. Each handler is what the window does
// for the command of one control; everything the window does not offer keeps the start-up
// defaults of RenderOptions. No Qt here: the tests drive it as it stands.

#include "options/render_options.h"

#include <optional>
#include <string>
#include <string_view>

namespace ravelin {

// The controls' ids, which the widgets carry as their object names.
namespace window_id {
inline constexpr int kWorld1 = 10001; // World 1 to World 5: 10001 to 10005
inline constexpr int kCustom = 10006;
inline constexpr int kCustomPath = 10456;
inline constexpr int kNormal = 10011;
inline constexpr int kHeightmap = 10012;
inline constexpr int kHeightgray = 10019;
inline constexpr int kSlice = 10013;
inline constexpr int kOblique = 10016;
inline constexpr int kObliqueAngled = 10017;
inline constexpr int kIsometric = 10018;
inline constexpr int kSliceBox = 10015;
inline constexpr int kOnlyBox = 10056;
inline constexpr int kLabel = 10040;
inline constexpr int kIgnoreWater = 10021;
inline constexpr int kFlip = 10022;
inline constexpr int kRotate = 10023;
inline constexpr int kCaveMode = 10024;
inline constexpr int kSliderLabel = 11113;
inline constexpr int kDaySlider = 10051;
inline constexpr int kNoiseSlider = 10050;
inline constexpr int kRender = 10030;
inline constexpr int kProgress = 10031;
} // namespace window_id

// The two sliders. Day: 0 day, 1 twilight, 2 night. Noise: the granularity itself, 0 (flat) to 8,
// where a block's colour is one of its tile's own texels; the window asks for position 4 at start.
inline constexpr int kDaySliderMaximum = 2;
inline constexpr int kNoiseSliderMaximum = 8;
inline constexpr int kNoiseSliderStart = 4;

// The path box keeps at most this many characters.
inline constexpr std::size_t kCustomPathCharacters = 199;

class RenderWindowModel {
  public:
    // "World 1" and "Normal" chosen, both sliders read at their start positions.
    RenderWindowModel();

    const RenderOptions& options() const { return options_; }
    bool pathEditable() const { return pathEditable_; }
    bool sliceEditable() const { return sliceEditable_; }

    // "World 1" to "World 5" (n 1 to 5) and "Custom" (n 6, the path box becomes editable).
    void selectWorld(int n);
    // A style button by its id; ids of no style button change nothing.
    void selectStyle(int id);
    // The path box's text; only its first 199 characters are kept.
    void setCustomPath(std::string_view text);
    // The slice and "Only" boxes: the unsigned number the text starts with, 0 when none.
    void setSliceText(std::string_view text);
    void setOnlyText(std::string_view text);
    // A check box by its id and its checked state.
    void setCheck(int id, bool checked);
    // Either slider moved: both positions are read.
    void setSliders(int dayPosition, int noisePosition);
    // RENDER!.
    void pressRender() { options_.renderRequested = true; }
    // The options of the requested render, copied so that the controls may go on changing the
    // window's own; nothing when none was requested. The request is taken.
    std::optional<RenderOptions> takeRenderRequest();

  private:
    RenderOptions options_;
    bool pathEditable_ = false;
    bool sliceEditable_ = false;
};

// The number a box holds as the window reads it: blanks, then decimal digits up to the first other
// character; no digits, or a value beyond 32 bits, give 0. A value above the range of int wraps as
// the original's unsigned-to-int assignment did.
int readBoxNumber(std::string_view text);

} // namespace ravelin
