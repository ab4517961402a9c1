/*
 * Cuts text at the space character by searching forward or back: trimBlanks returns a view into
 * the caller's text, splitAtBlanks independent string copies.
 */
#include "editor/blank_text.h"

namespace ravelin {

std::string_view trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::vector<std::string> splitAtBlanks(std::string_view text) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', start);
        if (blank == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, blank - start));
        // For "7 " start becomes 2, the text's size; substr(2) is still valid there and yields the
        // empty last piece.
        start = blank + 1;
    }
}

} // namespace ravelin
