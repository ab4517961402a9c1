#pragma once
// The renderer reports through files, since nobody watches its console:
//  - "problemTracker.txt", the diagnostics log, appended to and flushed line by line;
//  - the status file "<world name>.txt", rewritten for every status message;
//  - the progress file named by the `progress` option, rewritten with the current percentage.
// Every text written to a status or progress file is echoed to standard output.

#include <string>
#include <string_view>

namespace ravelin {

// Appends text to "problemTracker.txt" in the working directory and flushes at once, so that a
// reader in another process sees each line as soon as it is written. The file is opened on the
// first call and stays open for the rest of the process. Failures are ignored.
void diagnosticsLog(std::string_view text);

// Closes the log so that the next line opens "problemTracker.txt" anew in the then working
// directory. The program never needs it; tests that change directory between runs do.
void closeDiagnosticsLog();

// Rewrites the file `name` (with ".txt" appended unless keepName) with `text`, then writes
// text + " \n" to standard output. A file that cannot be opened is passed over silently.
void writeTextFile(const std::string& name, bool keepName, const std::string& text);

// The status file: writeTextFile(base, false, text).
void writeStatusFile(const std::string& base, const std::string& text);

// Restarts the log with its one first line, as the `verbosity` keyword does.
void restartDiagnosticsLog();

} // namespace ravelin
