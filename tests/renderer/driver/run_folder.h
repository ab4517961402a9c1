#pragma once
// A run of the renderer in a fresh working folder: every file it writes lands there.

#include "cli/command_line.h"
#include "image/colour.h"
#include "options/render_options.h"
#include "output/png_writer.h"
#include "report/diagnostics_log.h"
#include "tiles/tile_legend.h"

#include "world_builder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ravelin::testing {

class RunFolder {
  public:
    RunFolder() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder_.path());
    }
    ~RunFolder() {
        closeDiagnosticsLog();
        std::filesystem::current_path(previous_);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }

    static std::string text(const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        std::ostringstream content;
        content << stream.rdbuf();
        return content.str();
    }

  private:
    test_support::TempFolder folder_;
    std::filesystem::path previous_;
};

// The options of `ravelin_g_renderer custom <world> <line>`, the line's words split at spaces.
inline RenderOptions runOptions(const std::filesystem::path& world, const std::string& line) {
    std::vector<std::string> words = {"ravelin_g_renderer", "custom", world.string()};
    std::istringstream stream(line);
    for (std::string word; stream >> word;)
        words.push_back(word);
    RenderOptions options;
    parseCommandLine(words, options);
    return options;
}

// The folder of the layer that the words of `line` make in tile folder `folder`.
inline std::filesystem::path layerPath(const std::filesystem::path& folder, const std::string& line) {
    return folder / layerId(runOptions("world", line));
}

// Where the layer's state and record of signs lie: apart from what is published.
inline std::filesystem::path layerStatePath(const std::filesystem::path& folder, const std::string& line) {
    return folder / ".ravelin" / layerId(runOptions("world", line));
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes;

    bool load(const std::filesystem::path& file) { return readPng(file.string(), width, height, bytes); }
    Colour at(int column, int row) const {
        const std::size_t i = 4 * (static_cast<std::size_t>(row) * width + column);
        return Colour{bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]};
    }
    std::size_t countAlpha(unsigned char alpha) const {
        std::size_t count = 0;
        for (std::size_t i = 3; i < bytes.size(); i += 4)
            count += bytes[i] == alpha;
        return count;
    }
};

} // namespace ravelin::testing
