#pragma once
// The post processor's command words, as a render job passes them (one program argument each):
//
//   merge n f0 ... f(n-1)   stack n images, f0 on top
//   input f                 take the single image f
//   rotate 90|180|270       turn clockwise
//   color NAME              put an opaque colour behind the image (see background_colours.h)
//   mirror horizontally     swap left and right
//   mirror vertically       swap top and bottom
//   delete                  remove the input images once the output is written
//   output path             where the result goes
//
// Exactly one of "merge" and "input" and exactly one "output" are needed; every other word may
// come at most once. The words may come in any order, but the work is always done in one fixed
// order: merge or input, rotate, color, mirror horizontally, mirror vertically, output, delete.
// That is also the order in which render jobs write them.
//
// Image names and the output path may arrive wrapped in double quotes, as they stand on a
// command line; the quotes are dropped. A quoted path that was split at its blanks into several
// words ("\"my", "map.png\"") is joined again with single blanks.

#include "post_process_plan.h"

#include <string>
#include <vector>

namespace ravelin {

// Reads the words into `plan`. Returns false and a message in `error` for an unknown word, a
// missing or bad value, a word given twice, or a missing source or output.
bool parseCommandWords(const std::vector<std::string>& words, PostProcessPlan& plan, std::string& error);

// A short description of the words, shown after a command-line error.
std::string commandWordsUsage();

} // namespace ravelin
