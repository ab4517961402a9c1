#pragma once
// One of the two outputs of a run, the single image or the tile map. The run asks it, in this
// order: whether the map may be made at all, to open, to draw the plan's chunks (through the one
// chunk loop), and to write the map; the statistics and offset files that follow are the run's.

#include <string>
#include <vector>

namespace ravelin {

struct RunPlan;

class MapOutput {
  public:
    virtual ~MapOutput() = default;

    // Why a map of the plan's size is not even tried, checked before any memory is taken for it;
    // "" when it may be.
    virtual std::string refusal(const RunPlan& plan) const = 0;

    enum class Opened {
        Ready,
        FolderFailed, // the output's folder could not be made; the run's closing steps still follow
        TooLarge,     // the map does not fit this output; the run's closing steps still follow
        NoMemory,     // the status file says why; the run ends at once
    };
    // Takes what drawing needs (the image buffer, the tile folder).
    virtual Opened open(RunPlan& plan) = 0;

    // The diagnostics line before the chunks are placed.
    virtual const char* placingLine() const = 0;

    // Draws every chunk of the plan.
    virtual void draw(RunPlan& plan) = 0;

    struct Written {
        bool whole = false;         // the map is written: the statistics and offset file follow
        std::string imageFileName;  // named in the offset file
        std::string lastStatusLine; // with the statistics in the status file, and the run's last word
    };
    // Writes the map; every file that could not be written whole adds its status line to `errors`.
    virtual Written write(RunPlan& plan, std::vector<std::string>& errors) = 0;

    // Instead of write(), when the map drew nothing: what drawing began of the map's file is
    // dropped, and the file from before stays.
    virtual void abandon() {}
};

} // namespace ravelin
