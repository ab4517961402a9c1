#include "cli/command_line.h"

#include "report/diagnostics_log.h"
#include "options/number_reading.h"
#include "options/render_styles.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace ravelin {

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// A word that is a whole number: an optional sign and decimal digits, nothing else.
bool isNumber(std::string_view word) {
    const std::size_t start = !word.empty() && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    return word.size() > start && word.find_first_not_of("0123456789", start) == std::string_view::npos;
}

// Filter numbers come unchecked from the command line; a number that names no entry is ignored.
template <std::size_t Size>
void setFilterEntry(std::array<std::uint8_t, Size>& table, int index, std::uint8_t value) {
    if (index >= 0 && static_cast<std::size_t>(index) < table.size())
        table[static_cast<std::size_t>(index)] = value;
}

// ---- The legacy positional form: a world number, a style word, then values by position. ----

enum class LegacySlot { OnlyBlock, Water, Cave, DayNight, SliceLevel, Flip, Rotate, Output, CustomPath };

// A line of this form is the world number, the style's legacy word (options/render_styles.h) and
// then the values of the style's slots.
struct LegacyLayout {
    int style;
    std::array<LegacySlot, 7> slots; // the meaning of words 3, 4, ...
    std::size_t slotCount;
};

using S = LegacySlot;
constexpr std::array<LegacyLayout, 6> kLegacyLayouts{{
    {kStyleNormal, {S::OnlyBlock, S::Water, S::Cave, S::DayNight, S::Output, S::CustomPath}, 6},
    {kStyleHeightColour, {S::OnlyBlock, S::Water, S::Output, S::CustomPath}, 4},
    {kStyleHeightGray, {S::OnlyBlock, S::Water, S::Output, S::CustomPath}, 4},
    {kStyleSlice, {S::SliceLevel, S::OnlyBlock, S::Output, S::CustomPath}, 4},
    {kStyleOblique, {S::OnlyBlock, S::Flip, S::Rotate, S::Cave, S::DayNight, S::Output, S::CustomPath}, 7},
    {kStyleObliqueAngled,
     {S::OnlyBlock, S::Flip, S::Rotate, S::Cave, S::DayNight, S::Output, S::CustomPath},
     7},
}};

void readLegacyValues(const std::vector<std::string>& words, RenderOptions& options) {
    if (words.size() < 3) return;
    for (const LegacyLayout& layout : kLegacyLayouts) {
        const RenderStyle* style = findRenderStyle(layout.style);
        if (!style || style->legacyWord.empty() || words[2] != style->legacyWord) continue;
        options.style = layout.style;
        // Words beyond the end of the line are simply absent: their fields keep their values.
        for (std::size_t i = 0; i < layout.slotCount && 3 + i < words.size(); ++i) {
            const std::string& word = words[3 + i];
            switch (layout.slots[i]) {
            case S::OnlyBlock:
                options.onlyBlock = readNumber(word);
                break;
            case S::Water:
                options.water = readNumber(word) != 0;
                break;
            case S::Cave:
                options.cave = readNumber(word);
                break;
            case S::DayNight:
                options.dayNight = readNumber(word);
                break;
            case S::SliceLevel:
                options.sliceLevel = readNumber(word);
                break;
            case S::Flip:
                options.flip = readNumber(word);
                break;
            case S::Rotate:
                options.rotate = readNumber(word);
                break;
            case S::Output:
                if (word != "0") {
                    options.outputName = word;
                    options.customOutput = true;
                }
                break;
            case S::CustomPath:
                if (options.worldSelector == 6) options.customPath = word;
                break;
            }
        }
        return;
    }
}

// ---- The keyword form. ----

enum Direction : int { kNoDirection = 0, kNorth = 1, kEast = 2, kSouth = 3, kWest = 4 };

// Every alias names another keyword; the tests after the alias step see the replacement.
constexpr std::array<std::array<std::string_view, 2>, 7> kAliases{{
    {"exclude", "onlyblock"},
    {"only", "onlyblock"},
    {"cut", "onlylayer"},
    {"onlylayers", "onlylayerlist"},
    {"notlayers", "notlayerlist"},
    {"onlyblocks", "onlyblocklist"},
    {"notblocks", "notblocklist"},
}};

