#pragma once
// The state of the layer editor's controls: one value per control of the main window's editor
// column and of its three option panels. The editor model changes it; the window shows it.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ravelin {

// The editor's check boxes.
enum class Check {
    EachLayer,
    Water,
    Cave,
    Nether,
    Wooloscopy,
    Brightness,
    Flip,
    Rotate,
    Xray,
    Cake,
    UpsideDown,
    MapMirror,
    MapAutoMirror,
    LowRamWrite,
    LocFile,
    LocOffset,
    LocWhitespace,
    End, // The End instead of the world above; never ticked together with Nether
    // The Nether seen from under its roof (the renderer's `netherfloor`); never ticked together
    // with Nether or End
    NetherFloor,
};
inline constexpr std::size_t kCheckCount = 19;

// The editor's drop-down lists; a value is the selected index, -1 when none is selected.
enum class Choice {
    World,
    Style,
    Orientation,
    BlockFilter,
    LayerFilter,
    Time,
    Granularity,
    LocChunks,
};
inline constexpr std::size_t kChoiceCount = 8;

// The editor's text boxes (the custom path is the text of an editable drop-down).
enum class Field {
    CustomPath,
    MapName,
    BlockFilter,
    LayerFilter,
    RangeMinX,
    RangeMaxX,
    RangeMinZ,
    RangeMaxZ,
};
inline constexpr std::size_t kFieldCount = 8;

// The controls' names as the window gives them, indexed by the enumerations above.
inline constexpr std::array<std::string_view, kCheckCount> kCheckNames{
    "checkeachlayer",  "checkwater",         "checkcave",          "checknether",      "checkwooloscopy",
    "checkbrightness", "checkflip",          "checkrotate",        "checkxray",        "checkcake",
    "checkupsidedown", "checkmapmirror",     "checkmapautomirror", "checklowramwrite", "checklocfile",
    "checklocoffset",  "checklocwhitespace", "checkend",           "checknetherfloor"};
inline constexpr std::array<std::string_view, kChoiceCount> kChoiceNames{
    "comboworldfolders", "combostyle", "comboorientation", "blockfiltercombo",
    "layerfiltercombo",  "combotime",  "combogranularity", "combolocchunks"};
inline constexpr std::array<std::string_view, kFieldCount> kFieldNames{
    "txtcustompath", "txtmapname",   "blockfiltertext", "layerfiltertext",
    "manrangeminx",  "manrangemaxx", "manrangeminz",    "manrangemaxz"};

struct LayerControls {
    std::array<bool, kCheckCount> checks{};
    std::array<int, kChoiceCount> choices{-1, 0, 0, 0, 0, 0, 0, 0};
    std::array<std::string, kFieldCount> fields{"", "", "", "", "0", "0", "0", "0"};
    bool customPathEnabled = false;
    // The entries of the world list, "Custom" last once the list has been filled.
    std::vector<std::string> worldItems;

    bool checked(Check c) const { return checks[static_cast<std::size_t>(c)]; }
    int index(Choice c) const { return choices[static_cast<std::size_t>(c)]; }
    const std::string& text(Field f) const { return fields[static_cast<std::size_t>(f)]; }

    // The last world entry ("Custom") is selected; also true for an empty list with no selection.
    bool customWorldSelected() const {
        return index(Choice::World) == static_cast<int>(worldItems.size()) - 1;
    }
    // The displayed text of the world list: the selected entry, or empty when none is selected.
    std::string worldText() const;
};

// The number of items of a drop-down list of the editor.
std::size_t choiceItemCount(const LayerControls& controls, Choice choice);

} // namespace ravelin
