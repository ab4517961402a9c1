/*
 * Builds JSON text by appending to one string, with commas placed from a stack of flags, one for
 * each open object or array. Values, opening brackets and keys first pass through beforeValue(),
 * which decides whether a comma is due. Keys and string values go through jsonString(), which
 * repairs the UTF-8 before it escapes, so its loop meets whole sequences only. Calls must come in
 * document order, since nothing already written is revisited.
 */
#include "tiles/json_writer.h"

namespace ravelin {

namespace {

// The length of the UTF-8 sequence a byte starts (0: it starts none) and the allowed range of the
// sequence's second byte, which rules out overlong forms, surrogates and code points above U+10FFFF.
struct Utf8Lead {
    std::size_t length;
    unsigned char low, high;
};

Utf8Lead utf8Lead(unsigned char lead) {
    if (lead < 0x80) return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    // A second byte above 9F would make a surrogate: ED A0 80 would be U+D800. This test must
    // stand before the E1 to EF range, which also holds ED.
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// A world name comes from a folder name and may hold any bytes: invalid UTF-8 becomes U+FFFD, so the
// JSON is valid JSON.
std::string validUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const Utf8Lead lead = utf8Lead(byte(i));
        // The length is checked before any later byte is looked at, so a sequence cut off by the
        // end of the text is not read past it.
        bool valid = lead.length > 0 && i + lead.length <= text.size();
        if (valid && lead.length > 1) valid = byte(i + 1) >= lead.low && byte(i + 1) <= lead.high;
        for (std::size_t k = 2; valid && k < lead.length; ++k)
            valid = byte(i + k) >= 0x80 && byte(i + k) <= 0xBF;
        if (valid) {
            out.append(text, i, lead.length);
            i += lead.length;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so good text after a broken sequence survives: E2 82 41
            // gives two U+FFFD, then A.
            ++i;
        }
    }
    return out;
}

} // namespace

// U+2028/2029, which older JavaScript reads as line ends, are escaped.
std::string jsonString(const std::string& text) {
    static const char* const kHex = "0123456789abcdef";
    const std::string valid = validUtf8(text);
    std::string out = "\"";
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(valid[i]);
        if (c == 0xE2 && i + 2 < valid.size() && valid[i + 1] == '\x80' &&
            (valid[i + 2] == '\xA8' || valid[i + 2] == '\xA9')) {
            out += valid[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// A value right after its key takes no comma, because key() already placed the one for the pair.
// Otherwise the innermost flag decides: in an array the first value finds it false and sets it,
// the second finds it true and gets a comma. At the top level there is no flag and no comma.
void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!filled_.empty()) {
        if (filled_.back()) text_ += ',';
        filled_.back() = true;
    }
}

JsonWriter& JsonWriter::beginObject() {
    beforeValue();
    text_ += '{';
    // Pushed only after beforeValue(), which has to mark the enclosing container as filled, not
    // this new one.
    filled_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    text_ += '}';
    if (!filled_.empty()) filled_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    text_ += '[';
    filled_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    text_ += ']';
    if (!filled_.empty()) filled_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    text_ += jsonString(std::string(name));
    text_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(const std::string& text) {
    beforeValue();
    text_ += jsonString(text);
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    beforeValue();
    text_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeValue();
    text_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    text_ += "null";
    return *this;
}

JsonWriter& JsonWriter::numbers(std::span<const std::int64_t> list) {
    beginArray();
    for (const std::int64_t number : list) value(number);
    return endArray();
}

JsonWriter& JsonWriter::numbers(std::span<const int> list) {
    beginArray();
    for (const int number : list) value(number);
    return endArray();
}

} // namespace ravelin
