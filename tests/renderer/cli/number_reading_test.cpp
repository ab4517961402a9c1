/*
 * Checks that readNumber turns the number at the start of a text into an int, gives 0 when there
 * is none, holds values out of range at the int limits and reads no further than the view it is
 * given.
 */
#include "options/number_reading.h"

#include <gtest/gtest.h>

#include <climits>

namespace ravelin {
namespace {

TEST(NumberReading, ReadsTheLeadingNumberLikeAtoi) {
    struct Row {
        const char* text;
        int value;
    };
    const Row rows[] = {
        {"0", 0},
        {"42", 42},
        {"-17", -17},
        {"+8", 8},
        {"007", 7},
        {"  \t12", 12},
        {"\n\v\f\r5", 5},
        {"12abc", 12},
        {"3.9", 3},
        {"-4-5", -4},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {"--5", 0},
        {"+-5", 0},
        {"- 5", 0},
        {"x12", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999", INT_MIN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(readNumber(row.text), row.value);
    }
}

TEST(NumberReading, StopsAtTheEndOfTheView) {
    // The digits 456 still follow in memory, so reading on to the terminator would give 123456.
    const std::string_view text = std::string_view("123456").substr(0, 3);
    EXPECT_EQ(readNumber(text), 123);
}

} // namespace
} // namespace ravelin
