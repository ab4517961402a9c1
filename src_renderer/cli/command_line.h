#pragma once
// The renderer's command line: the keyword form (world / custom / folder ...) that render jobs
// write, and the older positional form (a world number and a style word).

#include "options/render_options.h"

#include <string>
#include <vector>

namespace ravelin {

// words[0] is the program. Fills `options` from the words after it. Its only outward effects are
// the log restart of `verbosity` and the empty progress file of `progress`.
void parseCommandLine(const std::vector<std::string>& words, RenderOptions& options);

// A word of the command line that no keyword takes, and the keyword it is most likely a slip of
// ("" when none is close).
struct UnknownWord {
    std::string word;
    std::string closest;
};

// The words parseCommandLine passes over, in their order: in the keyword form, every word after
// the world that is neither a keyword nor a keyword's value; in the positional form, none but a
// first word that is no number. Has no outward effect.
std::vector<UnknownWord> unknownWords(const std::vector<std::string>& words);

// Every warning about the command line, in the order of the words they concern: the unknown words
// (unknownWordWarning), and, in the keyword form, each value that is no number or lies out of its
// range with the value used instead ("Warning: value 'abc' of 'threads' is not a number; 0 used"),
// and each keyword whose values are missing, once ("Warning: 'output' needs a value; passed over").
// Has no outward effect.
std::vector<std::string> commandLineWarnings(const std::vector<std::string>& words);

// "Warning: unknown word 'isometrik' passed over (did you mean 'isometric'?)"
std::string unknownWordWarning(const UnknownWord& unknown);

} // namespace ravelin
