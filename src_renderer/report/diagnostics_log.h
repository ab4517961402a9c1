#pragma once
// The renderer reports through files, since nobody watches its console:
//  - "problemTracker.txt", the diagnostics log, appended to and flushed line by line;
//  - the status file "<world name>.txt", rewritten for every status message;
//  - the progress file named by the `progress` option, rewritten with the current percentage.
// Every text written to a status or progress file is echoed to standard output, unless the run
// talks to a terminal (report/terminal_output.h).

#include <string>
#include <string_view>

namespace ravelin {

// The diagnostics log's name, in the working directory.
inline constexpr const char* kDiagnosticsLogName = "problemTracker.txt";

// Appends text to "problemTracker.txt" in the working directory and flushes at once, so that a
// reader in another process sees each line as soon as it is written. The file is opened on the
// first call and stays open for the rest of the process. It is opened as the other outputs are:
// a link there is never followed to a file, and a FIFO is written only while some process reads
// it. A log that cannot be opened is named once on standard error; its lines are lost.
void diagnosticsLog(std::string_view text);

// Closes the log so that the next line opens "problemTracker.txt" anew in the then working
// directory. The program never needs it; tests that change directory between runs do.
void closeDiagnosticsLog();

// Rewrites the file `name` (with ".txt" appended unless keepName) with `text`, then writes
// text + " \n" to standard output (not to a terminal). The file is written whole under a
// temporary name and renamed (platform::OutputFile), so that a reader never finds it half written.
// Returns false, with the reason in `error` when given, when it could not be written; most callers
// pass over that silently.
bool writeTextFile(const std::string& name, bool keepName, const std::string& text,
                   std::string* error = nullptr);

// The status file: writeTextFile(base, false, text).
bool writeStatusFile(const std::string& base, const std::string& text, std::string* error = nullptr);

// The message of an output that could not be written: "Error: Could not write <file>: <reason>."
std::string couldNotWriteMessage(const std::string& file, const std::string& reason);

// Reports an error that ends a run or spoils one of its outputs: the status file gets `message`
// and so does standard error. When the status file cannot be replaced (a full disk), it is
// rewritten in place, where the room it held is enough for a short message; when that fails too,
// standard error says so as well.
void reportRunError(const std::string& statusBase, const std::string& message);

// Reports an error that ends a run before it draws (no world, no chunks, no extent): the status
// file gets `message`; standard error gets `shown` (the message with the path it concerns) when a
// terminal watches (report/terminal_output.h).
void reportEarlyEnd(const std::string& statusBase, const std::string& message, const std::string& shown);

// Restarts the log with its one first line, as the `verbosity` keyword does.
void restartDiagnosticsLog();

} // namespace ravelin
