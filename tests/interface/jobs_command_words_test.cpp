// Command lines cut into words by the rules the renderer's words were composed for, and written
// into the job script so that the shell reads none of them.

#include "jobs/command_words.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "jobs_test_support.h"
#include "world_builder.h"

namespace ravelin {
namespace {

using Words = std::vector<std::string>;

struct SplitCase {
    std::string line;
    // Expected words in order; an empty list means the line holds no word, which differs from a
    // list holding one empty word.
    Words words;
};

TEST(SplitCommandLine, FollowsTheQuotingAndBackslashRules) {
    // Backslashes count only in a run that ends at a double quote: each pair gives one backslash,
    // and an odd one left over makes the quote literal. So a\\\"b gives a\"b, while a\\b keeps
    // both. Inside quotes, a doubled quote gives one literal quote and ends the quoted stretch,
    // which is why "a""b c" splits at its blank.
    const SplitCase cases[] = {
        {"", {}},
        {"   ", {}},
        {"a b  c ", {"a", "b", "c"}},
        {"a\tb", {"a", "b"}},
        {"name \"My map\" normal ", {"name", "My map", "normal"}},
        {"name \"\" normal ", {"name", "", "normal"}},
        {"x\"a b\"y", {"xa by"}},
        {"environment \"C:\\saves\\\\\" verbosity 2", {"environment", "C:\\saves\\", "verbosity", "2"}},
        {"\"C:\\saves\\\" next", {"C:\\saves\" next"}},
        {"a\\\\b \\c", {"a\\\\b", "\\c"}},
        {"a\\\\\\\"b", {"a\\\"b"}},
        {"\"a\"\"b c\"", {"a\"b", "c"}},
        {"\"\"\"", {"\""}},
        {"open \"unclosed quote", {"open", "unclosed quote"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(splitCommandLine(c.line), c.words) << c.line;
}

TEST(ShellWord, QuotesEveryWordAndEscapesSingleQuotes) {
    EXPECT_EQ(shellWord(""), "''");
    EXPECT_EQ(shellWord("plain"), "'plain'");
    // Nothing can be escaped inside single quotes, so the word closes its quotes, adds \' and
    // opens them again.
    EXPECT_EQ(shellWord("a'b"), "'a'\\''b'");
    EXPECT_EQ(shellWord("$(x) `y` *"), "'$(x) `y` *'");
    EXPECT_EQ(shellCommand("./prog", "name \"a'b\" x"), "./prog 'name' 'a'\\''b' 'x'");
}

// The shell hands every word to a program exactly as it is, and runs none of it.
TEST(ShellWord, ShellPassesHostileWordsThroughUnchanged) {
    test_support::TempFolder folder;
    const Words words{"$(touch pwned)",
                      "a'b; rm -rf x",
                      "`touch pwned`",
                      "*",
                      "$HOME",
                      "\\",
                      "'",
                      "\"",
                      "",
                      "two  blanks",
                      "line\nbreak",
                      "; touch pwned #",
                      "&& touch pwned",
                      "!$"};
    // printf repeats its format for each argument, so every word gets its own line; the brackets
    // make empty words and blanks visible.
    std::string command = "cd " + shellWord(folder.path().string()) + " && printf '<%s>\\n'";
    for (const std::string& word : words)
        command += " " + shellWord(word);
    command += " > out.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::string expected;
    for (const std::string& word : words)
        expected += "<" + word + ">\n";
    EXPECT_EQ(jobs_test::readWhole(folder.path() / "out.txt"), expected);
    // A touch that ran would have left its file here, since the command changes into this folder
    // first.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "pwned"));
}

} // namespace
} // namespace ravelin
