/*
 * Builds the interface's command-line answers and its manual page as strings; nothing here prints
 * or opens a window. The words after the program name go to answerWithoutDisplay, which returns a
 * finished text with its exit code, or nothing when no word is its own. The usage and the manual
 * page walk the same option table, and the version line serves both the answer to --version and
 * the page's title. No state is kept between calls.
 */
#include "app/program_words.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "manual/troff_text.h"

namespace ravelin {

namespace {

struct Entry {
    std::string_view term;
    std::string_view meaning;
};

// These rows only describe the options. The words to match are spelled out again in
// answerWithoutDisplay, and the synopsis lines name them too, so a new option needs a change in
// each place and a larger array count.
constexpr std::array<Entry, 2> kOptions{{
    {"--help, -h", "Print this usage and exit."},
    {"--version", "Print the version and exit."},
}};

// The files the interface keeps in its working folder.
constexpr std::array<Entry, 5> kFiles{{
    {"settings.dat",
     "The lasting settings: the saves folder, world listing and naming, the custom path history, "
     "the job options, \"Do not close when finished\" and \"Do not show again\" of the saves "
     "folder warning."},
    {"renderJob<N>.sh", "The script of render job N, run by /bin/sh."},
    {"renderJob<N>.log", "The job's log while it runs, which the progress window follows."},
    {"renderJob<N>failed-<date>-<time>.log", "The log a job kept because a task failed."},
    {"renderJob<N>progress.log", "The renderer's percentage of the current task."},
}};

bool isWord(const std::vector<std::string>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

} // namespace

std::string interfaceVersion() {
    return std::string("Ravelin_G ") + RAVELIN_VERSION;
}

std::string interfaceUsage() {
    std::string text =
        "usage: Ravelin_G [Qt options]\n"
        "       Ravelin_G --help | --version\n"
        "\n"
        "The desktop interface of Ravelin G: choose a world, stack layers of maps and press Render.\n"
        "It writes a job script of ravelin_g_renderer and ravelin_g_post_processor runs and follows\n"
        "it in its progress window.\n\n";
    // The meanings line up in one column: a term of 10 characters gets 14 - 10 = 4 blanks, one of
    // 9 gets 5. The cap at 13 keeps one blank after a longer term and stops the unsigned
    // subtraction from wrapping round to a huge length.
    for (const Entry& option : kOptions)
        text += "  " + std::string(option.term) +
                std::string(14 - std::min<std::size_t>(option.term.size(), 13), ' ') +
                std::string(option.meaning) + "\n";
    return text;
}

std::optional<ProgramAnswer> answerWithoutDisplay(const std::vector<std::string>& words) {
    // Help wins over version whatever their order. A word counts wherever it stands, but only when
    // it matches whole, so --help=x is left alone.
    if (isWord(words, "--help") || isWord(words, "-h")) return ProgramAnswer{interfaceUsage(), 0};
    if (isWord(words, "--version")) return ProgramAnswer{interfaceVersion() + "\n", 0};
    return std::nullopt;
}

std::string interfaceManPage() {
    std::string page = ".TH RAVELIN_G 1 \"\" \"" + troffText(interfaceVersion()) + "\" \"User Commands\"\n";
    page += ".SH NAME\nRavelin_G \\- the desktop interface of Ravelin G, a map maker for old saved worlds\n";
    page += ".SH SYNOPSIS\n.B Ravelin_G\n[Qt options]\n.br\n.B Ravelin_G\n\\-\\-help | \\-\\-version\n";
    page +=
        ".SH DESCRIPTION\n" +
        troffText("The main window edits one layer at a time: the world (from the game's saves folder, or "
                  "\"Custom\" with a path), the map name, the style, the direction, the time of day, the "
                  "filters and the modes (Cave mode, Nether mode, Nether floor, The End). \"Advanced "
                  "options\" widens the window: the layer stack, the job options and \"Web map\", which "
                  "writes every layer into one web map instead of images. \"Render\" writes a job script "
                  "and starts it; the progress window follows it, and a job that went well ends with a "
                  "window naming each map with \"Open map\" and \"Open folder\". A failed job's window "
                  "gives the reason first.") +
        "\n";
    page += ".SH OPTIONS\n";
    // .TP takes the next line as the label and what follows as its indented body, so the line
    // break after the term parts the two.
    for (const Entry& option : kOptions)
        page += ".TP\n.B " + troffText(option.term) + "\n" + troffText(option.meaning) + "\n";
    // .PP ends the indentation that the last .TP began.
    page += ".PP\n" + troffText("Other words are Qt's own, such as -platform offscreen.") + "\n";
    page +=
        ".SH FILES\n" +
        troffText("Installed, the interface works in $XDG_DATA_HOME/ravelin-g (else "
                  "~/.local/share/ravelin-g), made on its first start; otherwise in its program folder.") +
        "\n";
    for (const Entry& file : kFiles)
        page += ".TP\n.B " + troffText(file.term) + "\n" + troffText(file.meaning) + "\n";
    page += ".SH EXIT STATUS\n0 when the windows were closed, or after \\-\\-help and \\-\\-version.\n";
    page += ".SH SEE ALSO\n.BR ravelin_g_renderer (1),\n.BR ravelin_g_post_processor (1)\n";
    return page;
}

} // namespace ravelin
