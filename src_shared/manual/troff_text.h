#pragma once
// Text for a manual page's troff source: a backslash as troff's escape for it, a hyphen as a minus
// sign (so that words and options can be searched for and copied as typed), and a line that would
// start with a dot or a quote kept from being read as a request.

#include <string>
#include <string_view>

namespace ravelin {

inline std::string troffText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

} // namespace ravelin
