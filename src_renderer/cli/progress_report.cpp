#include "cli/progress_report.h"

#include "cli/diagnostics_log.h"

#include <cstdio>

namespace ravelin {

namespace {

// Every 512th record of the drawing order reports, when that record is drawn.
constexpr std::int64_t kReportInterval = 512;

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

void reportProgress(const RenderOptions& options, const std::string& statusBase, std::int64_t position,
                    std::int64_t recordCount, bool drawn) {
    if (!drawn || recordCount <= 0 || (position + 1) % kReportInterval != 0) return;
    // Position over count: the last record reports just under 100.
    const double percentage = static_cast<double>(position) / static_cast<double>(recordCount) * 100.0;
    writeStatusFile(statusBase, formatted("Progress percentage: %f", percentage));
    if (!options.progressFile.empty()) writeTextFile(options.progressFile, true, formatted("%f", percentage));
}

void clearProgressFile(const RenderOptions& options) {
    if (!options.progressFile.empty()) writeTextFile(options.progressFile, true, "");
}

} // namespace ravelin
