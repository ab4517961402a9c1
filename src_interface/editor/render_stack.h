#pragma once
// The render stack: the layer texts of one job, top layer first, and the selected entry, which the
// layer editor shows and rewrites. Selecting an entry (by the user or by code) runs the selection
// handler, which reloads the editor unless the load lock is set.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "editor/load_lock.h"

namespace ravelin {

class RenderStack {
  public:
    explicit RenderStack(LoadLock& lock) : lock_(lock) {}
    RenderStack(const RenderStack&) = delete;
    RenderStack& operator=(const RenderStack&) = delete;

    // The handler that loads the selected entry into the editor.
    void setSelectionHandler(std::function<void()> handler) { handler_ = std::move(handler); }

    const std::vector<std::string>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    // The selected index, -1 when no entry is selected.
    int selectedIndex() const { return selected_; }
    bool hasSelection() const { return selected_ >= 0; }
    // The text of the selected entry; empty when none is selected.
    std::string selectedText() const;
    // Replaces the text of the selected entry; without a selection nothing is written.
    void setSelectedText(std::string text);

    // Selects an entry and runs the selection handler. An index outside the stack is ignored.
    void select(int index);
    // The selection handler: loads the selected entry unless the load lock is set.
    void handleSelection();
    // Adds an entry at the end; the selection does not change.
    void append(std::string text);

    // The buttons beside the stack. None of them can fail; those that cannot apply do nothing.
    void moveUp();
    void moveDown();
    void insertNew(const std::string& defaultText);
    void duplicate();
    void remove();

  private:
    LoadLock& lock_;
    std::function<void()> handler_;
    std::vector<std::string> entries_;
    int selected_ = -1;
};

} // namespace ravelin
