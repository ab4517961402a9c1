#pragma once
// Numbers typed as text: filter lists, picker boxes, count tokens of a layer text.
//
// A number is an optional sign, decimal digits and an optional fraction after a point, with at least
// one digit ("7", "-3", "+2", "0.5", ".5", "5."). No blanks, exponents or other forms. Conversions
// never depend on the locale.

#include <optional>
#include <string>
#include <string_view>

namespace ravelin {

// The whole text has the form of a number.
bool readsAsNumber(std::string_view text);

// The value of the longest leading part that forms a number; 0 when the text does not start with one.
double leadingValue(std::string_view text);

// The value written back as text: whole values in plain digits ("7", "-3", never "-0"), others in
// the shortest form that reads back as the same value ("7.5").
std::string formatNumber(double value);

// The text is exactly the number `value`: writing the value back gives the text itself. "7" is
// exactly 7; "07", "7.0", "7x" and " 7" are not.
bool isExactly(std::string_view text, double value);

// The text as a whole integer (optional sign, digits only) that fits in an int; nothing otherwise.
std::optional<int> readInteger(std::string_view text);

// The leading number of the text in plain decimal, worked on the digits so that no length or size
// is lost: "007" gives "7", "12abc" "12", "-1.50" "-1.5", "fileminx" "0".
std::string leadingDecimalText(std::string_view text);

} // namespace ravelin
