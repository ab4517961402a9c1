#pragma once
// Text helpers for the blank-separated words of layer texts and filter lists. A blank is the
// space character only; tabs and other white space are ordinary characters here.

#include <string>
#include <string_view>
#include <vector>

namespace ravelin {

// The text without leading and trailing blanks.
std::string_view trimBlanks(std::string_view text);

// The text split at every single blank: a run of two blanks gives an empty piece between them, a
// leading or trailing blank an empty piece at that end. An empty text gives no piece at all.
std::vector<std::string> splitAtBlanks(std::string_view text);

} // namespace ravelin