// The scan looks at one word at a time and runs every test on it in a fixed order. A keyword
// with values reads them from the words that follow and moves onto its last value, so the tests
// after it in the same pass look at that value word. The filter keywords read their values
// without moving: the value words come round again as words of their own and, being numbers,
// match nothing. A keyword whose values would lie past the end of the line is ignored.
class KeywordScan {
  public:
    KeywordScan(const std::vector<std::string>& words, RenderOptions& options) : words_(words), o_(options) {}

    int run() {
        examined_.assign(words_.size(), Use::Unused);
        for (p_ = 2; p_ < words_.size(); ++p_)
            examineWord();
        return direction_;
    }

    // Runs the scan without its outward effects (the log restart, the progress file), to learn
    // which words it uses.
    void dryRun() { dryRun_ = true; }

    // Whether the word at `position` was a keyword or the value of one. Words 0 to 2 (the
    // program, the form, the world) always are.
    bool used(std::size_t position) const { return position < 3 || examined_[position] != Use::Unused; }

    // Whether the word at `position` follows a keyword that lacks values: it is one of the values
    // given, named by that keyword's note.
    bool afterShortKeyword(std::size_t position) const { return position > shortAt_; }

    // A warning about a value that could not be read, lay out of range, or was missing, and the
    // position of the word it concerns.
    struct Note {
        std::size_t position;
        std::string text;
    };
    const std::vector<Note>& notes() const { return notes_; }

    // Every keyword the scan tests for, in the order it tests them.
    static std::vector<std::string> keywords() {
        const std::vector<std::string> none{"", "", "", ""};
        RenderOptions scratch;
        KeywordScan scan(none, scratch);
        scan.dryRun();
        scan.asked_ = &scan.keywords_;
        scan.examined_.assign(none.size(), Use::Unused);
        scan.p_ = 3;
        scan.examineWord();
        return scan.keywords_;
    }

  private:
    enum class Use { Unused, Keyword, Value };

    // The word under examination is `keyword`.
    bool is(std::string_view keyword) {
        if (asked_ != nullptr) asked_->emplace_back(keyword);
        if (word_ != keyword) return false;
        if (examined_[p_] == Use::Unused) examined_[p_] = Use::Keyword;
        return true;
    }
    // True when n value words follow the word at p; when they do not, the keyword is passed over
    // with a note, once.
    bool hasValues(std::size_t n) {
        if (n < words_.size() - p_) return true;
        const std::size_t given = words_.size() - p_ - 1;
        std::string text = "Warning: '" + words_[p_] + "' needs " +
                           (n == 1 ? std::string("a value") : std::to_string(n) + " values");
        if (given > 0) text += ", " + std::to_string(given) + " given";
        note(p_, text + "; passed over");
        shortAt_ = std::min(shortAt_, p_);
        return false;
    }
    // A value that is no number is read as readNumber reads it, with a note.
    int numberAfter(std::size_t k) {
        examined_[p_ + k] = Use::Value;
        const std::string& text = words_[p_ + k];
        const int number = readNumber(text);
        if (!isNumber(text))
            note(p_ + k, valueNote(k, "is not a number") + "; " + std::to_string(number) + " used");
        return number;
    }
    // The note of the value word k of the keyword at p, when it lies outside the keyword's range;
    // `used` says what stands in its place.
    void outOfRange(std::size_t k, std::string_view range, std::string_view used) {
        note(p_ + k, valueNote(k, "is out of range (" + std::string(range) + ")") + "; " + std::string(used));
    }
    std::string valueNote(std::size_t k, const std::string& what) const {
        return "Warning: value '" + words_[p_ + k] + "' of '" + words_[p_] + "' " + what;
    }
    // One note per word: a later one (out of range) says more than an earlier one (no number).
    void note(std::size_t position, std::string text) {
        for (Note& earlier : notes_) {
            if (earlier.position == position) {
                earlier.text = std::move(text);
                return;
            }
        }
        notes_.push_back({position, std::move(text)});
    }
    const std::string& value(std::size_t k) {
        examined_[p_ + k] = Use::Value;
        return words_[p_ + k];
    }
    // Moves p onto its n-th value word, which the remaining tests of this pass then examine.
    void moveTo(std::size_t n) {
        for (std::size_t k = 1; k <= n; ++k) examined_[p_ + k] = Use::Value;
        p_ += n;
        word_ = words_[p_];
    }

    void examineWord();
    template <std::size_t Size>
    void readFilterList(std::array<std::uint8_t, Size>& table, std::uint8_t value);

