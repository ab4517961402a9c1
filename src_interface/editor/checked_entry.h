#pragma once
// An entry of a list that carries a check box.

#include <string>

namespace ravelin {

struct CheckedEntry {
    std::string text;
    bool checked = false;

    bool operator==(const CheckedEntry&) const = default;
};

} // namespace ravelin
