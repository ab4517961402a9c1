#include "report/diagnostics_log.h"

#include "platform/output_file.h"
#include "report/progress_report.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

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

namespace {

// Rewrites the file where it stands, truncating it first; an existing file only, unless `create`.
bool rewriteInPlace(const std::string& fileName, const std::string& text, bool create) {
    std::FILE* file = std::fopen(fileName.c_str(), create ? "wb" : "r+b");
    if (!file) return false;
    std::error_code error;
    if (!create) std::filesystem::resize_file(fileName, 0, error);
    bool written = !error && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fclose(file) == 0 && written;
    return written;
}

} // namespace

bool writeTextFile(const std::string& name, bool keepName, const std::string& text, std::string* error) {
    const std::string fileName = keepName ? name : name + ".txt";
    platform::OutputFile file(fileName);
    const bool written = file.write(text) && file.commit();
    if (!written && error) *error = file.error();
    takeProgressLineOff();
    std::cout << text << " \n" << std::flush;
    return written;
}

bool writeStatusFile(const std::string& base, const std::string& text, std::string* error) {
    return writeTextFile(base, false, text, error);
}

std::string couldNotWriteMessage(const std::string& file, const std::string& reason) {
    return "Error: Could not write " + file + ": " + reason + ".";
}

void reportRunError(const std::string& statusBase, const std::string& message) {
    takeProgressLineOff();
    std::cerr << message << "\n" << std::flush;
    std::string error;
    if (writeStatusFile(statusBase, message, &error)) return;
    // Truncating a file gives back its room, which a short message then takes again.
    if (rewriteInPlace(statusBase + ".txt", message, false)) return;
    std::cerr << couldNotWriteMessage(statusBase + ".txt", error) << "\n" << std::flush;
}

void restartDiagnosticsLog() {
    // In place: the log stream, when already open, goes on appending to this same file.
    const std::string text = "Ravelin G Renderer started with verbosity command\n";
    rewriteInPlace(std::string(kLogName), text, true);
    takeProgressLineOff();
    std::cout << text << " \n" << std::flush;
}

} // namespace ravelin
