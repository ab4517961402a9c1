#pragma once
// The web page's own files (index.html, its scripts and its style sheet), kept as files in the
// source tree's web/ folder and built into the renderer from there (cmake/embed_files.cmake), so
// that every run writes the page of its own build.

#include <span>
#include <string_view>

namespace ravelin {

struct EmbeddedFile {
    std::string_view name;  // its path in the tile folder, e.g. "ravelin-map.js"
    std::string_view bytes; // its whole text
};

// Every file of the page, index.html included.
std::span<const EmbeddedFile> webAssets();

} // namespace ravelin
