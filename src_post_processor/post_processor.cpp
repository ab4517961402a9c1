#include "post_processor.h"

#include "command_words.h"
#include "image_operations.h"
#include "png_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <system_error>

namespace ravelin {

namespace {

PostProcessResult imageFailure(const std::string& message) {
    return {PostProcessStatus::imageFailure, message, {}};
}

// Stacks the images (the top one first) on a canvas of the largest width and height.
bool mergeImages(const std::vector<std::string>& paths, RgbaImage& canvas, std::string& error) {
    if (paths.size() == 1) return readPng(paths.front(), canvas, error);
    // Every header first: a missing or broken file is found before any large allocation, and
    // the canvas size is known.
    std::uint32_t width = 0, height = 0;
    for (const std::string& path : paths) {
        std::uint32_t imageWidth = 0, imageHeight = 0;
        if (!readPngSize(path, imageWidth, imageHeight, error)) return false;
        width = std::max(width, imageWidth);
        height = std::max(height, imageHeight);
    }
    if (!canvas.allocate(width, height, error)) {
        error = "cannot merge: " + error;
        return false;
    }
    canvas.fill(transparentPixel);
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        RgbaImage layer;
        if (!readPng(*path, layer, error)) return false;
        drawOver(canvas, layer);
    }
    return true;
}

// Removes each input once, never the output. Returns the inputs that could not be removed.
std::string deleteInputs(const std::vector<std::string>& inputs, const std::string& output) {
    std::string failures;
    std::set<std::string> done;
    for (const std::string& input : inputs) {
        if (!done.insert(input).second) continue;
        std::error_code failure;
        if (std::filesystem::equivalent(input, output, failure)) continue;
        failure.clear();
        // A file that is already gone counts as removed.
        std::filesystem::remove(input, failure);
        if (failure) {
            if (!failures.empty()) failures += "; ";
            failures += "\"" + input + "\": " + failure.message();
        }
    }
    return failures;
}

} // namespace

PostProcessResult runPostProcess(const PostProcessPlan& plan) {
    if (plan.inputs.empty()) return imageFailure("no images given");
    if (plan.output.empty()) return imageFailure("no output given");
    std::string error;
    RgbaImage image;
    if (!mergeImages(plan.inputs, image, error)) return imageFailure(error);
    if (!rotateClockwise(image, plan.rotation, error)) return imageFailure(error);
    if (plan.background) fillBackground(image, *plan.background);
    if (plan.mirrorHorizontally) mirrorHorizontally(image);
    if (plan.mirrorVertically) mirrorVertically(image);
    if (!writePng(plan.output, image, error)) return imageFailure(error);
    if (!plan.deleteInputs) return {};
    image = RgbaImage(); // the memory is not needed any more
    const std::string kept = deleteInputs(plan.inputs, plan.output);
    if (!kept.empty())
        return {PostProcessStatus::inputsKept, "wrote \"" + plan.output + "\" but could not remove " + kept, {}};
    return {};
}

std::string postProcessorVersion() { return std::string("ravelin_g_post_processor ") + RAVELIN_VERSION; }

PostProcessResult runPostProcessor(const std::vector<std::string>& words) {
    if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h"))
        return {PostProcessStatus::done, {}, commandWordsUsage() + "\n"};
    if (words.size() == 1 && words[0] == "--version") return {PostProcessStatus::done, {}, postProcessorVersion() + "\n"};
    PostProcessPlan plan;
    std::string error;
    if (!parseCommandWords(words, plan, error))
        return {PostProcessStatus::badCommandWords, error + "\n" + commandWordsUsage(), {}};
    return runPostProcess(plan);
}

} // namespace ravelin
