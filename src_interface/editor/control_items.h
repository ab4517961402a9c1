#pragma once
// The item lists of the main window's drop-down lists, in their order: the index of an item is
// what the layer text and the settings file store.

#include <array>
#include <string_view>

namespace ravelin::items {

// Layer editor.
inline constexpr std::array<std::string_view, 6> kStyles{"Normal",  "Heightmap, color", "Heightmap, gray",
                                                         "Oblique", "Oblique, angled",  "Isometric"};
inline constexpr std::array<std::string_view, 4> kOrientations{"North (Earth-like)", "East (Classic Ravelin)",
                                                               "South", "West"};
inline constexpr std::array<std::string_view, 3> kBlockFilters{
    "Show all blocks", "Show only block(s):", "Show all except block(s):"};
inline constexpr std::array<std::string_view, 3> kLayerFilters{
    "Show all layers", "Show only layer(s):", "Show all except layer(s):"};
inline constexpr std::array<std::string_view, 3> kTimes{"Day", "Twilight", "Night"};
inline constexpr std::array<std::string_view, 3> kLocationChunks{"All (default)", "From marked offset file",
                                                                 "Manual range input"};
inline constexpr std::array<std::string_view, 9> kGranularities{
    "0 Clear (default)", "1 Very smooth", "2 Quite smooth", "3 A bit smooth", "4 In between",
    "5 A bit rough",     "6 Quite rough", "7 Very rough",   "8 Coarse"};

// Job options.
inline constexpr std::array<std::string_view, 3> kMapFormats{"Default (native)", "Alpha Chunks (native)",
                                                             "Beta Regions (native)"};
inline constexpr std::array<std::string_view, 4> kVerbosities{"Silent (default)", "General progress reports",
                                                              "Region-level reports", "Chunk-level reports"};
inline constexpr std::array<std::string_view, 3> kMirrorings{"None", "Horizontal (b -> d)",
                                                             "Vertical (b -> p)"};
inline constexpr std::array<std::string_view, 7> kBackgrounds{"Transparent", "White",  "Red",  "Green",
                                                              "Blue",        "Yellow", "Black"};
inline constexpr std::array<std::string_view, 4> kRotations{
    "None", "90 degrees (T -> --| )", "180 degrees (T -> _|_ )", "270 degrees (T -> |-- )"};

// The last entry of the world list, always present; it is recognised by position, not by text.
inline constexpr std::string_view kCustomWorld = "Custom";

} // namespace ravelin::items
