#pragma once
// Reading the interface's small text files one line at a time.
//
// The files are written with CR LF line ends; a line ended by LF alone is read as well. A line may
// hold any bytes. A line longer than the limit is not taken: reading it counts as a failure, so
// that a binary or damaged file cannot make the reader hold an unbounded text.

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace ravelin {

// Far beyond any path or layer text the files hold.
inline constexpr std::size_t kMaxTextLineLength = std::size_t{1} << 20;

class LineReader {
  public:
    explicit LineReader(std::istream& in) : in_(in) {}

    // No character is left to read.
    bool atEnd() const;
    // The next line without its line end; nothing at the end of the file (reading past the end),
    // after a read error, or for a line longer than kMaxTextLineLength.
    std::optional<std::string> next();

  private:
    std::istream& in_;
};

// The text without leading and trailing blanks (spaces only).
std::string_view trimSpaces(std::string_view text);

// A number written as text in a settings or default file, converted to the nearest integer with
// halves going to the even neighbour (2.5 gives 2, 1.5 gives 2, -0.5 gives 0). `whole`: the text,
// without surrounding blanks, must be a number as a whole ("2", " 2 ", "+1.5"); otherwise its
// leading number is taken and a text without one reads as 0. Nothing when the value does not fit
// in an int, or when `whole` is asked for and the text is no number.
std::optional<int> readRoundedNumber(std::string_view text, bool whole);

} // namespace ravelin
