#include "cli/diagnostics_log.h"

#include <cstdio>
#include <iostream>

namespace ravelin {

namespace {

constexpr const char* kLogName = "problemTracker.txt";

// The process's one log stream, opened on first use in append mode: every write lands at the
// current end of the file, so a restart that truncates the file needs no reopening.
std::FILE*& logStream() {
    static std::FILE* stream = nullptr;
    return stream;
}

} // namespace

void diagnosticsLog(std::string_view text) {
    std::FILE*& stream = logStream();
    if (!stream) stream = std::fopen(kLogName, "a");
    if (!stream) return;
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

void closeDiagnosticsLog() {
    std::FILE*& stream = logStream();
    if (stream) std::fclose(stream);
    stream = nullptr;
}

void writeTextFile(const std::string& name, bool keepName, const std::string& text) {
    const std::string fileName = keepName ? name : name + ".txt";
    if (std::FILE* file = std::fopen(fileName.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    std::cout << text << " \n" << std::flush;
}

void writeStatusFile(const std::string& base, const std::string& text) { writeTextFile(base, false, text); }

void restartDiagnosticsLog() {
    writeTextFile("problemTracker", false, "Ravelin G Renderer started with verbosity command\n");
}

} // namespace ravelin
