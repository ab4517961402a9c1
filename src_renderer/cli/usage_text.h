#pragma once
// What `--help` prints and the manual page says: one table of the command line's words, grouped as
// a user looks for them, and the exit codes. Both texts are made from it, so they cannot drift.

#include <string>
#include <vector>

namespace ravelin {

struct UsageEntry {
    std::string words;   // e.g. "granularity <0 to 8>"
    std::string meaning; // one sentence
};

struct UsageSection {
    const char* title; // e.g. "Style"
    std::vector<UsageEntry> entries;
};

// The forms of a command line, one a line.
const std::vector<std::string>& usageSynopsis();
// The words, section by section.
const std::vector<UsageSection>& usageSections();
// The exit codes (words: the code) with what each means.
const std::vector<UsageEntry>& usageExitCodes();
// "ravelin_g_renderer <version>", the version of the build.
std::string rendererVersion();

// The text of `--help`: the synopsis, the sections and the exit codes, in plain lines.
std::string usageText();

// The same as a manual page (troff, man macros), section 1.
std::string usageManPage();

} // namespace ravelin