    const std::vector<std::string>& words_;
    RenderOptions& o_;
    std::size_t p_ = 0;
    std::string_view word_;
    int direction_ = kNoDirection;
    bool dryRun_ = false;
    std::vector<Use> examined_;
    std::vector<Note> notes_;
    std::size_t shortAt_ = std::numeric_limits<std::size_t>::max();
    std::vector<std::string>* asked_ = nullptr;
    std::vector<std::string> keywords_;
};

void KeywordScan::examineWord() {
    word_ = words_[p_];

    for (const RenderStyle& style : renderStyles())
        if (is(style.keyword)) o_.style = style.code;
    if (is("flip")) o_.flip = 1;
    if (is("rotate")) o_.rotate = 1;
    if (is("mirror")) o_.mirror = true;
    if (is("cave")) o_.cave = 1;
    if (is("wooloscopy")) o_.wooloscopy = 1;
    if (is("ignorewater")) o_.water = false;
    // The dimension words choose one folder of the world: the last of them wins.
    if (is("nether") || is("nethermode")) {
        o_.nether = 1;
        o_.end = 0;
    }
    if (is("netherfloor")) {
        o_.nether = 1;
        o_.netherFloor = 1;
        o_.end = 0;
    }
    if (is("end")) {
        o_.end = 1;
        o_.nether = 0;
        o_.netherFloor = 0;
    }
    if (is("forcebrightness")) o_.forceBrightness = true;
    if (is("day")) o_.dayNight = 0;
    if (is("twilight")) o_.dayNight = 1;
    if (is("night")) o_.dayNight = 2;
    if (is("daynight") && hasValues(1)) {
        // Any number is kept (it names no time in the file name), and is drawn as day.
        o_.dayNight = numberAfter(1);
        if (o_.dayNight < 0 || o_.dayNight > 2) outOfRange(1, "0 to 2", "drawn as day (0)");
        moveTo(1);
    }
    if (is("granularity") && hasValues(1)) {
        // The texel mix weighs granularity / 8: beyond 0 to 8 it would be no mix.
        const int number = numberAfter(1);
        const int kept = std::clamp(number, 0, 8);
        if (kept != number) outOfRange(1, "0 to 8", std::to_string(kept) + " used");
        o_.granularity = static_cast<double>(kept);
        moveTo(1);
    }
    if (is("verbosity") && hasValues(1)) {
        o_.verbosity = numberAfter(1);
        // The log starts afresh only for a level that writes to it; level 0 leaves it untouched.
        if (o_.verbosity > 0 && !dryRun_) restartDiagnosticsLog();
        moveTo(1);
    }
    if (is("progress") && hasValues(1)) {
        o_.progressFile = value(1);
        if (!dryRun_) writeTextFile(o_.progressFile, true, "");
        moveTo(1);
    }
    if (is("alpha")) o_.worldFormat = WorldFormat::ChunkFiles;
    if (is("beta")) o_.worldFormat = WorldFormat::RegionFiles;
    if (is("name") && hasValues(1)) {
        o_.worldName = value(1);
        moveTo(1);
    }
    if ((is("output") || is("outfile")) && hasValues(1)) {
        o_.outputName = value(1);
        o_.customOutput = true;
        moveTo(1);
    }
    if (is("environment") && hasValues(1)) {
        o_.environment = value(1);
        moveTo(1);
    }
    if (is("fool_cake")) o_.foolCake = 1;
    if (is("fool_upsidedown")) o_.foolUpsideDown = 1;
    if (is("fool_xray")) o_.foolXray = 1;
    if (is("mirror")) o_.mirror = true;
    if (is("automirror")) o_.autoMirror = true;
    if (is("lowramwrite")) o_.lowRamWrite = true;
    if (is("threads") && hasValues(1)) {
        // 0 and below: one per hardware thread; at most ChunkPipeline::kMaxThreads.
        o_.threads = numberAfter(1);
        if (o_.threads < 0) outOfRange(1, "0 to 64", "0 used (one per hardware thread)");
        if (o_.threads > 64) outOfRange(1, "0 to 64", "64 used");
        moveTo(1);
    }
    if (is("tiles") && hasValues(1)) {
        o_.tilesFolder = value(1);
        moveTo(1);
    }
    if (is("north")) direction_ = kNorth;
    if (is("east")) direction_ = kEast;
    if (is("south")) direction_ = kSouth;
    if (is("west")) direction_ = kWest;
    if (is("makeoffsetfile")) o_.makeOffsetFile = 1;
    if (is("listallblocks")) o_.listAllBlocks = 1;
    if ((is("rectangle") || is("spacedrectangle")) && hasValues(4)) {
        o_.rectangleMode = word_ == "rectangle" ? 1 : 2;
        for (std::size_t i = 0; i < 4; ++i) {
            const int value = numberAfter(1 + i);
            // Positive bounds are raised by 16; held at INT_MAX instead of overflowing.
            o_.rectangle[i] = value > 0 ? (value > kIntMax - 16 ? kIntMax : value + 16) : value;
        }
        moveTo(4);
    }
    for (const auto& [alias, keyword] : kAliases) {
        if (is(alias)) word_ = keyword;
    }
    if (is("onlylayer") || is("onlylayerlist")) o_.layerFilter.fill(0);
    if (is("onlyblock") || is("onlyblocklist")) o_.blockFilter.fill(0);
    if (is("onlylayer") && hasValues(1)) setFilterEntry(o_.layerFilter, numberAfter(1), 1);
    if (is("notlayer") && hasValues(1)) setFilterEntry(o_.layerFilter, numberAfter(1), 0);
    if (is("onlyblock") && hasValues(1)) setFilterEntry(o_.blockFilter, numberAfter(1), 1);
    if (is("notblock") && hasValues(1)) setFilterEntry(o_.blockFilter, numberAfter(1), 0);
    if (is("onlylayerlist")) readFilterList(o_.layerFilter, 1);
    if (is("notlayerlist")) readFilterList(o_.layerFilter, 0);
    if (is("onlyblocklist")) readFilterList(o_.blockFilter, 1);
    if (is("notblocklist")) readFilterList(o_.blockFilter, 0);
}

