#pragma once
// The layer picker ("Select layers"): builds the list of layer heights for the main window's layer
// filter. Heights are 0 to 127; input that fails a test is ignored without a message. The main
// window's filter changes only on confirm.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor/checked_entry.h"

namespace ravelin {

// The button that the Enter key presses.
enum class LayerPickerDefault { None, AddToList, AddMultiple };

class LayerPicker {
  public:
    // The window is created from the main window's layer filter text.
    explicit LayerPicker(std::string_view layerFilterText) { populatelist(layerFilterText); }

    // The legend of notable heights: twelve lines joined by a carriage return alone.
    static std::string legend();

    // The three boxes: one height (`Text1`), the bounds of a range (`Text2`, `Text3`).
    const std::string& heightText() const { return heightText_; }
    const std::string& rangeFromText() const { return rangeFromText_; }
    const std::string& rangeToText() const { return rangeToText_; }
    void setHeightText(std::string text);
    void setRangeFromText(std::string text);
    void setRangeToText(std::string text);
    LayerPickerDefault defaultButton() const { return defaultButton_; }

    // The chosen heights as text (`List1`).
    const std::vector<CheckedEntry>& list() const { return list_; }
    void setChecked(std::size_t row, bool checked) { setCheckedAt(list_, row, checked); }

    // Rebuilds the list from a layer filter text: each piece that reads as a number from above -1 to
    // below 128, once (compared as text), in order.
    void populatelist(std::string_view layerFilterText);
    // Adds a height after the last entry whose value is below it, unless the list holds it already.
    void addThis(double height);

    // "Add to list": the height box when it is exactly a number from above -1 to below 128; the box
    // is emptied.
    void addToList();
    // "Add multiple": every height from the lower bound to the upper, both 0 to 127 and exactly
    // numbers; the boxes keep their texts.
    void addMultiple();
    // "Remove checked", "Clear list".
    void removeChecked();
    void clearList() { list_.clear(); }
    // "Confirm": the list for the layer filter, each height followed by one blank.
    std::string confirmedList() const;

  private:
    std::string heightText_;
    std::string rangeFromText_;
    std::string rangeToText_;
    LayerPickerDefault defaultButton_ = LayerPickerDefault::None;
    std::vector<CheckedEntry> list_;
};

} // namespace ravelin
