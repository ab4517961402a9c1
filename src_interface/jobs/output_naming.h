#pragma once
// The names of the images a render job writes (`generateName`).
//
// A name is the map name followed by words for the layer's settings, each word carrying its own
// separator, and ".png":
//   <map name>_<style>_<orientation>[-mirrored][<layer filter>][<block filter>][_twilight|_night]
//   [_no-water][_caves][_nether][_end][_nether-floor][_wooloscopic][_bright][_flipped][_rotated][_xray][_cakeoscopy]
//   [_upside-down][_mirrored][_partial[-spaced]][_offset-canvas][_<n>-renders].png
// A filter part is "_only-layer-<item>" / "_hide-layer-<item>" for one item of the list, else
// "_<n>-layers" / "_hide-<n>-layers" (blocks the same), the list trimmed and cut at every single
// blank, so that two blanks in a row count an empty item. "_<n>-renders" marks a merge of n > 1
// stacked layers.
//
// The job's output field puts the name into a folder (a text ending in "/" or "\", or naming a
// folder that exists) or replaces it by a fixed file path (any other text, ".png" appended). When
// each layer is rendered by itself, the layer filter (then a single layer number) goes into the
// file path: in place of every "*" of the field, or after the field when it holds none.

#include <functional>
#include <string>
#include <string_view>

#include "editor/job_options.h"
#include "editor/layer_controls.h"

namespace ravelin {

// The output field's text as typed, without its double quotes: the field never holds one, so that
// a path put in double quotes on a command line stays one word.
std::string outputFieldText(std::string_view typed);

// Whether a path of the output field names a folder that exists.
using OutputFolderTest = std::function<bool(const std::string& path)>;

// The output name of the layer in the controls. `pendingLayers` is the number of layers rendered
// into the pending stack so far. Without a folder test only a trailing separator marks a folder.
std::string generateName(const LayerControls& controls, const JobOptions& options, int pendingLayers,
                         const OutputFolderTest& isFolder = {});

} // namespace ravelin
