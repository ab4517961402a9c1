/*
 * Splits a stream into lines of bounded length and turns number texts into ints, reporting every
 * failure as an empty optional, so a caller that must tell an over-long line from the end asks
 * atEnd before next.
 */
#include "settings/text_lines.h"

#include <cmath>
#include <limits>

#include "editor/number_text.h"

namespace ravelin {

bool LineReader::atEnd() const {
    return !in_.good() || in_.peek() == std::char_traits<char>::eof();
}

std::optional<std::string> LineReader::next() {
    if (atEnd()) return std::nullopt;
    std::string line;
    for (;;) {
        const auto c = in_.get();
        if (c == std::char_traits<char>::eof()) {
            // The last line may lack its line end; a read error is no line at all.
            if (in_.bad()) return std::nullopt;
            break;
        }
        if (c == '\n') break;
        // The carriage return counts towards the limit too. The rest of the line stays unread, so
        // another call would start in its middle.
        if (line.size() >= kMaxTextLineLength) return std::nullopt;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string_view trimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<int> readRoundedNumber(std::string_view text, bool whole) {
    const std::string_view number = trimSpaces(text);
    if (whole && !readsAsNumber(number)) return std::nullopt;
    const double value = leadingValue(number);
    double rounded = std::floor(value);
    const double rest = value - rounded;
    // floor also rounds negatives down, so rest is never negative: 3.5 gives 3, odd, and goes up
    // to 4; -1.5 gives -2, even, and stays.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
    // Negated so that a NaN, which fails both comparisons, is refused before the cast.
    if (!(rounded >= static_cast<double>(std::numeric_limits<int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<int>::max())))
        return std::nullopt;
    return static_cast<int>(rounded);
}

} // namespace ravelin