// A count n, then n entry numbers. A list that runs past the end of the line is ignored whole.
template <std::size_t Size>
void KeywordScan::readFilterList(std::array<std::uint8_t, Size>& table, std::uint8_t value) {
    if (!hasValues(1)) return;
    const int count = numberAfter(1);
    if (count <= 0 || !hasValues(1 + static_cast<std::size_t>(count))) return;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        setFilterEntry(table, numberAfter(2 + i), value);
}

// Turns the compass word into rotate, flip and mirror. For the oblique-angled and isometric views
// with automirror, the direction (given, or derived from rotate and flip) sets all three so that
// the map comes out the right way round without a separate mirroring step.
void resolveViewDirection(RenderOptions& o, int direction) {
    const bool angled = isAngledView(o.style);
    switch (direction) {
    case kNorth:
        o.rotate = 1;
        break;
    case kSouth:
        o.flip = 1;
        if (!angled) o.rotate = 1;
        break;
    case kWest:
        o.flip = 1;
        if (angled) o.rotate = 1;
        break;
    default:
        break;
    }
    if (!angled || !o.autoMirror) return;

    if (direction == kNoDirection) {
        if (o.rotate == 1 && o.flip == 0)
            direction = kNorth;
        else if (o.rotate == 1 && o.flip == 1)
            direction = kWest;
        else if (o.rotate == 0 && o.flip == 0)
            direction = kEast;
        else if (o.rotate == 0 && o.flip == 1)
            direction = kSouth;
        else
            return;
    }

    struct Setting {
        int rotate, flip;
        bool mirror;
    };
    // Rows north, east, south, west; columns: mirror not given, mirror given.
    constexpr std::array<std::array<Setting, 2>, 4> kAutoMirror{{
        {{{1, 0, false}, {1, 1, false}}},
        {{{0, 0, true}, {1, 0, true}}},
        {{{0, 1, false}, {0, 0, false}}},
        {{{1, 1, true}, {0, 1, true}}},
    }};
    const Setting& setting = kAutoMirror[static_cast<std::size_t>(direction - 1)][o.mirror ? 1 : 0];
    o.rotate = setting.rotate;
    o.flip = setting.flip;
    o.mirror = setting.mirror;
}

} // namespace

