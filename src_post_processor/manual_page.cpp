/*
 * Builds the manual page as one troff string, appended section by section from top to bottom. The
 * synopsis is cut from the usage text at run time, while the words and exit codes come from two
 * local tables, each turned into tagged paragraphs by a loop. Table and usage text goes through
 * troffText; the section literals are already troff and are appended raw.
 */
#include "manual_page.h"

#include "background_colours.h"
#include "command_words.h"
#include "manual/troff_text.h"
#include "post_processor.h"

#include <sstream>
#include <utility>
#include <vector>

namespace ravelin {

std::string postProcessorManPage() {
    // Apart from the colour names these rows are literals, so a change to the command words must
    // be repeated here by hand.
    const std::vector<std::pair<std::string, std::string>> words{
        {"merge n image1 ... imageN", "Stack n images, the first on top, each anchored at the top left corner."},
        {"input image", "Take the single image."},
        {"rotate 90|180|270", "Turn clockwise."},
        {"color " + backgroundColourNames("|"), "Put an opaque colour behind the image."},
        {"mirror horizontally", "Swap left and right."},
        {"mirror vertically", "Swap top and bottom."},
        {"delete", "Remove the input images once the output is written."},
        {"output path", "Where the result goes, written whole under a temporary name and renamed."},
        {"--help, -h", "Print the usage and exit."},
        {"--version", "Print the version and exit."},
    };
    std::string page = ".TH RAVELIN_G_POST_PROCESSOR 1 \"\" \"" + troffText(postProcessorVersion()) +
                       "\" \"User Commands\"\n";
    page += ".SH NAME\nravelin_g_post_processor \\- merge, turn, colour and mirror the layer images of a render "
            "job\n.SH SYNOPSIS\n.nf\n";
    std::istringstream usage(commandWordsUsage());
    std::string line;
    while (std::getline(usage, line)) {
        if (line.starts_with("usage: ")) line.erase(0, 7);
        const auto first = line.find_first_not_of(' ');
        // Leading blanks go because no-fill mode would print them. A line without any other
        // character is passed whole, since substr(npos) would throw.
        page += troffText(first == std::string::npos ? line : line.substr(first)) + "\n";
    }
    page += ".fi\n.SH DESCRIPTION\nThe steps always run in this order, whatever the order of the words: merge "
            "(or input), rotate, color, mirror horizontally, mirror vertically, write the output, delete the "
            "inputs.\n.SH WORDS\n";
    // The .TP macro takes the next line as its tag and what follows as the body, so each part
    // needs its own line.
    for (const auto& [word, meaning] : words) page += ".TP\n.B " + troffText(word) + "\n" + troffText(meaning) + "\n";
    page += ".SH EXIT STATUS\n";
    const std::vector<std::pair<PostProcessStatus, std::string>> codes{
        {PostProcessStatus::done, "Done."},
        {PostProcessStatus::badCommandWords, "The command words were refused; nothing was read, written or removed."},
        {PostProcessStatus::imageFailure, "An image could not be read, held or written: no output, inputs kept."},
        {PostProcessStatus::inputsKept, "The output was written, but an input to be removed is still there."},
    };
    // The number comes from the enum value, but a new status also needs a row above.
    for (const auto& [status, meaning] : codes)
        page += ".TP\n.B " + std::to_string(static_cast<int>(status)) + "\n" + troffText(meaning) + "\n";
    page += ".SH SEE ALSO\n.BR ravelin_g_renderer (1)\n";
    return page;
}

} // namespace ravelin
