#pragma once
// The outputs of a run, checked before any chunk is read: a run that could not write them ends at
// once, having drawn nothing and written nothing but its status, instead of failing at the end.

#include <string>

namespace ravelin {

struct RenderOptions;

// Why the run of `options`, whose status file is "<statusBase>.txt", cannot write its outputs:
// the status file, the progress file, the diagnostics log (with verbosity), the image or for tiles
// the tile folder (which may be made) and its index.html, the offset file and the block list; and
// for tiles, the page's assets in `leafletFolder`. Each file must be of a kind that is written
// (platform::outputProblem) in a folder that exists and can be written to. The first problem as
// the status line that ends the run ("Error: ..."), or "" when there is none.
std::string outputsProblem(const RenderOptions& options, const std::string& statusBase,
                           const std::string& leafletFolder);

} // namespace ravelin