void parseCommandLine(const std::vector<std::string>& words, RenderOptions& options) {
    if (words.size() < 2) return;

    options.worldSelector = readNumber(words[1]);
    readLegacyValues(words, options);

    options.wooloscopy = 0;
    options.nether = 0;
    options.netherFloor = 0;
    options.end = 0;
    options.mirror = false;
    options.worldFormat = WorldFormat::Automatic;
    options.layerFilter.fill(1);
    options.blockFilter.fill(1);

    const std::string& form = words[1];
    const bool hasWorldWord = words.size() > 2;
    if (form == "world") {
        if (hasWorldWord) options.worldSelector = readNumber(words[2]);
    } else if (form == "custom" || form == "folder") {
        options.worldSelector = form == "custom" ? 6 : 7;
        if (hasWorldWord) options.customPath = words[2];
    } else {
        return; // the legacy values stand
    }

    options.style = kStyleNormal;
    options.onlyBlock = 0;
    options.flip = 0;
    options.rotate = 0;
    options.cave = 0;
    options.dayNight = 0;
    options.sliceLevel = 0;
    options.water = true;
    options.outputName = "world.png";

    if (!hasWorldWord) return;
    const int direction = KeywordScan(words, options).run();
    resolveViewDirection(options, direction);
}

namespace {

// Edits (insert, delete, replace, swap two neighbours) that turn a into b.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The keyword a slip of the pen away from `word`: one edit for short words, two for longer ones.
std::string closestKeyword(const std::string& word, const std::vector<std::string>& keywords) {
    // Far longer or shorter words are no slips; this also bounds the table below.
    constexpr std::size_t kLongestKeyword = 32;
    if (word.size() > kLongestKeyword) return {};
    const std::size_t allowed = word.size() <= 4 ? 1 : 2;
    std::string best;
    std::size_t bestDistance = allowed + 1;
    for (const std::string& keyword : keywords) {
        const std::size_t distance = editDistance(word, keyword);
        if (distance < bestDistance) {
            best = keyword;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

std::vector<UnknownWord> unknownWords(const std::vector<std::string>& words) {
    std::vector<UnknownWord> unknown;
    if (words.size() < 2) return unknown;
    const std::string& form = words[1];
    static const std::vector<std::string> keywords = [] {
        std::vector<std::string> list{"world", "custom", "folder"};
        for (const std::string& keyword : KeywordScan::keywords())
            if (std::find(list.begin(), list.end(), keyword) == list.end()) list.push_back(keyword);
        return list;
    }();
    if (form != "world" && form != "custom" && form != "folder") {
        // The positional form reads its values by place; only a first word that is no world
        // number says the line was meant otherwise.
        if (!isNumber(form)) unknown.push_back({form, closestKeyword(form, keywords)});
        return unknown;
    }
    if (words.size() < 3) return unknown;
    RenderOptions scratch;
    KeywordScan scan(words, scratch);
    scan.dryRun();
    scan.run();
    for (std::size_t p = 3; p < words.size(); ++p)
        if (!scan.used(p) && !scan.afterShortKeyword(p))
            unknown.push_back({words[p], isNumber(words[p]) ? "" : closestKeyword(words[p], keywords)});
    return unknown;
}

std::vector<std::string> commandLineWarnings(const std::vector<std::string>& words) {
    std::vector<std::string> warnings;
    for (const UnknownWord& unknown : unknownWords(words))
        warnings.push_back(unknownWordWarning(unknown));
    if (words.size() < 3 || (words[1] != "world" && words[1] != "custom" && words[1] != "folder"))
        return warnings;
    RenderOptions scratch;
    KeywordScan scan(words, scratch);
    scan.dryRun();
    scan.run();
    // In the order of the words they concern, the unknown words among them.
    std::vector<std::pair<std::size_t, std::string>> ordered;
    std::size_t next = 0;
    for (std::size_t p = 3; p < words.size(); ++p)
        if (!scan.used(p) && !scan.afterShortKeyword(p)) ordered.emplace_back(p, warnings[next++]);
    for (const KeywordScan::Note& note : scan.notes())
        ordered.emplace_back(note.position, note.text);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    warnings.clear();
    for (auto& [position, text] : ordered)
        warnings.push_back(std::move(text));
    return warnings;
}

std::string unknownWordWarning(const UnknownWord& unknown) {
    std::string line = "Warning: unknown word '" + unknown.word + "' passed over";
    if (!unknown.closest.empty()) line += " (did you mean '" + unknown.closest + "'?)";
    return line;
}

} // namespace ravelin
