#pragma once
// The main window's two widths and its three option panels.
//
// Sizes are kept in twips, 15 to a pixel. The window is compact (the editor column alone) or wide
// (with the middle buttons, the stack and the job options). The panels share one place in the
// editor column; at most one is shown.

#include <array>
#include <cstddef>

namespace ravelin {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kCompactWidthTwips = 5250;
inline constexpr int kWideWidthTwips = 12600;
// A width up to this counts as compact.
inline constexpr int kCompactLimitTwips = 6000;
// As designed, wider than both widths, so the first switch at start-up makes it compact.
inline constexpr int kDesignWidthTwips = 12720;
// Where the shown panel stands (`framelocation`).
inline constexpr int kPanelLeftTwips = 120;
inline constexpr int kPanelTopTwips = 4080;

constexpr int twipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

// `toggleAdvanced`: the width after a switch from the given width.
constexpr int toggledWidthTwips(int widthTwips) {
    return widthTwips <= kCompactLimitTwips ? kWideWidthTwips : kCompactWidthTwips;
}

enum class Panel { Location, Unusual, Removed };
inline constexpr std::size_t kPanelCount = 3;

class OptionPanels {
  public:
    bool isShown(Panel panel) const { return shown_[static_cast<std::size_t>(panel)]; }
    // `hideframes`.
    void hideAll() { shown_ = {}; }
    // A panel button: a hidden panel is shown alone; the shown panel is hidden.
    void toggle(Panel panel) {
        if (!isShown(panel)) hideAll();
        shown_[static_cast<std::size_t>(panel)] = !isShown(panel);
    }

  private:
    std::array<bool, kPanelCount> shown_{};
};

} // namespace ravelin
