#include "report/diagnostics_log.h"

#include "platform/output_file.h"
#include "report/progress_report.h"
#include "report/terminal_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace ravelin {

namespace {

constexpr const char* kLogName = kDiagnosticsLogName;

// The process's one log stream, opened on first use in append mode: every write lands at the
// current end of the file, so a restart that truncates the file needs no reopening.
struct LogStream {
    std::FILE* file = nullptr;
    bool told = false; // standard error has said that the log cannot be written
};

LogStream& logStream() {
    static LogStream stream;
    return stream;
}

// Opens the log as every output is opened (platform::openAppendedOutput): never through a link,
// a FIFO only while it has a reader. A log that cannot be opened is named on standard error once;
// its lines are lost and the run goes on.
std::FILE* openLog(bool truncate) {
    LogStream& stream = logStream();
    std::string why;
    const int descriptor = platform::openAppendedOutput(kLogName, truncate, why);
    std::FILE* file = descriptor < 0 ? nullptr : ::fdopen(descriptor, "a");
    if (file == nullptr && descriptor >= 0) {
        why = std::strerror(errno);
        ::close(descriptor);
    }
    if (file == nullptr && !stream.told) {
        stream.told = true;
        takeProgressLineOff();
        std::cerr << "Warning: the diagnostics log " << kLogName << " cannot be written (" << why
                  << "); its lines are lost\n"
                  << std::flush;
    }
    return file;
}

} // namespace

void diagnosticsLog(std::string_view text) {
    LogStream& stream = logStream();
    if (!stream.file) stream.file = openLog(false);
    if (!stream.file) return;
    std::fwrite(text.data(), 1, text.size(), stream.file);
    std::fflush(stream.file);
}

void closeDiagnosticsLog() {
    LogStream& stream = logStream();
    if (stream.file) std::fclose(stream.file);
    stream = LogStream{};
}

bool writeTextFile(const std::string& name, bool keepName, const std::string& text, std::string* error) {
    const std::string fileName = keepName ? name : name + ".txt";
    platform::OutputFile file(fileName, platform::NonRegular::Kept);
    const bool written = file.write(text) && file.commit();
    if (!written && error) *error = file.error();
    if (!talksToTerminal()) {
        takeProgressLineOff();
        std::cout << text << " \n" << std::flush;
    }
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
    // Truncating a file gives back its room, which a short message then takes again. Only a
    // regular file: a link or a device at the status file's name is never written through.
    if (platform::rewriteRegularFileInPlace(statusBase + ".txt", message)) return;
    std::cerr << couldNotWriteMessage(statusBase + ".txt", error) << "\n" << std::flush;
}

void reportEarlyEnd(const std::string& statusBase, const std::string& message, const std::string& shown) {
    if (terminalWatches()) {
        takeProgressLineOff();
        std::cerr << shown << "\n" << std::flush;
    }
    writeStatusFile(statusBase, message);
}

void restartDiagnosticsLog() {
    // In place: the log stream, when already open, goes on appending to this same file.
    const std::string text = "Ravelin G Renderer started with verbosity command\n";
    if (std::FILE* file = openLog(true)) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    if (talksToTerminal()) return;
    takeProgressLineOff();
    std::cout << text << " \n" << std::flush;
}

} // namespace ravelin
