// Numbers read from texts: their form, their leading value, and "exactly the number".

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editor/blank_text.h"
#include "editor/number_text.h"

namespace ravelin {
namespace {

// Pins down how number texts are read, from strict to lenient. readsAsNumber() and readInteger()
// judge the whole text, leadingValue() and leadingDecimalText() take what the start offers and
// give zero when it offers nothing, and isExactly() asks whether the number written back gives the
// same text. The last test covers splitting and trimming at blanks.
TEST(NumberText, ReadsAsNumberOnlyInTheWholeForm) {
    for (const char* text : {"7", "-3", "+2", "0.5", ".5", "5.", "007", "-0"})
        EXPECT_TRUE(readsAsNumber(text)) << text;
    for (const char* text : {"", "x", "-", ".", "+.", "7x", " 7", "7 ", "1e3", "1.2.3", "0x10", "--1"})
        EXPECT_FALSE(readsAsNumber(text)) << text;
}

TEST(NumberText, LeadingValueReadsTheStartOnly) {
    EXPECT_EQ(leadingValue("64"), 64.0);
    EXPECT_EQ(leadingValue("12abc"), 12.0);
    EXPECT_EQ(leadingValue("-3.5x"), -3.5);
    EXPECT_EQ(leadingValue("+.25"), 0.25);
    EXPECT_EQ(leadingValue("abc"), 0.0);
    EXPECT_EQ(leadingValue(""), 0.0);
    EXPECT_EQ(leadingValue(" 5"), 0.0);
    // 400 nines are past the largest double, about 1.8e308, and give infinity; the tiny fraction
    // after it is below the smallest double and gives zero.
    EXPECT_TRUE(std::isinf(leadingValue(std::string(400, '9'))));
    EXPECT_EQ(leadingValue("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(NumberText, ExactlyMeansWrittenBackTheSame) {
    EXPECT_TRUE(isExactly("7", 7));
    EXPECT_TRUE(isExactly("-3", -3));
    EXPECT_TRUE(isExactly("7.5", 7.5));
    EXPECT_TRUE(isExactly("0", 0));
    for (const char* text : {"07", "7.0", "7x", " 7", "7 ", "+7", ""})
        EXPECT_FALSE(isExactly(text, 7)) << text;
    // Minus zero equals zero as a number, but 0 is written back as "0", which is another text.
    EXPECT_FALSE(isExactly("-0", 0));
}

TEST(NumberText, ReadsWholeIntegersOnly) {
    EXPECT_EQ(readInteger("8"), 8);
    EXPECT_EQ(readInteger("-2"), -2);
    EXPECT_EQ(readInteger("+3"), 3);
    EXPECT_EQ(readInteger("2147483647"), 2147483647);
    // 2147483648 is one more than the largest 32-bit int; it is refused, not wrapped or clipped.
    for (const char* text : {"", "-", "+", "x", "1.5", "3x", " 3", "2147483648", "\"4\""})
        EXPECT_FALSE(readInteger(text).has_value()) << text;
}

TEST(NumberText, LeadingDecimalTextKeepsEveryDigit) {
    EXPECT_EQ(leadingDecimalText("007"), "7");
    EXPECT_EQ(leadingDecimalText("12abc"), "12");
    EXPECT_EQ(leadingDecimalText("-1.50"), "-1.5");
    EXPECT_EQ(leadingDecimalText("-0.0"), "0");
    EXPECT_EQ(leadingDecimalText(".5"), "0.5");
    EXPECT_EQ(leadingDecimalText("3."), "3");
    EXPECT_EQ(leadingDecimalText("fileminx"), "0");
    EXPECT_EQ(leadingDecimalText(""), "0");
    // Thirty digits are more than a double can hold, so a result that went through one would
    // differ here.
    EXPECT_EQ(leadingDecimalText("123456789012345678901234567890"), "123456789012345678901234567890");
}

TEST(BlankText, SplitsAtEverySingleBlank) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(splitAtBlanks(""), Pieces{});
    // Two blanks give three pieces, so neighbouring blanks leave an empty piece between them; the
    // empty text gives no piece at all.
    EXPECT_EQ(splitAtBlanks("1  2"), (Pieces{"1", "", "2"}));
    EXPECT_EQ(splitAtBlanks(" a "), (Pieces{"", "a", ""}));
    EXPECT_EQ(trimBlanks("  a b  "), "a b");
    EXPECT_EQ(trimBlanks("   "), "");
    // Tabs do not count as blanks and stay.
    EXPECT_EQ(trimBlanks("\ta\t"), "\ta\t");
}

} // namespace
} // namespace ravelin
