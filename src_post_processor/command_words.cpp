/*
 * Turns the command words into a PostProcessPlan without touching an image or the disk.
 * parseCommandWords takes a keyword from a shared WordReader and hands the same reader to that
 * keyword's function, which uses up its values, so the next word taken is a keyword again. One
 * flag per keyword catches repeats, and after the last word the flags show whether a source and an
 * output came. The first error ends the parse with its message.
 */
#include "command_words.h"

#include "background_colours.h"

#include <charconv>
#include <cstddef>
#include <string_view>
#include <system_error>

namespace ravelin {

namespace {

// Walks the words once; every reader advances `next` past what it used.
class WordReader {
  public:
    explicit WordReader(const std::vector<std::string>& words) : words_(words) {}

    bool atEnd() const { return next_ >= words_.size(); }
    // Never wraps below zero, because next_ moves only in take, which is called only while a word
    // is left.
    std::size_t remaining() const { return words_.size() - next_; }
    // The caller must have checked atEnd first. The reference points into the caller's vector and
    // stays valid after further takes.
    const std::string& take() { return words_[next_++]; }

    // One path: a plain word, a word in double quotes, or a quoted path split at its blanks.
    bool takePath(std::string_view what, std::string& path, std::string& error) {
        if (atEnd()) {
            error = "missing " + std::string(what);
            return false;
        }
        const std::string& first = take();
        // A word without a leading quote is taken as it stands, even if it equals a keyword:
        // "input delete" names an image called delete.
        if (first.empty() || first.front() != '"') {
            path = first;
        } else {
            path = first.substr(1);
            // A lone double quote is both front and back of its word; the size test keeps it from
            // closing itself, so the next words are joined until one ends in a quote.
            bool closed = first.size() > 1 && first.back() == '"';
            while (!closed && !atEnd()) {
                const std::string& piece = take();
                // The blank goes in even before an empty piece, so the words "a, an empty one and
                // b" give a path with two blanks.
                path += ' ';
                path += piece;
                closed = !piece.empty() && piece.back() == '"';
            }
            if (!closed) {
                error = "the " + std::string(what) + " " + first + " has no closing double quote";
                return false;
            }
            // Drops the closing quote, which is still the last character; the opening one went
            // with substr.
            path.pop_back();
        }
        // Reached by an empty word and by a bare pair of quotes.
        if (path.empty()) {
            error = "empty " + std::string(what);
            return false;
        }
        return true;
    }

