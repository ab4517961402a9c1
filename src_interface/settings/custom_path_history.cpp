/*
 * Keeps a selected index, the input text and two parallel lists in step. A click sets the
 * selection first and then passes the entry's text to editInput, which writes to whatever is
 * selected. The moves swap neighbours in both lists and click the entry's new place, so the
 * selection follows it.
 */
#include "settings/custom_path_history.h"

#include <algorithm>
#include <utility>

namespace ravelin {

std::string withoutDoubleQuotes(std::string text) {
    std::erase(text, '"');
    return text;
}

bool endsWithSeparator(const std::string& text) {
    return !text.empty() && (text.back() == '/' || text.back() == '\\');
}

void CustomPathHistory::clear() {
    entries_.clear();
    selected_ = -1;
}

void CustomPathHistory::append(std::string path) {
    entries_.push_back(std::move(path));
}

void CustomPathHistory::click(int index, std::vector<std::string>* mainList) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    selected_ = index;
    // Like any change of the input box, the copy runs the box's handler, but only when the text
    // changes.
    const std::string& text = entries_[static_cast<std::size_t>(index)];
    // editInput takes its text by value, so this reference into entries_ is copied before the
    // entry is overwritten.
    if (text != input_) editInput(text, mainList);
}

void CustomPathHistory::editInput(std::string text, std::vector<std::string>* mainList) {
    input_ = withoutDoubleQuotes(std::move(text));
    // The box already holds the unfinished text here, while both lists keep the last finished one:
    // "a/" changes no entry, "a/b" does.
    if (endsWithSeparator(input_)) return;
    if (selected_ < 0) {
        input_.clear();
        return;
    }
    const auto index = static_cast<std::size_t>(selected_);
    entries_[index] = input_;
    if (mainList != nullptr && index < mainList->size()) (*mainList)[index] = input_;
}

// Checks no bounds: first + 1 must be a valid index in both lists.
void CustomPathHistory::swapWithNext(std::size_t first, std::vector<std::string>& mainList) {
    std::swap(entries_[first], entries_[first + 1]);
    std::swap(mainList[first], mainList[first + 1]);
}

bool CustomPathHistory::moveUp(std::vector<std::string>* mainList) {
    if (selected_ == 0) return false;
    if (entries_.size() >= 2 && selected_ > 0) {
        const auto index = static_cast<std::size_t>(selected_);
        if (mainList == nullptr || mainList->size() <= index) return true;
        swapWithNext(index - 1, *mainList);
        click(selected_ - 1, mainList);
    }
    return true;
}

bool CustomPathHistory::moveDown(std::vector<std::string>* mainList) {
    // An empty list gives -1 here, which equals "none selected", so the result is false, where
    // moveUp returns true.
    if (selected_ == static_cast<int>(entries_.size()) - 1) return false;
    if (entries_.size() >= 2 && selected_ >= 0) {
        const auto index = static_cast<std::size_t>(selected_);
        // The swap also touches the next entry: moving index 1 down needs at least three in the
        // main list.
        if (mainList == nullptr || mainList->size() <= index + 1) return true;
        swapWithNext(index, *mainList);
        click(selected_ + 1, mainList);
    }
    return true;
}

bool CustomPathHistory::remove(std::vector<std::string>* mainList) {
    if (selected_ < 0) return true;
    const auto index = static_cast<std::size_t>(selected_);
    // Checked before either erase, so that a short main list leaves both untouched.
    if (mainList == nullptr || mainList->size() <= index) return true;
    mainList->erase(mainList->begin() + selected_);
    entries_.erase(entries_.begin() + selected_);
    selected_ = -1;
    return true;
}

bool CustomPathHistory::duplicate(std::vector<std::string>* mainList) {
    if (selected_ < 0) return true;
    if (mainList == nullptr) return true;
    const std::string text = entries_[static_cast<std::size_t>(selected_)];
    entries_.push_back(text);
    mainList->push_back(text);
    return true;
}

} // namespace ravelin
