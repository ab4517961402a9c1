#pragma once
// One post-processing run: read the images, put them together, turn, colour and mirror the
// result, write it, and remove the inputs when asked.

#include "post_process_plan.h"

#include <string>
#include <vector>

namespace ravelin {

// The program's exit codes.
enum class PostProcessStatus {
    done = 0,
    badCommandWords = 1, // nothing was read, written or removed
    imageFailure = 2,    // an image could not be read, held or written: no output, inputs kept
    inputsKept = 3,      // the output was written, but an input that was to be removed is still there
};

struct PostProcessResult {
    PostProcessStatus status = PostProcessStatus::done;
    std::string message; // empty when done
    std::string output;  // for standard output: the usage or version asked for
};

// "ravelin_g_post_processor <version>", the version of the build.
std::string postProcessorVersion();

// Carries out the plan, in this order: merge (or input), rotate, color, mirror horizontally, mirror
// vertically, output, delete.
//
// Merging: the canvas is as wide as the widest image and as high as the highest; every image is
// anchored at the top-left corner and drawn over the ones below it, from the bottom layer
// (the last name) up to the top one (the first), with "over" compositing by alpha. Where no
// image lies the canvas stays transparent. Only the canvas and one image are held at a time.
//
// Deleting: happens only once the output is complete under its name. A name given twice is
// removed once, and a file that is the output itself is never removed.
PostProcessResult runPostProcess(const PostProcessPlan& plan);

// The whole program: reads the command words (the program's arguments) and runs them. A lone
// "--help" or "-h" gives the usage and a lone "--version" the version, with nothing read or written.
PostProcessResult runPostProcessor(const std::vector<std::string>& words);

} // namespace ravelin