  private:
    // Held by reference, so the vector must outlive the reader.
    const std::vector<std::string>& words_;
    std::size_t next_ = 0;
};

// Accepts digits only, over the whole word: "3x" stops before the end, "-1" and "+1" do not parse,
// and a number too large for size_t comes back as a failure.
bool readCount(std::string_view word, std::size_t& count) {
    if (word.empty()) return false;
    const char* end = word.data() + word.size();
    const auto [stop, failure] = std::from_chars(word.data(), end, count);
    return failure == std::errc() && stop == end;
}

// Every word but the source and the output may appear once; a second one is refused rather than
// guessed at (two rotations, two colours, a mirror that would undo itself).
bool once(bool& seen, std::string_view word, std::string& error) {
    // The message puts its own quotes around the word.
    if (seen) {
        error = "\"" + std::string(word) + "\" is given more than once";
        return false;
    }
    seen = true;
    return true;
}

bool readMerge(WordReader& reader, PostProcessPlan& plan, std::string& error) {
    if (reader.atEnd()) {
        error = "missing image count after \"merge\"";
        return false;
    }
    const std::string& countWord = reader.take();
    std::size_t count = 0;
    if (!readCount(countWord, count) || count == 0) {
        error = "bad image count after \"merge\": \"" + countWord + "\" (a whole number of at least 1)";
        return false;
    }
    // Each image needs at least one word, so a huge count is refused before the loop starts.
    // Passing is no guarantee: in "merge 2" followed by a quoted path split into two words, the
    // first image uses both and takePath reports the second as missing.
    if (count > reader.remaining()) {
        error = "\"merge " + countWord + "\" needs " + countWord + " image names, but only " +
                std::to_string(reader.remaining()) + " words follow";
        return false;
    }
    for (std::size_t k = 0; k < count; ++k) {
        std::string path;
        if (!reader.takePath("image name " + std::to_string(k + 1) + " of \"merge " + countWord + "\"", path,
                             error))
            return false;
        // Order is kept, because the first input is the top of the stack.
        plan.inputs.push_back(std::move(path));
    }
    return true;
}

bool readRotation(WordReader& reader, PostProcessPlan& plan, std::string& error) {
    if (reader.atEnd()) {
        error = "missing degrees after \"rotate\" (90, 180 or 270)";
        return false;
    }
    const std::string& degrees = reader.take();
    if (degrees == "90" || degrees == "180" || degrees == "270") {
        // stoi cannot throw here, since only the three texts compared above get this far.
        plan.rotation = std::stoi(degrees);
        return true;
    }
    error = "bad rotation \"" + degrees + "\" (90, 180 or 270)";
    return false;
}

bool readColour(WordReader& reader, PostProcessPlan& plan, std::string& error) {
    if (reader.atEnd()) {
        error = "missing colour name after \"color\" (" + backgroundColourNames() + ")";
        return false;
    }
    const std::string& name = reader.take();
    // An unknown name leaves the optional empty, which is what the test below relies on.
    plan.background = backgroundColour(name);
    if (!plan.background) {
        error = "unknown colour \"" + name + "\" (" + backgroundColourNames() + ")";
        return false;
    }
    return true;
}

bool readInput(WordReader& reader, PostProcessPlan& plan, std::string& error) {
    std::string path;
    if (!reader.takePath("image name after \"input\"", path, error)) return false;
    plan.inputs.push_back(std::move(path));
    return true;
}

// Each direction has its own flag, so both mirrors may be asked for in one command while the same
// one twice is refused.
bool readMirror(WordReader& reader, bool& horizontal, bool& vertical, PostProcessPlan& plan,
                std::string& error) {
    if (reader.atEnd()) {
        error = "missing direction after \"mirror\" (horizontally or vertically)";
        return false;
    }
    const std::string& direction = reader.take();
    if (direction == "horizontally") {
        plan.mirrorHorizontally = true;
        return once(horizontal, "mirror horizontally", error);
    }
    if (direction == "vertically") {
        plan.mirrorVertically = true;
        return once(vertical, "mirror vertically", error);
    }
    error = "bad direction \"" + direction + "\" after \"mirror\" (horizontally or vertically)";
    return false;
}

} // namespace

// Fills a local plan and moves it into result only at the end, so after a failure result is
// unchanged, even though the readers may already have written to the plan. On success error is not
// touched.
bool parseCommandWords(const std::vector<std::string>& words, PostProcessPlan& result, std::string& error) {
    PostProcessPlan plan;
    WordReader reader(words);
    bool source = false, rotate = false, colour = false, horizontal = false, vertical = false, remove = false,
         output = false;
    if (reader.atEnd()) {
        error = "no command words";
        return false;
    }
    while (!reader.atEnd()) {
        const std::string& word = reader.take();
        // Stays false for an unknown word, so that branch only has to set the message.
        bool ok = false;
        if (word == "merge") {
            // "merge" and "input" share the source flag, which makes them exclude each other. The
            // odd quotes in the text complete those added by once, giving "merge" or "input" in
            // the message. The flag is tested before any value is read, so a repeat is reported as
            // such and not as a bad value.
            ok = once(source, "merge\" or \"input", error) && readMerge(reader, plan, error);
        } else if (word == "input") {
            ok = once(source, "merge\" or \"input", error) && readInput(reader, plan, error);
        } else if (word == "rotate") {
            ok = once(rotate, word, error) && readRotation(reader, plan, error);
        } else if (word == "color") {
            ok = once(colour, word, error) && readColour(reader, plan, error);
        } else if (word == "mirror") {
            ok = readMirror(reader, horizontal, vertical, plan, error);
        } else if (word == "delete") {
            ok = once(remove, word, error);
            plan.deleteInputs = true;
        } else if (word == "output") {
            ok = once(output, word, error) && reader.takePath("output path", plan.output, error);
        } else {
            error = "unknown word \"" + word + "\"";
        }
        if (!ok) return false;
    }
    // Checked only after the loop because the words may come in any order.
    if (!source) {
        error = "no images given (\"merge\" or \"input\")";
        return false;
    }
    if (!output) {
        error = "no output given (\"output\")";
        return false;
    }
    result = std::move(plan);
    return true;
}

// The colour names come from the same table that the parser looks them up in.
std::string commandWordsUsage() {
    return "usage: ravelin_g_post_processor (merge n image1 ... imageN | input image) [rotate 90|180|270]\n"
           "       [color " +
           backgroundColourNames("|") + "] [mirror horizontally] [mirror vertically] [delete] output path";
}

} // namespace ravelin
