// Reading the post processor's command words into a plan.

#include "command_words.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ravelin {
namespace {

// Breaks a line at runs of whitespace, much as a shell does with plain words, but gives quotes no
// meaning: `"lower layer.png"` comes out as two words with a quote on each. An empty line gives an
// empty vector, which is how the refusal table reaches the "no command words" case. A test that
// needs a blank inside one word has to build its vector by hand.
std::vector<std::string> split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

TEST(CommandWords, ReadsEveryWordAsARenderJobWritesThem) {
    PostProcessPlan plan;
    std::string error;
    ASSERT_TRUE(
        parseCommandWords(split("merge 3 renderJob0layer0.png renderJob0layer1.png renderJob0layer2.png "
                                "rotate 270 color Green mirror horizontally mirror vertically delete "
                                "output map.png"),
                          plan, error))
        << error;
    // The order matters as well as the names, since the vectors are compared element by element:
    // the inputs must stay in the order in which the merge words listed them.
    EXPECT_EQ(plan.inputs, (std::vector<std::string>{"renderJob0layer0.png", "renderJob0layer1.png",
                                                     "renderJob0layer2.png"}));
    EXPECT_EQ(plan.rotation, 270);
    ASSERT_TRUE(plan.background.has_value());
    // A named colour arrives as a full RGBA pixel with alpha 255, so Green is {0, 255, 0, 255}.
    EXPECT_EQ(*plan.background, (RgbaPixel{0, 255, 0, 255}));
    EXPECT_TRUE(plan.mirrorHorizontally);
    EXPECT_TRUE(plan.mirrorVertically);
    EXPECT_TRUE(plan.deleteInputs);
    EXPECT_EQ(plan.output, "map.png");
}

// Pins the state of a plan when the optional words are absent. A rotation of 0 can only mean that
// no rotate word was given, because the parser refuses "rotate 0" as a bad rotation. The
// background is an optional for the same kind of reason: no RGBA value has to double as "none".
TEST(CommandWords, TheSmallestRunIsAnInputAndAnOutput) {
    PostProcessPlan plan;
    std::string error;
    ASSERT_TRUE(parseCommandWords(split("input renderJob4layer0.png output out.png"), plan, error)) << error;
    EXPECT_EQ(plan.inputs, std::vector<std::string>{"renderJob4layer0.png"});
    EXPECT_EQ(plan.rotation, 0);
    EXPECT_FALSE(plan.background.has_value());
    EXPECT_FALSE(plan.mirrorHorizontally);
    EXPECT_FALSE(plan.mirrorVertically);
    EXPECT_FALSE(plan.deleteInputs);
    EXPECT_EQ(plan.output, "out.png");
}

TEST(CommandWords, EachColourNameHasItsValue) {
    const struct {
        const char* name;
        RgbaPixel pixel;
    } cases[] = {{"White", {255, 255, 255, 255}}, {"Red", {255, 0, 0, 255}},      {"Green", {0, 255, 0, 255}},
                 {"Blue", {0, 0, 255, 255}},      {"Yellow", {255, 255, 0, 255}}, {"Black", {0, 0, 0, 255}}};
    // A new plan for each colour keeps one row from passing on the value left by the row before
    // it. The name is added to each message because the failing line is the same for all rows.
    for (const auto& colour : cases) {
        PostProcessPlan plan;
        std::string error;
        ASSERT_TRUE(
            parseCommandWords({"input", "a.png", "color", colour.name, "output", "b.png"}, plan, error))
            << colour.name << ": " << error;
        ASSERT_TRUE(plan.background.has_value()) << colour.name;
        EXPECT_EQ(*plan.background, colour.pixel) << colour.name;
    }
}

// Covers the forms in which a path with blanks can arrive: as one word, with or without its
// quotes, or cut into several words. In the cut form the opening quote starts a run that lasts
// until a word ends in a quote, and the pieces are joined with one blank: `"/maps/My`, `World`,
// `-`, `normal.png"` become `/maps/My World - normal.png`.
TEST(CommandWords, OutputPathMayKeepItsQuotesOrBeSplitAtBlanks) {
    const struct {
        std::vector<std::string> outputWords;
        std::string path;
    } cases[] = {
        {{"/maps/My World-normal.png"}, "/maps/My World-normal.png"},
        {{"\"/maps/My World-normal.png\""}, "/maps/My World-normal.png"},
        {{"\"/maps/My", "World", "-", "normal.png\""}, "/maps/My World - normal.png"},
        {{"\"plain.png\""}, "plain.png"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> words{"input", "a.png", "output"};
        // The path words go in between the fixed start and the trailing "delete". If the parser
        // read past the closing quote, or past a single unquoted word, "delete" would end up in
        // the path and both checks below would fail.
        words.insert(words.end(), test.outputWords.begin(), test.outputWords.end());
        words.push_back("delete"); // words after a split path are still read
        PostProcessPlan plan;
        std::string error;
        ASSERT_TRUE(parseCommandWords(words, plan, error)) << test.path << ": " << error;
        EXPECT_EQ(plan.output, test.path);
        EXPECT_TRUE(plan.deleteInputs) << test.path;
    }
}

// The merge count is a count of names, not of words. Here 2 names take up three words, because the
// second one is split at its blank and joined again by its quotes; counting words would leave
// `layer.png"` behind as an unknown word.
TEST(CommandWords, ImageNamesInQuotesLoseThem) {
    PostProcessPlan plan;
    std::string error;
    ASSERT_TRUE(parseCommandWords({"merge", "2", "\"top.png\"", "\"lower", "layer.png\"", "output", "o.png"},
                                  plan, error))
        << error;
    EXPECT_EQ(plan.inputs, (std::vector<std::string>{"top.png", "lower layer.png"}));
}

TEST(CommandWords, MergeTakesExactlyItsCountOfNames) {
    // A name that looks like a command word is still a name when the count says so.
    PostProcessPlan plan;
    // The first two words after the count become names without being looked up as commands.
    // Reading then goes on normally, so the second "rotate" sets 90, while the "delete" used as a
    // name must leave deleteInputs false.
    std::string error;
    ASSERT_TRUE(parseCommandWords(split("merge 2 rotate delete rotate 90 output o.png"), plan, error))
        << error;
    EXPECT_EQ(plan.inputs, (std::vector<std::string>{"rotate", "delete"}));
    EXPECT_EQ(plan.rotation, 90);
    EXPECT_FALSE(plan.deleteInputs);
}

// Each row pairs a line with a part of the message it must give. Words are case-sensitive ("Input"
// and "white" are refused), and the count must be plain digits above zero that fit the number
// type: "+2", "-1" and a 23-digit number fail alike. "mirror" may appear twice with different
// directions, as the first test shows, but not twice with the same one.
TEST(CommandWords, RefusesBadWordsWithAClearMessage) {
    const struct {
        const char* line;
        // Matched as a substring, so the text around it may change without breaking the test.
        // Where several faults are possible, it also fixes which one is reported.
        const char* messagePart;
    } cases[] = {
        {"", "no command words"},
        {"output o.png", "no images given"},
        {"input a.png", "no output given"},
        {"input a.png rotate 90", "no output given"},
        {"input a.png output o.png sharpen", "unknown word \"sharpen\""},
        {"Input a.png output o.png", "unknown word \"Input\""},
        {"input", "missing image name after \"input\""},
        {"input a.png output", "missing output path"},
        {"merge", "missing image count after \"merge\""},
        {"merge two a.png b.png output o.png", "bad image count after \"merge\": \"two\""},
        {"merge 0 output o.png", "bad image count"},
        {"merge -1 a.png output o.png", "bad image count"},
        {"merge +2 a.png b.png output o.png", "bad image count"},
        {"merge 99999999999999999999999 a.png", "bad image count"},
        {"merge 4 a.png b.png output o.png", "no output given"}, // the count took the output words as names
        {"merge 5 a.png b.png", "needs 5 image names, but only 2 words follow"},
        {"input a.png rotate", "missing degrees after \"rotate\""},
        {"input a.png rotate 45 output o.png", "bad rotation \"45\""},
        {"input a.png rotate 0 output o.png", "bad rotation \"0\""},
        {"input a.png rotate 360 output o.png", "bad rotation \"360\""},
        {"input a.png rotate -90 output o.png", "bad rotation \"-90\""},
        {"input a.png color", "missing colour name after \"color\""},
        {"input a.png color Purple output o.png", "unknown colour \"Purple\""},
        {"input a.png color white output o.png", "unknown colour \"white\""},
        {"input a.png mirror", "missing direction after \"mirror\""},
        {"input a.png mirror sideways output o.png", "bad direction \"sideways\""},
        {"input a.png input b.png output o.png", "is given more than once"},
        {"merge 2 a.png b.png input c.png output o.png", "is given more than once"},
        {"input a.png rotate 90 rotate 90 output o.png", "\"rotate\" is given more than once"},
        {"input a.png color Red color Blue output o.png", "\"color\" is given more than once"},
        {"input a.png mirror vertically mirror vertically output o.png", "\"mirror vertically\" is given"},
        {"input a.png delete delete output o.png", "\"delete\" is given more than once"},
        {"input a.png output o.png output p.png", "\"output\" is given more than once"},
        {"input a.png output \"never closed.png", "has no closing double quote"},
        {"input a.png output \"\"", "empty output path"},
        {"input \"\" output o.png", "empty image name"},
    };
    for (const auto& test : cases) {
        PostProcessPlan plan;
        // A marker that no row could produce. If the parser filled the caller's plan while still
        // reading, a row such as "input a.png output o.png sharpen" would have stored "o.png"
        // before it reached the bad word.
        plan.output = "untouched";
        std::string error;
        // Non-fatal checks are used from here on, so one wrong row does not hide the results of
        // the rows after it.
        EXPECT_FALSE(parseCommandWords(split(test.line), plan, error)) << test.line;
        EXPECT_NE(error.find(test.messagePart), std::string::npos)
            << "\"" << test.line << "\" gave: " << error << "\nexpected a part: " << test.messagePart;
        EXPECT_EQ(plan.output, "untouched") << "a refused line leaves the plan alone: " << test.line;
    }
}

// Keeps the help text in step with the parser: a command word added to one should be added to the
// other and to this list. "Yellow" stands in for the colour names, which the usage must list too.
TEST(CommandWords, UsageNamesEveryWord) {
    const std::string usage = commandWordsUsage();
    for (const char* word : {"merge", "input", "rotate", "color", "mirror horizontally", "mirror vertically",
                             "delete", "output", "Yellow"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

} // namespace
} // namespace ravelin
