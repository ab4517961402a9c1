#pragma once
// Numbers on the command line and in file names are read the way the C library's atoi reads them:
// optional leading blanks, an optional sign, then decimal digits up to the first other character.
// Text that does not start with a number reads as 0.

#include <string_view>

namespace ravelin {

// Reads the leading number of `text`. A value beyond the range of int is held at INT_MAX or INT_MIN
// rather than wrapping, so that a long digit string cannot turn into an arbitrary number.
int readNumber(std::string_view text);

} // namespace ravelin
