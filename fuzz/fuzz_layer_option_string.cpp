// libFuzzer target for reading a layer text back into the form: the input is a stack entry's
// text, selected in the layer editor, which cuts it into tokens, resets the controls, applies the
// tokens and writes the entry anew from the controls. The entry then either keeps its text (no
// control changed) or holds a text the writer made: the world first, every word followed by a
// blank. Such a text, selected again, must give itself - unless it holds a filter list or a free
// text with a quote of its own: the reader tests every value of a list as a word too and appends
// the lists it meets, and nothing is escaped in a free text, so those texts are not read back
// word for word by design.

#include "editor/layer_editor.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The entry's text after it was selected (and so read back and rewritten).
std::string readBack(ravelin::LayerEditor& editor, std::string text) {
    editor.stack().setSelectedText(std::move(text));
    editor.stack().handleSelection();
    return editor.stack().selectedText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh editor each time: a failed reset leaves the load lock set, which would carry over.
    ravelin::LayerEditor editor;
    editor.setWorldItems({"World1", "World2", "World3", "Custom"});
    editor.setWarningHandler([](std::string_view) {});
    editor.stack().append("");
    editor.stack().select(0);

    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string once = readBack(editor, input);
    if (editor.loadLock().isSet()) return 0; // the reset failed and said so; nothing was rewritten
    if (once == input) return 0;
    const bool written = !once.empty() && once.back() == ' ' &&
                         (once.starts_with("folder \"") || once.starts_with("custom \""));
    if (!written) std::abort();

    const bool hasList = once.find("layers ") != std::string::npos || once.find("blocks ") != std::string::npos;
    if (hasList || std::count(once.begin(), once.end(), '"') != 4) return 0;
    const std::string twice = readBack(editor, once);
    if (twice != once) std::abort();
    return 0;
}
