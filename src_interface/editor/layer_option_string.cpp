/*
 * Turns a layer's controls into one line of words and cuts such a line back into tokens. The
 * writer goes through the controls in a fixed order and returns the text without storing it. The
 * tokenizer knows no keywords: it only separates quoted from unquoted text and leaves the meaning
 * of a token to its caller. Both split with splitAtBlanks, which keeps a filter's item count in
 * step with the tokens read back.
 */
#include "editor/layer_option_string.h"

#include <cstddef>

#include "editor/blank_text.h"
#include "editor/switch_words.h"

namespace ravelin {

namespace {

void appendQuoted(std::string& out, std::string_view keyword, std::string_view text) {
    out += keyword;
    out += " \"";
    out += text;
    out += "\" ";
}

// A filter of mode 1 (only) or 2 (all except): the word, the number of items, the list.
void appendFilter(std::string& out, int mode, std::string_view list, std::string_view onlyWord,
                  std::string_view exceptWord) {
    // With mode 0 or no selection the list stays in the controls but is left out of the text.
    if (mode != 1 && mode != 2) return;
    const std::string_view trimmed = trimBlanks(list);
    out += mode == 1 ? onlyWord : exceptWord;
    out += ' ';
    // The list "5 6 7" gives "onlylayers 3 5 6 7 ". A run of blanks inside the list counts as
    // empty items, just as the tokenizer returns them.
    out += std::to_string(splitAtBlanks(trimmed).size());
    out += ' ';
    out += trimmed;
    out += ' ';
}

template <std::size_t N>
void appendIndexedWord(std::string& out, const std::array<std::string_view, N>& words, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) return;
    if (words[static_cast<std::size_t>(index)].empty()) return;
    out += words[static_cast<std::size_t>(index)];
    out += ' ';
}

template <std::size_t N>
void appendSwitches(std::string& out, const LayerControls& controls,
                    const std::array<SwitchWord, N>& switches) {
    for (const SwitchWord& entry : switches) {
        if (!controls.checked(entry.check)) continue;
        out += entry.word;
        out += ' ';
    }
}

} // namespace

std::string writeLayerOptionString(const LayerControls& controls) {
    std::string out;
    if (controls.customWorldSelected()) {
        appendQuoted(out, "custom", controls.text(Field::CustomPath));
    } else {
        appendQuoted(out, "folder", controls.worldText());
    }
    appendQuoted(out, "name", controls.text(Field::MapName));
    appendIndexedWord(out, kStyleWords, controls.index(Choice::Style));
    appendIndexedWord(out, kOrientationWords, controls.index(Choice::Orientation));
    appendFilter(out, controls.index(Choice::LayerFilter), controls.text(Field::LayerFilter), "onlylayers",
                 "notlayers");
    appendFilter(out, controls.index(Choice::BlockFilter), controls.text(Field::BlockFilter), "onlyblocks",
                 "notblocks");
    appendIndexedWord(out, kTimeWords, controls.index(Choice::Time));
    appendSwitches(out, controls, kViewSwitchWords);

    const int granularity = controls.index(Choice::Granularity);
    // 0 is the default and gets no word; a reader that starts from the defaults arrives at 0
    // again.
    if (granularity > 0) out += "granularity " + std::to_string(granularity) + ' ';
    if (controls.checked(Check::MapMirror)) out += "mirror ";
    out += controls.checked(Check::MapAutoMirror) ? "sautomirror " : "automirror ";
    appendSwitches(out, controls, kOutputSwitchWords);

    const int chunks = controls.index(Choice::LocChunks);
    if (chunks > 0) {
        // LocWhitespace shows only in the choice of this word, so with all chunks selected a
        // ticked box leaves no trace in the text.
        out += controls.checked(Check::LocWhitespace) ? "spacedrectangle " : "rectangle ";
        if (chunks == 2) {
            for (Field bound : {Field::RangeMinX, Field::RangeMaxX, Field::RangeMinZ, Field::RangeMaxZ}) {
                out += controls.text(bound);
                out += ' ';
            }
        } else if (chunks == 1) {
            out += kOffsetFilePlaceholder;
        }
    }
    return out;
}

std::vector<std::string> tokenizeLayerOptionString(std::string_view text) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t quote = text.find('"', start);
        if (quote == std::string_view::npos) {
            // Added even when the rest is empty, so there is at least one piece and the
            // subtraction that counts the quotes cannot wrap.
            pieces.emplace_back(text.substr(start));
            break;
        }
        pieces.emplace_back(text.substr(start, quote - start));
        start = quote + 1;
    }

    // Even pieces lie outside quotes, odd ones inside; with K quotes the pieces are p0 .. pK.
    const std::size_t quotes = pieces.size() - 1;
    std::vector<std::string> tokens;
    // The text name "My map" north has 2 quotes and 3 pieces: k = 0 gives the tokens name and "My
    // map", k = 1 gives north and has no quoted piece after it. With a single quote, as in name
    // "ab, the loop ends after k = 0, and ab gets the closing quote it lacked.
    for (std::size_t k = 0; 2 * k <= quotes; ++k) {
        const std::string_view outside = trimBlanks(pieces[2 * k]);
        for (std::string& word : splitAtBlanks(outside))
            tokens.push_back(std::move(word));
        if (2 * k < quotes) tokens.push_back('"' + pieces[2 * k + 1] + '"');
    }
    return tokens;
}

} // namespace ravelin
