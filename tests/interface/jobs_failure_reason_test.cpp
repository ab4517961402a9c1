// The reason a failed job gives first: the first failed task's own message, with the renderer's
// command-line advice in the interface's words.

#include "jobs/failure_reason.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

// One job log and the reason expected from it. An empty reason means that no task failed; name
// only labels the trace of a failing case.
struct ReasonCase {
    const char* name;
    std::vector<std::string> lines;
    std::string reason;
};

// The suggested rectangle -16 31 -16 31 has to come back in the expected reason as x -16 to 31, z
// -16 to 31, so a change to these numbers needs the same change in the far chunks case below.
const std::string kFarAdvice =
    "Error: An image of 80064 x 48 pixels is too large: image viewers open at most 65535 pixels per side. 1 "
    "chunk lies far from the other 9, at x 80000 to 80015, z 0 to 15. Draw the map as tiles (tiles "
    "<folder>), where empty space costs nothing, or leave the far chunks out with a chunk range (rectangle "
    "<x min> <x max> <z min> <z max>, in blocks: rectangle -16 31 -16 31).";

// The expected reasons drop the text file's name and "Error: ", and move the task into parentheses
// at the end. In the second case task 2 fails first in the log but was skipped, so task 1 gives
// the reason; its quoted name holds ": ", so cutting at the first colon would split the name.
// Without far chunks the advice has placeholders instead of numbers, and the reason then names no
// range.
const ReasonCase kCases[] = {
    {"none failed", {"Starting at 10:00:00 ", "Rendering a "}, ""},
    {"the renderer's error, and the skipped run not first",
     {"Starting at 10:00:00 ", "Rendering a ",
      "Failed: task 2, Post Processing m: skipped, as a layer it takes failed",
      "Failed: task 1, Rendering \"a: b.png\": no image was made; a.txt: Error: Nether not found! Please "
      "check the given path."},
     "Reason: Nether not found! Please check the given path. (task 1, Rendering \"a: b.png\")"},
    {"the far chunks",
     {"Failed: task 1, Rendering \"w.png\": no image was made; w.txt: " + kFarAdvice},
     "Reason: An image of 80064 x 48 pixels is too large: image viewers open at most 65535 pixels per side. "
     "1 chunk lies far from the other 9, at x 80000 to 80015, z 0 to 15. What to do: choose Web map for a "
     "world this large, or limit the layer to a chunk range (Location: chunk range x -16 to 31, z -16 to "
     "31, in blocks). (task 1, Rendering \"w.png\")"},
    {"a world too large without far chunks",
     {"Failed: task 1, Rendering \"w.png\": the renderer reported an error; w.txt: Error: Not enough "
      "memory. Draw the map as tiles (tiles <folder>), where empty space costs nothing, or draw a part of it "
      "with a chunk range (rectangle <x min> <x max> <z min> <z max>, in blocks)."},
     "Reason: Not enough memory. What to do: choose Web map for a world this large, or limit the layer to a "
     "chunk range (Location: chunk range). (task 1, Rendering \"w.png\")"},
    {"the post processor",
     {"Failed: task 3, Post Processing m.png: the post processor failed with code 2: cannot write m.png"},
     "Reason: the post processor failed with code 2: cannot write m.png (task 3, Post Processing m.png)"},
};

// The whole log goes in at once, as the reason depends on which failure line comes first and not
// on one line alone.
TEST(FailureReason, FirstOwnFailureInTheInterfacesWords) {
    for (const ReasonCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureReason(c.lines), c.reason);
    }
}

// The last line carries the skip wording inside a quoted name but does not start with "Failed: ",
// so the wording alone must not make a line a consequence.
TEST(FailureReason, SkippedTasksAreConsequences) {
    EXPECT_TRUE(isConsequenceLine("Failed: task 2, Post Processing m: skipped, as a layer it takes failed; "
                                  "the layer images made are left in /w: renderJob0layer0.png"));
    EXPECT_FALSE(isConsequenceLine("Failed: task 1, Rendering a: no image was made; a.txt: missing"));
    EXPECT_FALSE(isConsequenceLine("Rendering \"x: skipped, as a layer it takes failed\" "));
}

} // namespace
} // namespace ravelin
