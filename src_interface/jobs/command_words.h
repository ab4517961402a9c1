#pragma once
// The words of a program call in a job script.
//
// A job's render and post-processing lines are composed as command lines in the form the renderer
// was first written for: words separated by blanks, a word with blanks in double quotes, nothing
// escaped. They are cut into words by that platform's rules, so that each program receives exactly
// the words it was meant to receive:
//   - blanks and tabs outside double quotes separate words; a double quote starts or ends a quoted
//     part and is dropped, so `name ""` gives the word "name" and an empty word;
//   - 2n backslashes before a double quote give n backslashes and the quote acts as above;
//     2n+1 backslashes before a double quote give n backslashes and a literal double quote;
//     backslashes anywhere else are literal;
//   - two double quotes in a row inside a quoted part give one literal double quote and end the
//     part; three in a row outside one give a literal double quote.
// Each word is then written into the shell script between single quotes, so that the shell reads
// none of it: no expansion, no substitution, no word splitting, whatever the user typed.

#include <string>
#include <string_view>
#include <vector>

namespace ravelin {

// The words of a command line (the arguments after the program name).
std::vector<std::string> splitCommandLine(std::string_view line);

// The word as one single-quoted shell word; a single quote inside becomes '\''.
std::string shellWord(std::string_view word);

// A shell command line: the program, then each word of the command line as a shell word.
std::string shellCommand(std::string_view program, std::string_view commandLine);

} // namespace ravelin
