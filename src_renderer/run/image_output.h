#pragma once
// The single image: one buffer of the whole map, drawn in drawing order, or, for top-down maps
// whose pixels cannot depend on the order, from the top row down while a thread of its own
// compresses the finished rows into the PNG file.

#include "run/map_output.h"

#include <memory>

namespace ravelin {

std::unique_ptr<MapOutput> makeImageOutput();

} // namespace ravelin
