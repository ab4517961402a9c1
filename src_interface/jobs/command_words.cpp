#include "jobs/command_words.h"

#include <cstddef>

namespace ravelin {

std::vector<std::string> splitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    // Quotes seen in the current word: odd while inside a quoted part.
    int quotes = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if ((c == ' ' || c == '\t') && quotes == 0) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            ++i;
            continue;
        }
        inWord = true;
        if (c == '\\') {
            std::size_t run = 0;
            while (i < line.size() && line[i] == '\\') {
                ++run;
                ++i;
            }
            if (i < line.size() && line[i] == '"') {
                word.append(run / 2, '\\');
                if (run % 2 == 1) {
                    word += '"';
                    ++i;
                }
                // With an even run the quote is handled by the next pass.
            } else {
                word.append(run, '\\');
            }
            continue;
        }
        if (c == '"') {
            ++quotes;
            ++i;
            // A run of further quotes: every third quote of the run (counting the opening quote
            // of a quoted part) is literal.
            while (i < line.size() && line[i] == '"') {
                if (++quotes == 3) {
                    word += '"';
                    quotes = 0;
                }
                ++i;
            }
            if (quotes == 2) quotes = 0;
            continue;
        }
        word += c;
        ++i;
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::string shellWord(std::string_view word) {
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    quoted += '\'';
    return quoted;
}

std::string shellCommand(std::string_view program, std::string_view commandLine) {
    std::string command(program);
    for (const std::string& word : splitCommandLine(commandLine)) {
        command += ' ';
        command += shellWord(word);
    }
    return command;
}

} // namespace ravelin
