/*
 * Builds the path of a render's image from the state of the controls. A descriptive name is put
 * together first, piece by piece in a fixed order, from the map name, list choices, filters and
 * switches. The output field then decides its use: an empty field or a folder takes the
 * descriptive name, while any other text replaces it. Every path returned ends in ".png".
 */
#include "jobs/output_naming.h"

#include <array>
#include <string_view>

#include "editor/blank_text.h"

namespace ravelin {

namespace {

// Indexed by the selected list item, so the order here must match the order of the items in the
// list.
constexpr std::array<std::string_view, 6> kStyleNameWords{"_normal",  "_heightmapcolor", "_heightmapgray",
                                                          "_oblique", "_obliqueangled",  "_isometric"};
constexpr std::array<std::string_view, 4> kOrientationNameWords{"_north", "_east", "_south", "_west"};
// The first time adds nothing to the name.
constexpr std::array<std::string_view, 3> kTimeNameWords{"", "_twilight", "_night"};

struct SwitchName {
    Check check;
    std::string_view word;
};
// Table order is the order of the words in the name: caves and nether together give
// "_caves_nether".
constexpr std::array<SwitchName, 12> kSwitchNameWords{{
    {Check::Water, "_no-water"},
    {Check::Cave, "_caves"},
    {Check::Nether, "_nether"},
    {Check::End, "_end"},
    {Check::NetherFloor, "_nether-floor"},
    {Check::Wooloscopy, "_wooloscopic"},
    {Check::Brightness, "_bright"},
    {Check::Flip, "_flipped"},
    {Check::Rotate, "_rotated"},
    {Check::Xray, "_xray"},
    {Check::Cake, "_cakeoscopy"},
    {Check::UpsideDown, "_upside-down"},
}};

// The word for an index of a list; nothing for an index outside it (no item selected).
template <std::size_t N> std::string_view wordAt(const std::array<std::string_view, N>& words, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) return {};
    return words[static_cast<std::size_t>(index)];
}

// The filter part: `kind` is "layer" or "block".
std::string filterPart(int mode, std::string_view list, std::string_view kind) {
    // Only modes 1 (only these) and 2 (hide these) leave a trace in the name.
    if (mode != 1 && mode != 2) return {};
    const std::vector<std::string> pieces = splitAtBlanks(trimBlanks(list));
    const std::string plural = std::string(kind) + "s";
    // A single entry is named, others are just counted: in mode 1 "stone" gives
    // "_only-block-stone" and "stone dirt" gives "_2-blocks"; in mode 2 the latter gives
    // "_hide-2-blocks".
    if (pieces.size() == 1)
        return (mode == 1 ? "_only-" : "_hide-") + std::string(kind) + "-" + pieces.front();
    const std::string count = std::to_string(pieces.size());
    return (mode == 1 ? "_" : "_hide-") + count + "-" + plural;
}

// One pass over the input, so a `from` inside `to` is not replaced again.
std::string replaceAll(std::string_view text, char from, std::string_view to) {
    std::string result;
    for (char c : text) {
        if (c == from) {
            result += to;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

// Command lines quote words without escaping, so a quote kept in a path would end its word early.
std::string outputFieldText(std::string_view typed) {
    std::string text;
    for (char c : typed)
        if (c != '"') text += c;
    return text;
}

std::string generateName(const LayerControls& controls, const JobOptions& options, int pendingLayers,
                         const OutputFolderTest& isFolder) {
    std::string name = controls.text(Field::MapName);
    name += wordAt(kStyleNameWords, controls.index(Choice::Style));
    name += wordAt(kOrientationNameWords, controls.index(Choice::Orientation));
    if (options.mirror) name += "-mirrored";
    name += filterPart(controls.index(Choice::LayerFilter), controls.text(Field::LayerFilter), "layer");
    name += filterPart(controls.index(Choice::BlockFilter), controls.text(Field::BlockFilter), "block");
    name += wordAt(kTimeNameWords, controls.index(Choice::Time));
    for (const SwitchName& entry : kSwitchNameWords)
        if (controls.checked(entry.check)) name += entry.word;
    // Separate from `options.mirror` above, which adds "-mirrored"; a name can carry both.
    if (controls.checked(Check::MapMirror)) name += "_mirrored";
    if (controls.index(Choice::LocChunks) > 0) {
        name += "_partial";
        if (controls.checked(Check::LocWhitespace)) name += "-spaced";
    }
    if (controls.checked(Check::LocOffset)) name += "_offset-canvas";
    if (pendingLayers > 1) name += "_" + std::to_string(pendingLayers) + "-renders";

    // Also a text that did not come through the field (the settings file) holds no quote.
    const std::string field = outputFieldText(options.outputFile);
    if (field.empty()) return name + ".png";
    std::string path = field;
    std::string layer;
    if (controls.checked(Check::EachLayer)) {
        layer = std::string(trimBlanks(controls.text(Field::LayerFilter)));
        if (path.find('*') != std::string::npos) {
            path = replaceAll(path, '*', layer);
            // The layer has gone in at each star, so it must not be appended again: with layer 5,
            // "a*b" gives "a5b.png" and "map" gives "map5.png".
            layer.clear();
        }
    }
    // The path can be empty here, when a lone star was replaced by a blank layer text, so this is
    // tested before `back()`.
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) return path + name + ".png";
    // A folder typed without its separator is still meant as a folder: "maps.png" beside an
    // existing folder "maps" is never what was asked for.
    if (isFolder && isFolder(path)) return path + "/" + name + ".png";
    return path + layer + ".png";
}

} // namespace ravelin
