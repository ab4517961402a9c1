// The window module's side (ravelin_g_renderer_window.so, loaded only when the renderer starts without words).
#include "window/render_window_model.h"

#include <cstdint>

namespace ravelin {

namespace {

// The byte length of the first `characters` characters of UTF-8 text.
std::size_t prefixLength(std::string_view text, std::size_t characters) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes belong to the character before them.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Stopping at the first byte of the character after the limit means the cut never splits a
        // multi-byte character. For "aéb" and a limit of 2, the bytes start characters at 0, 1 and
        // 3, so the result is 3 and "aé" is kept whole.
        if (count == characters) return i;
        ++count;
    }
    return text.size();
}

} // namespace

RenderWindowModel::RenderWindowModel() {
    options_.worldSelector = 1;
    options_.style = kStyleNormal;
    options_.layerFilter.fill(1);
    options_.blockFilter.fill(1);
    setSliders(0, kNoiseSliderStart);
}

void RenderWindowModel::selectWorld(int n) {
    // A number outside 1 to 6 leaves both the chosen world and the state of the path box alone.
    if (n < 1 || n > 6) return;
    options_.worldSelector = n;
    // Only the right to edit changes here; a path already typed stays in the options when a
    // numbered world is chosen.
    pathEditable_ = n == 6;
}

void RenderWindowModel::selectStyle(int id) {
    using namespace window_id;
    // After Slice, choosing Oblique leaves the slice box editable while Normal locks it. The slice
    // level itself survives every change of style.
    switch (id) {
    case kNormal:
        options_.style = kStyleNormal;
        sliceEditable_ = false;
        break;
    case kHeightmap:
        options_.style = kStyleHeightColour;
        sliceEditable_ = false;
        break;
    case kSlice:
        options_.style = kStyleSlice;
        sliceEditable_ = true;
        break;
    // These leave the slice box as it was.
    case kHeightgray:
        options_.style = kStyleHeightGray;
        break;
    case kOblique:
        options_.style = kStyleOblique;
        break;
    case kObliqueAngled:
        options_.style = kStyleObliqueAngled;
        break;
    case kIsometric:
        options_.style = kStyleIsometric;
        break;
    default:
        break;
    }
}

void RenderWindowModel::setCustomPath(std::string_view text) {
    options_.customPath = std::string(text.substr(0, prefixLength(text, kCustomPathCharacters)));
}

void RenderWindowModel::setSliceText(std::string_view text) {
    options_.sliceLevel = readBoxNumber(text);
}

void RenderWindowModel::setOnlyText(std::string_view text) {
    options_.onlyBlock = readBoxNumber(text);
}

void RenderWindowModel::setCheck(int id, bool checked) {
    using namespace window_id;
    switch (id) {
    case kIgnoreWater:
        // The option says whether water is drawn and the box whether it is ignored, so the state
        // is inverted.
        options_.water = !checked;
        break;
    case kFlip:
        options_.flip = checked ? 1 : 0;
        break;
    case kRotate:
        options_.rotate = checked ? 1 : 0;
        break;
    case kCaveMode:
        options_.cave = checked ? 1 : 0;
        break;
    default:
        break;
    }
}

void RenderWindowModel::setSliders(int dayPosition, int noisePosition) {
    options_.dayNight = dayPosition;
    options_.granularity = noisePosition;
}

std::optional<RenderOptions> RenderWindowModel::takeRenderRequest() {
    if (!options_.renderRequested) return std::nullopt;
    // Cleared before the copy is made, so the options handed out carry no pending request and a
    // second call without another press gives nothing.
    options_.renderRequested = false;
    return options_;
}

int readBoxNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::uint64_t value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        digits = true;
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        // Tested after each digit, so the value is at most 4294967295 before the next
        // multiplication and 64 bits cannot overflow, however long the text is.
        if (value > UINT32_MAX) return 0;
    }
    // A sign is not a digit, so "-5" ends here with 0, while "12abc" has already stopped at 12.
    if (!digits) return 0;
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

} // namespace ravelin
