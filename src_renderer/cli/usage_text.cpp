/*
 * Turns fixed tables of command forms, keywords and exit codes into two texts: plain help for a
 * terminal and troff source for a manual page. The tables are built on first use and handed out by
 * reference, and both builders walk them in table order, so reordering an entry moves it in both
 * texts. Table strings hold neither indentation nor markup: the plain builder pads them into
 * columns, the other passes them through troffText. Building either text writes nothing; the
 * caller prints what it gets.
 */
#include "cli/usage_text.h"

#include "manual/troff_text.h"
#include "run/render_driver.h"

#include <algorithm>
#include <utility>

namespace ravelin {

namespace {

// The same cast to int gives runRenderer its return value, so the number listed is the one the
// process exits with. The number becomes text so that exit codes fit UsageEntry and share the
// layout of the keywords.
UsageEntry code(RunOutcome outcome, std::string meaning) {
    return {std::to_string(static_cast<int>(outcome)), std::move(meaning)};
}

} // namespace

// A function-local static is built once, on the first call, even when several threads call at the
// same time. The reference stays valid until the program ends, so callers need no copy.
const std::vector<UsageEntry>& usageExitCodes() {
    static const std::vector<UsageEntry> codes{
        code(RunOutcome::Written, "The map and its files were written."),
        code(RunOutcome::NothingToDraw, "Nothing to draw: the world, its Nether, its End or its chunks were "
                                        "not found, or the map had no size."),
        code(RunOutcome::NotWritten,
             "An output could not be written: the image, a tile or the tile folder, the page or "
             "Leaflet, the status, statistics, offset, progress or block-list file, or the log; "
             "most are found before drawing."),
        code(RunOutcome::Refused,
             "The map was refused: too large for an image viewer, for tiles or for the memory "
             "available, or an allocation failed while it was made."),
        code(RunOutcome::NoTextures, "The texture images could not be loaded."),
    };
    return codes;
}

// Lines carry no indent and no newline: usageText adds two spaces in front, usageManPage escapes
// them, and each ends the line itself.
const std::vector<std::string>& usageSynopsis() {
    static const std::vector<std::string> lines{
        "ravelin_g_renderer custom <world folder> [words...]",
        "ravelin_g_renderer folder <world name in the saves folder> [words...]",
        "ravelin_g_renderer world <1 to 5> [words...]",
        "ravelin_g_renderer --help | -h | help",
        "ravelin_g_renderer --version",
    };
    return lines;
}

// The words field is display text, not a single keyword: it may join alternatives with commas
// ("day, twilight, night") or show placeholders, so it can't be matched against a word of the
// command line as it stands. Write new entries without troff escapes, since usageText prints them
// unchanged.
const std::vector<UsageSection>& usageSections() {
    static const std::vector<UsageSection> sections{
        {"World",
         {{"custom <folder>", "Render the world in that folder (its files are named after \"custom\")."},
          {"folder <name>", "Render the world of that name in the saves folder."},
          {"world <1 to 5>", "Render the saves folder's World1 to World5."},
          {"environment <folder>", "The saves folder (by default $APPDATA/.minecraft/saves/, else "
                                   "$HOME/.minecraft/saves/)."},
          {"alpha, beta", "Read only chunk files (Alpha) or only region files (Beta); by default whichever "
                          "the world has."},
          {"nether, nethermode", "Render the Nether (DIM-1) instead of the world above."},
          {"netherfloor", "Render the Nether seen from under its roof: each column starts at the first "
                          "open cell below the top layer of bedrock."},
          {"end", "Render The End (DIM1) instead of the world above; its void is left clear. Of the "
                  "words nether, netherfloor and end, the last one given wins."},
          {"name <text>", "Name the status, statistics, offset and block list files after this text."}}},
        {"Style",
         {{"normal", "Top-down map of the blocks seen from the sky (the default)."},
          {"heightmapcolor, heightmapgray", "Top-down height map in colour or in gray."},
          {"slice", "Top-down map of one layer."},
          {"oblique, obliqueangled, isometric", "Three-dimensional views."}}},
        {"Direction",
         {{"north, east, south, west", "The side the map is seen from (east by default)."},
          {"rotate, flip, mirror", "Turn, flip or mirror the map."},
          {"automirror",
           "For the oblique-angled and isometric views: choose the mirror from the direction."}}},
        {"Time",
         {{"day, twilight, night", "The light of the map (day by default)."},
          {"daynight <0 to 2>", "The same as a number."},
          {"forcebrightness", "Draw every block at full brightness."}}},
        {"Modes",
         {{"cave", "Show the caves instead of the surface."},
          {"ignorewater", "Leave water out."},
          {"wooloscopy", "Draw every block as wool."},
          {"granularity <0 to 8>", "Texture noise in the block colours (0: flat, the default)."},
          {"fool_cake, fool_upsidedown, fool_xray", "Joke views."}}},
        {"Filters",
         {{"onlyblock <id>, notblock <id>", "Draw only that block, or leave it out (also: only, exclude)."},
          {"onlyblocklist <n> <id>..., notblocklist <n> <id>...", "The same for a list of n blocks "
                                                                  "(also: onlyblocks, notblocks)."},
          {"onlylayer <y>, notlayer <y>", "Draw only that layer, or leave it out (also: cut)."},
          {"onlylayerlist <n> <y>..., notlayerlist <n> <y>...", "The same for a list of n layers "
                                                                "(also: onlylayers, notlayers)."}}},
        {"Range",
         {{"rectangle <x min> <x max> <z min> <z max>", "Render only the chunks within these block "
                                                        "coordinates."},
          {"spacedrectangle <x min> <x max> <z min> <z max>", "The same, keeping the map's size as if the "
                                                              "whole world were drawn."}}},
        {"Outputs",
         {{"output <file>, outfile <file>", "The image's file name (by default named after the world, style "
                                            "and time)."},
          {"makeoffsetfile",
           "Also write <name>Offset.txt with the world coordinates of the image's corners."},
          {"listallblocks", "Also write <name>Blocks.txt with every block that is not air."},
          {"lowramwrite", "Write the image row by row, mirrored while it is written."},
          {"progress <file>", "Keep the percentage done in that file while drawing."},
          {"verbosity <level>", "Write a diagnostics log, problemTracker.txt (1 to 3: more detail)."}}},
        {"Tiles",
         {{"tiles <folder>",
           "Write the map as a zoomable web map of 256 x 256 tiles with index.html; the same "
           "words into the same folder bring it up to date."}}},
        {"Threads",
         {{"threads <N>", "Worker threads that read and prepare chunks (by default one per hardware thread); "
                          "the output is the same whatever the number."}}},
    };
    return sections;
}

// No newline at the end: runRenderer adds its own, and usageManPage puts the result inside a
// quoted .TH argument, where a line break would cut the request short.
std::string rendererVersion() {
    return std::string("ravelin_g_renderer ") + RAVELIN_VERSION;
}

std::string usageText() {
    std::string text = "Usage:\n";
    for (const std::string& line : usageSynopsis())
        text += "  " + line + "\n";
    // Nothing wraps this text later, so its line breaks are set by hand and have to be moved when
    // the wording changes.
    text += "\nDraws one map of a saved world: a PNG image (or tiles), with its statistics in <name>.txt.\n"
            "Words it does not know are passed over, and values it cannot take replaced, each with a\n"
            "warning. On a terminal it shows its progress and, at the end, where the map was written.\n";
    // Appends one list to text as two columns. Each call measures its own list, so the meanings
    // line up within a section but may start elsewhere in the next one.
    const auto entries = [&](const std::vector<UsageEntry>& list) {
        std::size_t width = 0;
        for (const UsageEntry& entry : list)
            width = std::max(width, entry.words.size());
        // The cap keeps one long form from pushing every meaning far to the right. In "Range" the
        // longest words take 47 characters, so the column is 30; in "Threads" the only entry has
        // 11, and the column stays 11. The template argument is needed because 30 is an int and
        // std::min wants both operands of one type.
        width = std::min<std::size_t>(width, 30);
        for (const UsageEntry& entry : list) {
            const std::string& words = entry.words;
            text += "  " + words;
            // Words wider than the column get a line to themselves, and the next line is indented
            // as if the column were blank. In "Range" the 41 characters of "rectangle ..." end
            // their line, then 2 + 30 + 2 spaces come before the meaning. This test also guards
            // the subtraction in the other branch, which is unsigned and would wrap round to a
            // huge padding.
            if (words.size() > width) {
                text += "\n  " + std::string(width, ' ');
            } else {
                // "normal" has 6 characters in a column of 30, so 24 spaces follow; with the two
                // on either side its meaning also starts after 34 characters.
                text += std::string(width - words.size(), ' ');
            }
            text += "  " + entry.meaning + "\n";
        }
    };
    for (const UsageSection& section : usageSections()) {
        text += "\n" + std::string(section.title) + ":\n";
        entries(section.entries);
    }
    text += "\nExit codes:\n";
    entries(usageExitCodes());
    return text;
}

// Only text from the tables and the version goes through troffText. The literal pieces are troff
// already, and escaping them would print their \fB and \fR instead of switching fonts. The empty
// third argument of .TH is the date, so the page depends on the tables and the version alone.
std::string usageManPage() {
    std::string page =
        ".TH RAVELIN_G_RENDERER 1 \"\" \"" + troffText(rendererVersion()) + "\" \"User Commands\"\n";
    // Manual page indexers read this section as a name, \- and a one-line description, so it must
    // keep that form.
    page += ".SH NAME\nravelin_g_renderer \\- draw a map of a saved world as a PNG image or a web map\n";
    // .nf stops troff from filling lines, which would run the command forms together into one
    // paragraph; the .fi that opens the next piece turns filling on again.
    page += ".SH SYNOPSIS\n.nf\n";
    for (const std::string& line : usageSynopsis())
        page += troffText(line) + "\n";
    // Filled text, so line breaks don't matter here except before a request such as .PP, which
    // troff recognises only at the start of a line.
    page +=
        ".fi\n.SH DESCRIPTION\n"
        "One run reads one world and writes one map: a PNG image, or with \\fBtiles\\fR a zoomable web map, "
        "with the statistics in the status file \\fI<name>\\fR.txt. Words the renderer does not know are "
        "passed over, values it cannot take (not a number, out of range) replaced by the value it names, and "
        "a keyword whose values are missing passed over, each with a warning on standard error.\n"
        ".PP\nOn a terminal, standard error shows a progress line and errors with the path they concern, and "
        "standard output, at the end, where the map was written. Piped or redirected, standard output echoes "
        "every text written to the status file, as scripts read it.\n";
    for (const UsageSection& section : usageSections()) {
        page += ".SS " + troffText(section.title) + "\n";
        // .TP takes the next line as the tag and what follows as its indented body, so the three
        // lines must stay in this order: .TP, the words in bold, the meaning.
        for (const UsageEntry& entry : section.entries)
            page += ".TP\n.B " + troffText(entry.words) + "\n" + troffText(entry.meaning) + "\n";
    }
    page += ".SH EXIT STATUS\n";
    for (const UsageEntry& entry : usageExitCodes())
        page += ".TP\n.B " + troffText(entry.words) + "\n" + troffText(entry.meaning) + "\n";
    page +=
        ".SH FILES\n.TP\n.I <name>.txt\nThe status file: progress and errors while the run goes on, the "
        "statistics at its end.\n.TP\n.I problemTracker.txt\nThe diagnostics log, with \\fBverbosity\\fR.\n";
    // .BR alternates bold and roman and joins its arguments without a space, so the page name
    // comes out bold with a plain (1) right behind it.
    page += ".SH SEE ALSO\n.BR ravelin_g_post_processor (1)\n";
    return page;
}

} // namespace ravelin
