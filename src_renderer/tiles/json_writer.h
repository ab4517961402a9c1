#pragma once
// The one JSON writer of the web page's files (the folder's configuration and each layer's layer.js):
// every string goes through one escaper, so no text from a world can end a script or break the JSON.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravelin {

// Text as a JSON string that is also safe inside an HTML <script>: invalid UTF-8 becomes U+FFFD, and
// no "</script", "<!--" or line end of older JavaScript can form.
std::string jsonString(const std::string& text);

// Builds one JSON value in order: objects and arrays are opened and closed, an object's members
// named by key(); the commas are put in by the writer. Misuse (a value without its key in an
// object, a close that opens nothing) is a programming error the tests catch by the text made.
class JsonWriter {
  public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(const std::string& text);
    JsonWriter& value(const char* text) { return value(std::string(text)); }
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(int number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(bool flag);
    JsonWriter& null();
    JsonWriter& numbers(std::span<const std::int64_t> list);
    JsonWriter& numbers(std::span<const int> list);

    const std::string& text() const { return text_; }

  private:
    void beforeValue();

    std::string text_;
    // For each open object or array: whether it has a member yet.
    std::vector<bool> filled_;
    bool afterKey_ = false;
};

} // namespace ravelin
