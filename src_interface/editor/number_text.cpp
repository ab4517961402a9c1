/*
 * Converts between typed text and numbers, mostly on top of one scanner, leadingNumber(), which
 * cuts the start of a text into a sign and two runs of digits. The whole-text check compares the
 * scanned length with the text, leadingValue() converts the scanned part to a double, and
 * leadingDecimalText() trims the digit runs without converting them. Whole ints go through
 * readInteger(), which scans for itself because it accepts no point. In the other direction
 * isExactly() rests on formatNumber(), so the form written there decides which texts count as
 * exact.
 */
#include "editor/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ravelin {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The parts of the number at the start of a text.
struct LeadingNumber {
    std::size_t length = 0; // 0: the text does not start with a number
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
};

LeadingNumber leadingNumber(std::string_view text) {
    LeadingNumber number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }
    const std::size_t integerStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    number.integerDigits = text.substr(integerStart, i - integerStart);
    if (i < text.size() && text[i] == '.') {
        std::size_t end = i + 1;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        number.fractionDigits = text.substr(i + 1, end - i - 1);
        // A point belongs to the number only with a digit on at least one side: "5." has length 2,
        // while "." and "-." end in the empty result below.
        if (!number.integerDigits.empty() || !number.fractionDigits.empty()) i = end;
    }
    if (number.integerDigits.empty() && number.fractionDigits.empty()) return {};
    number.length = i;
    return number;
}

} // namespace

bool readsAsNumber(std::string_view text) {
    const LeadingNumber number = leadingNumber(text);
    // The first test rejects the empty text, whose length 0 would otherwise equal its size.
    return number.length > 0 && number.length == text.size();
}

double leadingValue(std::string_view text) {
    const LeadingNumber number = leadingNumber(text);
    if (number.length == 0) return 0.0;
    // from_chars takes no plus sign.
    std::string_view digits = text.substr(0, number.length);
    if (digits.front() == '+') digits.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars leaves value untouched here, so the result is chosen from the digits: a nonzero
    // digit before the point means too large, otherwise the number was too small and becomes 0.
    if (result.ec == std::errc::result_out_of_range) {
        // Too large, or too close to zero, for a double.
        const bool large = number.integerDigits.find_first_not_of('0') != std::string_view::npos;
        if (!large) return 0.0;
        return number.negative ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
    }
    return value;
}

std::string formatNumber(double value) {
    if (value == 0.0) return "0"; // also for -0
    // Below 1e15 a whole double fits a long long exactly, so the cast loses nothing. Larger whole
    // values, fractions, infinities and NaN go to to_chars, which may write an exponent.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool isExactly(std::string_view text, double value) {
    return formatNumber(value) == text;
}

std::optional<int> readInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || (text.size() == 1 && text.front() == '-')) return std::nullopt;
    for (std::size_t i = text.front() == '-' ? 1 : 0; i < text.size(); ++i)
        if (!isDigit(text[i])) return std::nullopt;
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The form is checked already, so what fails here is the range: 99999999999 does not fit a
    // 32-bit int and gives nothing.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string leadingDecimalText(std::string_view text) {
    const LeadingNumber number = leadingNumber(text);
    std::string_view integer = number.integerDigits;
    std::string_view fraction = number.fractionDigits;
    // Zeros are cut from the front of the integer and the back of the fraction: "-01.50" leaves
    // "1" and "5", joined below as "-1.5".
    const std::size_t firstSignificant = integer.find_first_not_of('0');
    integer =
        firstSignificant == std::string_view::npos ? std::string_view() : integer.substr(firstSignificant);
    const std::size_t lastSignificant = fraction.find_last_not_of('0');
    fraction = lastSignificant == std::string_view::npos ? std::string_view()
                                                         : fraction.substr(0, lastSignificant + 1);

    std::string result;
    // The sign needs a nonzero digit behind it, so "-0.0" gives "0".
    if (number.negative && (!integer.empty() || !fraction.empty())) result += '-';
    if (integer.empty()) {
        result += '0';
    } else {
        result += integer;
    }
    if (!fraction.empty()) {
        result += '.';
        result += fraction;
    }
    return result;
}

} // namespace ravelin
