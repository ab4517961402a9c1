/*
 * Keeps the entries and the selected index in step and has the editor reload when the selection is
 * set. select() stores the index and ends in handleSelection(), which runs the handler unless the
 * shared load lock is set. Moving and removing change the entries under the lock, clear it and
 * only then call select(), so the reload sees the finished order.
 */
#include "editor/render_stack.h"

#include <utility>

namespace ravelin {

std::string RenderStack::selectedText() const {
    return hasSelection() ? entries_[static_cast<std::size_t>(selected_)] : std::string();
}

void RenderStack::setSelectedText(std::string text) {
    if (hasSelection()) entries_[static_cast<std::size_t>(selected_)] = std::move(text);
}

void RenderStack::select(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return;
    selected_ = index;
    handleSelection();
}

void RenderStack::handleSelection() {
    if (lock_.isSet() || !hasSelection() || !handler_) return;
    handler_();
}

void RenderStack::append(std::string text) {
    entries_.push_back(std::move(text));
}

void RenderStack::moveUp() {
    const int i = selected_;
    if (i < 1 || entries_.size() < 2) return;
    lock_.set();
    std::swap(entries_[static_cast<std::size_t>(i) - 1], entries_[static_cast<std::size_t>(i)]);
    lock_.clear();
    select(i - 1);
}

void RenderStack::moveDown() {
    const int i = selected_;
    if (i < 0 || entries_.size() < 2 || static_cast<std::size_t>(i) + 1 >= entries_.size()) return;
    lock_.set();
    std::swap(entries_[static_cast<std::size_t>(i)], entries_[static_cast<std::size_t>(i) + 1]);
    lock_.clear();
    select(i + 1);
}

void RenderStack::insertNew(const std::string& defaultText) {
    append(defaultText);
}

void RenderStack::duplicate() {
    if (hasSelection()) append(selectedText());
}

void RenderStack::remove() {
    if (entries_.size() < 2 || !hasSelection()) return;
    lock_.set();
    int s = selected_;
    entries_.erase(entries_.begin() + s);
    // After the last entry is removed the selection moves up: with three entries and index 2, two
    // remain and 2 becomes 1. Otherwise the index stays and now names the following entry.
    if (static_cast<std::size_t>(s) == entries_.size()) --s;
    lock_.clear();
    select(s);
}

} // namespace ravelin
