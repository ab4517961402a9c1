#pragma once

#include "options/render_options.h"

#include <string>

namespace ravelin {

// The image's file name: `outputName` unchanged when customOutput is set, else the world name
// followed by words for the style and options, e.g. "world-1-normal-day.png".
std::string composeOutputName(const RenderOptions& options, const std::string& worldName);

} // namespace ravelin
