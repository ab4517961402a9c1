#pragma once
// An entry of a list that carries a check box, and the one rule that both pickers' lists follow
// for their marks.

#include <cstddef>
#include <string>
#include <vector>

namespace ravelin {

struct CheckedEntry {
    std::string text;
    bool checked = false;

    bool operator==(const CheckedEntry&) const = default;
};

// Sets the mark of one row. A row the list does not hold is ignored: rows come from the window's
// list widget and are checked here, at the model's edge.
inline void setCheckedAt(std::vector<CheckedEntry>& list, std::size_t row, bool checked) {
    if (row < list.size()) list[row].checked = checked;
}

} // namespace ravelin
