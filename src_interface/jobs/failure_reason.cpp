#include "jobs/failure_reason.h"

#include <algorithm>

#include "jobs/job_files.h"

namespace ravelin {

namespace {

constexpr std::string_view kSkipped = ": skipped, as a layer it takes failed";
constexpr std::string_view kTilesAdvice =
    "Draw the map as tiles (tiles <folder>), where empty space costs nothing, or ";
constexpr std::string_view kRangeWords =
    " with a chunk range (rectangle <x min> <x max> <z min> <z max>, in blocks";
constexpr std::string_view kRectangle = ": rectangle ";
constexpr std::string_view kErrorPrefix = "Error: ";
// What the job script's checks write after the task line (job_script.cpp).
constexpr std::string_view kCheckTexts[] = {
    ": no image was made; ",
    ": the renderer reported an error; ",
    ": the renderer failed with code ",
    ": the post processor failed with code ",
};

// "a b c d" as the chunk range of the Location panel: "x a to b, z c to d"; empty unless it is four
// words.
std::string rangeText(std::string_view words) {
    std::vector<std::string_view> parts;
    while (!words.empty() && parts.size() < 5) {
        const std::size_t blank = words.find(' ');
        parts.push_back(words.substr(0, blank));
        words = blank == std::string_view::npos ? std::string_view() : words.substr(blank + 1);
    }
    if (parts.size() != 4) return {};
    return "x " + std::string(parts[0]) + " to " + std::string(parts[1]) + ", z " + std::string(parts[2]) +
           " to " + std::string(parts[3]);
}

} // namespace

bool isConsequenceLine(std::string_view line) {
    return line.starts_with(kFailureLinePrefix) && line.find(kSkipped) != std::string_view::npos;
}

std::string inInterfaceWords(std::string_view message) {
    const std::size_t advice = message.find(kTilesAdvice);
    if (advice == std::string_view::npos) return std::string(message);
    const std::size_t range = message.find(kRangeWords, advice);
    if (range == std::string_view::npos) return std::string(message);
    const std::size_t end = message.find(").", range);
    if (end == std::string_view::npos) return std::string(message);
    std::string words =
        "What to do: choose Web map for a world this large, or limit the layer to a chunk range";
    const std::string_view inBlocks =
        message.substr(range + kRangeWords.size(), end - range - kRangeWords.size());
    if (inBlocks.starts_with(kRectangle)) {
        // The far chunks left out: the range that holds the rest.
        if (const std::string place = rangeText(inBlocks.substr(kRectangle.size())); !place.empty())
            words += " (Location: chunk range " + place + ", in blocks)";
    } else {
        words += " (Location: chunk range)";
    }
    return std::string(message.substr(0, advice)) + words + "." + std::string(message.substr(end + 2));
}

std::string failureReason(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (!line.starts_with(kFailureLinePrefix) || isConsequenceLine(line)) continue;
        const std::string_view failure = std::string_view(line).substr(kFailureLinePrefix.size());
        // "task <k>, <task line>: <what happened>": the task line may hold anything, so it ends at
        // the first of the checks' own texts.
        std::size_t taskEnd = std::string_view::npos;
        for (std::string_view check : kCheckTexts)
            taskEnd = std::min(taskEnd, failure.find(check));
        const std::string_view task = failure.substr(0, taskEnd);
        const std::string_view happened =
            taskEnd == std::string_view::npos ? failure : failure.substr(taskEnd + 2);
        // The renderer's status text says it best.
        const std::size_t error = happened.find(kErrorPrefix);
        const std::string_view message =
            error == std::string_view::npos ? happened : happened.substr(error + kErrorPrefix.size());
        std::string reason = std::string(kReasonLinePrefix) + inInterfaceWords(message);
        if (taskEnd != std::string_view::npos) reason += " (" + std::string(task) + ")";
        return reason;
    }
    return {};
}

} // namespace ravelin
