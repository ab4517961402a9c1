/*
 * Keeps one layer's controls and the text of the selected stack entry in step, in both directions.
 * A control change passes through controlChanged, which counts it and runs a handler; the editor's
 * own handlers rewrite the entry from all controls. Selecting an entry goes the other way: its
 * text is cut into tokens_, the controls are reset, and applyToken sets them through the same
 * setters, so a load sets off rewrites too. The load lock holds back the default world list
 * handler's rewrite, and two change counters tell a load whether its last change has reached the
 * entry.
 */
#include "editor/layer_editor.h"

#include <algorithm>
#include <array>
#include <optional>

#include "editor/blank_text.h"
#include "editor/control_items.h"
#include "editor/layer_option_string.h"
#include "editor/number_text.h"
#include "editor/switch_words.h"

namespace ravelin {

namespace {

std::size_t slot(Check c) {
    return static_cast<std::size_t>(c);
}
std::size_t slot(Choice c) {
    return static_cast<std::size_t>(c);
}
std::size_t slot(Field f) {
    return static_cast<std::size_t>(f);
}

// The index of a word among the words of a list, or -1. Empty words never match.
template <std::size_t N> int wordIndex(const std::array<std::string_view, N>& words, std::string_view word) {
    // kTimeWords holds an empty word for Day. Without this test the empty token read past the end
    // of a layer text would match it, and an entry with "night" would end up at index 0.
    if (word.empty()) return -1;
    const auto found = std::find(words.begin(), words.end(), word);
    return found == words.end() ? -1 : static_cast<int>(found - words.begin());
}

// The check box that a word ticks, if any.
const SwitchWord* findSwitchWord(std::string_view word) {
    for (const SwitchWord& entry : kViewSwitchWords)
        if (entry.word == word) return &entry;
    for (const SwitchWord& entry : kOutputSwitchWords)
        if (entry.word == word) return &entry;
    if (word == kMirrorWord.word) return &kMirrorWord;
    if (word == kSuppressAutoMirrorWord.word) return &kSuppressAutoMirrorWord;
    return nullptr;
}

constexpr std::array<Field, 4> kRangeFields{Field::RangeMinX, Field::RangeMaxX, Field::RangeMinZ,
                                            Field::RangeMaxZ};

} // namespace

LayerEditor::LayerEditor() {
    controls_.worldItems = {std::string(items::kCustomWorld)};
    stack_.setSelectionHandler([this] { loadSelectedEntry(); });
}

void LayerEditor::setCheck(Check check, bool ticked) {
    if (controls_.checks[slot(check)] == ticked) return;
    // The Nether (from above or from under its roof) and The End are folders of one world; a
    // layer draws one of them one way, so the later tick wins as the renderer's later word does.
    constexpr Check kDimensions[] = {Check::Nether, Check::End, Check::NetherFloor};
    // The other boxes are unticked first, each running its own handler, so no rewrite along the
    // way holds two of these words. Ticking End while Nether is on rewrites the entry without
    // either, then with "end".
    if (ticked && std::find(std::begin(kDimensions), std::end(kDimensions), check) != std::end(kDimensions))
        for (Check other : kDimensions)
            if (other != check) setCheck(other, false);
    controls_.checks[slot(check)] = ticked;
    controlChanged(Control::Check, slot(check));
}

bool LayerEditor::setChoice(Choice choice, int index) {
    // -1 means no selection and is allowed. The count is cast to int because a comparison with the
    // unsigned count would turn -1 into a huge number and refuse it.
    if (index < -1 || index >= static_cast<int>(choiceItemCount(controls_, choice))) return false;
    if (controls_.choices[slot(choice)] == index) return true;
    controls_.choices[slot(choice)] = index;
    controlChanged(Control::Choice, slot(choice));
    return true;
}

void LayerEditor::setText(Field field, std::string text) {
    if (controls_.fields[slot(field)] == text) return;
    controls_.fields[slot(field)] = std::move(text);
    controlChanged(Control::Text, slot(field));
}

bool LayerEditor::clickWorld(int index) {
    if (index < 0 || index >= static_cast<int>(controls_.worldItems.size())) return false;
    // Sets the index directly, since setChoice would run the handler a second time besides the
    // call below; the change is therefore counted here by hand.
    if (controls_.choices[slot(Choice::World)] != index) {
        controls_.choices[slot(Choice::World)] = index;
        ++changes_;
    }
    runWorldListHandler();
    return true;
}

void LayerEditor::setWorldItems(std::vector<std::string> items) {
    controls_.worldItems = std::move(items);
    // The old index could point at a different world in the new list. This is not counted as a
    // change.
    controls_.choices[slot(Choice::World)] = -1;
}

void LayerEditor::controlChanged(Control kind, std::size_t id) {
    // Counted before the handler runs, so that a rewrite inside it records this change as written.
    ++changes_;
    if (kind == Control::Choice && id == slot(Choice::World)) {
        runWorldListHandler();
        return;
    }
    // An installed handler takes the place of the rewrite, here and for the map name: it has to
    // bring about the rewrite itself, for example through writeleveloptions.
    if (kind == Control::Text && id == slot(Field::CustomPath) && handlers_.customPathChanged) {
        handlers_.customPathChanged(*this);
        return;
    }
    if (kind == Control::Text && id == slot(Field::MapName) && handlers_.mapNameChanged) {
        handlers_.mapNameChanged(*this);
        return;
    }
    writeleveloptions();
}

void LayerEditor::runWorldListHandler() {
    if (handlers_.worldListClicked) {
        handlers_.worldListClicked(*this);
    } else {
        defaultWorldListHandler();
    }
}

void LayerEditor::defaultWorldListHandler() {
    controls_.customPathEnabled = controls_.customWorldSelected();
    // While the lock is set only the path box follows the world; a load makes up for the skipped
    // rewrite at its end.
    if (!lock_.isSet()) writeleveloptions();
}

void LayerEditor::writeleveloptions() {
    stack_.setSelectedText(writeLayerOptionString(controls_));
    changesAtLastWrite_ = changes_;
    // Any rewrite ends the lock, also one that a changed control sets off inside
    // resetleveloptions, so the lock reaches only as far as the first rewrite.
    lock_.clear();
}

bool LayerEditor::resetleveloptions() {
    lock_.set();
    setText(Field::CustomPath, "");
    controls_.customPathEnabled = false;
    // The only step that can fail: a world list without entries has no first entry.
    if (!setChoice(Choice::World, 0)) {
        warn(kResetWarning);
        return false;
    }
    setText(Field::MapName, "");
    for (Choice choice :
         {Choice::LayerFilter, Choice::BlockFilter, Choice::Style, Choice::Time, Choice::Orientation})
        setChoice(choice, 0);
    for (Check check : {Check::Flip, Check::Rotate, Check::Xray, Check::Cake, Check::UpsideDown})
        setCheck(check, false);
    setChoice(Choice::Granularity, 0);
    for (Check check : {Check::LocFile, Check::LocOffset, Check::LocWhitespace})
        setCheck(check, false);
    setChoice(Choice::LocChunks, 0);
    for (Field range : kRangeFields)
        setText(range, "0");
    setText(Field::LayerFilter, "");
    setText(Field::BlockFilter, "");
    for (Check check :
         {Check::Water, Check::EachLayer, Check::Cave, Check::Nether, Check::End, Check::NetherFloor,
          Check::Wooloscopy, Check::Brightness, Check::MapMirror, Check::MapAutoMirror, Check::LowRamWrite})
        setCheck(check, false);
    // A world list that holds only "Custom".
    if (controls_.customWorldSelected()) controls_.customPathEnabled = true;
    lock_.clear();
    return true;
}

void LayerEditor::loadleveloptions() {
    const unsigned long changesBefore = changes_;
    // No word unticks a switch or names Day, so whatever the text leaves out must come from these
    // defaults. The reset may rewrite the entry, but tokens_ is a separate copy and stays intact.
    resetleveloptions();
    // Every position is read as a word, values included; the position just past the end reads as
    // an empty token.
    for (std::size_t position = 0; position <= tokens_.size(); ++position)
        applyToken(position);
    // Example: changes_ was 10 and is now 14, and the last rewrite was made at 12. Two changes are
    // missing from the entry, so it is rewritten. With the last rewrite at 14, or with no change
    // at all, the entry is left alone.
    if (changes_ != changesBefore && changesAtLastWrite_ != changes_) writeleveloptions();
}

void LayerEditor::loadSelectedEntry() {
    tokens_ = tokenizeLayerOptionString(stack_.selectedText());
    loadleveloptions();
}

std::string_view LayerEditor::tokenAt(std::size_t position) const {
    return position < tokens_.size() ? std::string_view(tokens_[position]) : std::string_view();
}

// Quoted tokens keep their quotes while they are compared, so a map named night is not taken for
// the time word.
void LayerEditor::applyToken(std::size_t position) {
    std::string word(trimBlanks(tokenAt(position)));
    const std::string_view next = tokenAt(position + 1);
    // A quoted text loses its quotes.
    std::string arg = next.size() > 2 ? std::string(next.substr(1, next.size() - 2)) : std::string();

    if (word == "world") {
        // Legacy form: world 3 names the folder World3.
        arg = "World" + std::string(next);
        word = "folder";
    }
    if (word == "folder") {
        const std::vector<std::string>& worlds = controls_.worldItems;
        // Leaves out the last entry, which is "Custom" by position. A folder that is not in the
        // list leaves the world selection as it is.
        for (std::size_t i = 0; i + 1 < worlds.size(); ++i) {
            if (worlds[i] != arg) continue;
            setChoice(Choice::World, static_cast<int>(i));
            break;
        }
        controls_.customPathEnabled = false;
        return;
    }
    if (word == "custom") {
        controls_.customPathEnabled = true;
        setChoice(Choice::World, static_cast<int>(controls_.worldItems.size()) - 1);
        setText(Field::CustomPath, arg);
        return;
    }
    if (word == "name") {
        setText(Field::MapName, arg);
        return;
    }
    if (const int style = wordIndex(kStyleWords, word); style >= 0) {
        setChoice(Choice::Style, style);
        return;
    }
    if (const int orientation = wordIndex(kOrientationWords, word); orientation >= 0) {
        setChoice(Choice::Orientation, orientation);
        return;
    }
    if (word == "onlylayers" || word == "notlayers") {
        setChoice(Choice::LayerFilter, word == "onlylayers" ? 1 : 2);
        readFilterList(Field::LayerFilter, position + 1);
        return;
    }
    if (word == "onlyblocks" || word == "notblocks") {
        setChoice(Choice::BlockFilter, word == "onlyblocks" ? 1 : 2);
        readFilterList(Field::BlockFilter, position + 1);
        return;
    }
    if (const SwitchWord* entry = findSwitchWord(word)) {
        setCheck(entry->check, true);
        return;
    }
    if (word == "granularity") {
        // Not an integer, or outside the list: the granularity stays as it is.
        const std::optional<int> level = readInteger(next);
        // setChoice accepts -1 as no selection, so a negative level has to be stopped here.
        if (level && *level >= 0 && static_cast<std::size_t>(*level) < items::kGranularities.size())
            setChoice(Choice::Granularity, *level);
        return;
    }
    if (word == "rectangle" || word == "spacedrectangle") {
        readChunkRange(position, word == "spacedrectangle");
        return;
    }
    if (const int time = wordIndex(kTimeWords, word); time >= 0) setChoice(Choice::Time, time);
}

void LayerEditor::readFilterList(Field field, std::size_t countPosition) {
    // A count that is not an integer reads as 0; a count beyond the tokens that follow takes only
    // the tokens there are.
    const int count = readInteger(tokenAt(countPosition)).value_or(0);
    // The test keeps the unsigned subtraction from wrapping when the count stands at or past the
    // end. With 6 tokens and the count at position 3, two tokens follow, so a count of 5 takes 2.
    const std::size_t following = tokens_.size() > countPosition + 1 ? tokens_.size() - countPosition - 1 : 0;
    const std::size_t taken = count > 0 ? std::min(static_cast<std::size_t>(count), following) : 0;
    // Starts from the text already there, so a second filter of the same kind in one entry adds
    // its items. Each item gets a blank after it; the writer trims the last one.
    std::string list = controls_.text(field);
    for (std::size_t k = 1; k <= taken; ++k) {
        list += tokens_[countPosition + k];
        list += ' ';
    }
    setText(field, std::move(list));
}

void LayerEditor::readChunkRange(std::size_t position, bool spaced) {
    // The placeholder words of a range from the marked offset file read as 0.
    setChoice(Choice::LocChunks, tokenAt(position + 1) == "fileminx" ? 1 : 2);
    for (std::size_t k = 0; k < kRangeFields.size(); ++k)
        setText(kRangeFields[k], leadingDecimalText(tokenAt(position + 1 + k)));
    // Never unticks the box: a plain rectangle relies on the reset that came before.
    if (spaced) setCheck(Check::LocWhitespace, true);
}

void LayerEditor::startUp(const std::string& defaultLayer) {
    // The lock keeps the stack from loading the entry on selection; it is loaded by
    // handleSelection below, after the reset.
    lock_.set();
    stack_.append(defaultLayer);
    stack_.select(static_cast<int>(stack_.size()) - 1);
    lock_.clear();
    resetleveloptions();
    // The reset's rewrites replaced the entry.
    stack_.setSelectedText(defaultLayer);
    stack_.handleSelection();
    // A load that changes no control makes no rewrite, so this call makes sure that the entry
    // holds the text written from the controls.
    writeleveloptions();
    if (controls_.text(Field::MapName).empty() && handlers_.fillEmptyMapName)
        handlers_.fillEmptyMapName(*this);
    if (controls_.customWorldSelected()) controls_.customPathEnabled = true;
}

void LayerEditor::confirmLayerFilter(std::string list) {
    setText(Field::LayerFilter, std::move(list));
    // With "show all" the list is not part of the layer text, and index 1 brings it in. An "all
    // except" choice already made is kept.
    if (controls_.index(Choice::LayerFilter) == 0) setChoice(Choice::LayerFilter, 1);
}

void LayerEditor::confirmBlockFilter(std::string list) {
    setText(Field::BlockFilter, std::move(list));
    if (controls_.index(Choice::BlockFilter) == 0) setChoice(Choice::BlockFilter, 1);
}

void LayerEditor::warn(std::string_view text) const {
    if (warn_) warn_(text);
}

} // namespace ravelin
