/*
 * Builds and edits the list of layer heights behind the picker window. Heights enter the list from
 * a filter text through populatelist, or from the text boxes through addToList and addMultiple,
 * which both insert through addThis. Entries are kept as text, so duplicates are found by
 * comparing text while positions are found by comparing values. Input that fails a check leaves
 * the list and the boxes as they were. confirmedList turns the entries back into a filter text.
 */
#include "editor/layer_picker.h"

#include <algorithm>
#include <array>

#include "editor/blank_text.h"
#include "editor/number_text.h"

namespace ravelin {

namespace {

constexpr std::array<std::string_view, 12> kLegendLines{
    "128 The void",
    "127 Highest Level",
    "84  Above highest sand",
    "68  Above highest Iron ore",
    "64  Above sea level",
    "36  Above highest Lapis Lazuli and Gold",
    "32  Above lava level (nether)",
    "20  Above highest Diamond and Redstone",
    "11  Above lava level",
    "5   Above highest Bedrock",
    "0   Solid bedrock",
    "-1  The Void",
};

// Both bounds are excluded and fractions pass: -0.5 and 127.5 are heights, -1 and 128 are not.
bool isHeight(double value) {
    return value > -1 && value < 128;
}

} // namespace

std::string LayerPicker::legend() {
    std::string text;
    for (std::string_view line : kLegendLines) {
        if (!text.empty()) text += '\r';
        text += line;
    }
    return text;
}

void LayerPicker::setHeightText(std::string text) {
    heightText_ = std::move(text);
    defaultButton_ = LayerPickerDefault::AddToList;
}

void LayerPicker::setRangeFromText(std::string text) {
    rangeFromText_ = std::move(text);
    defaultButton_ = LayerPickerDefault::AddMultiple;
}

void LayerPicker::setRangeToText(std::string text) {
    rangeToText_ = std::move(text);
    defaultButton_ = LayerPickerDefault::AddMultiple;
}

void LayerPicker::populatelist(std::string_view layerFilterText) {
    list_.clear();
    for (std::string& piece : splitAtBlanks(layerFilterText)) {
        if (!readsAsNumber(piece) || !isHeight(leadingValue(piece))) continue;
        // The comparison is by text, so "7" and "7.0" both stay as separate entries. It has to run
        // before the piece is moved into the list.
        const bool taken = std::any_of(list_.begin(), list_.end(),
                                       [&](const CheckedEntry& entry) { return entry.text == piece; });
        if (!taken) list_.push_back({std::move(piece), false});
    }
}

void LayerPicker::addThis(double height) {
    const std::string text = formatNumber(height);
    bool present = false;
    std::size_t position = 0;
    // Every entry counts: in a list that is not sorted the last entry below the height decides.
    for (std::size_t i = 0; i < list_.size(); ++i) {
        if (list_[i].text == text) present = true;
        // With the entries 5, 20, 10 and the height 12, the position is first 1, then 3 because 10
        // is also below 12, so 12 goes to the end.
        if (leadingValue(list_[i].text) < height) position = i + 1;
    }
    if (!present)
        list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(position), CheckedEntry{text, false});
}

void LayerPicker::addToList() {
    const double value = leadingValue(heightText_);
    if (!isExactly(heightText_, value) || !isHeight(value)) return;
    addThis(value);
    // Going through the setter also leaves "Add to list" as the default button, ready for the next
    // height.
    setHeightText("");
}

void LayerPicker::addMultiple() {
    double low = leadingValue(rangeFromText_);
    double high = leadingValue(rangeToText_);
    if (low < 0 || low > 127 || high < 0 || high > 127) return;
    // An empty box has the leading value 0 and so passes the range test; it is refused here
    // because 0 is written back as "0", not as an empty text.
    if (!isExactly(rangeFromText_, low) || !isExactly(rangeToText_, high)) return;
    // The bounds may be typed in either order. Steps of 1 start at the lower one, so 2.5 to 5 adds
    // 2.5, 3.5 and 4.5.
    if (high < low) std::swap(low, high);
    // At most 128 steps: both bounds lie within 0 to 127.
    for (double height = low; height <= high; height += 1)
        addThis(height);
}

void LayerPicker::removeChecked() {
    std::erase_if(list_, [](const CheckedEntry& entry) { return entry.checked; });
}

std::string LayerPicker::confirmedList() const {
    std::string text;
    for (const CheckedEntry& entry : list_) {
        text += entry.text;
        text += ' ';
    }
    return text;
}

} // namespace ravelin
